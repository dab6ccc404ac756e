// Drawing state, viewport, pixels, palette and the result-code messages.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics.h"
#include "platform/screen/draw_internal.h"
#include "platform/value_table.h"

namespace gfx {
namespace detail {
namespace {

// Holds the one drawing state and the one framebuffer that the drawing functions share, the other
// sources reaching them through State() and Pixels(). Drawing calls add the viewport origin to
// their coordinates, clip, and store colour indices; RGB values appear only when PaletteRgb or
// PrintablePaletteRgb is asked for them. Functions here that change pixels also tell the recorder,
// so that the vector picture follows the screen.
DrawState gState;
// One byte a pixel, row after row: pixel (x, y) is at y * kScreenWidth + x.
std::array<std::uint8_t, kScreenWidth * kScreenHeight> gPixels{};

// The standard 16-colour EGA/VGA palette.
constexpr std::array<std::uint32_t, 16> kPalette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Standard bit patterns of the line styles, first pixel in the high bit.
constexpr std::array<unsigned, 4> kLinePatterns = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

}  // namespace

DrawState& State() {
  return gState;
}
std::uint8_t* Pixels() {
  return gPixels.data();
}

// The clamp keeps the result on the screen even if the viewport fields were set through State()
// and not by SetViewPort.
ClipRect ViewportArea() {
  return {std::max(gState.viewX1, 0), std::max(gState.viewY1, 0),
          std::min(gState.viewX2, kScreenWidth - 1), std::min(gState.viewY2, kScreenHeight - 1)};
}

// Turning clipping off lifts only the viewport's edges; its corner remains the origin of
// coordinates.
ClipRect DrawArea() {
  if (gState.clip) return ViewportArea();
  return {0, 0, kScreenWidth - 1, kScreenHeight - 1};
}

void ResetGraphics() {
  RecordClearScreen();
  // This clears the active flag as well, so start-up has to call SetActive(true) after the reset,
  // not before it.
  gState = DrawState{};
  gPixels.fill(0);
}

void SetActive(bool active) {
  gState.active = active;
}

}  // namespace detail

using detail::gState;

bool GraphicsActive() {
  return gState.active;
}

int InitOffscreen() {
  detail::ResetGraphics();
  detail::SetActive(true);
  return kGrOk;
}

// The table is fixed and ignores the background colour. Some colours print alike: 6 and 14 both
// give 0xAA5500.
std::uint32_t PrintablePaletteRgb(int colour) {
  // Ground white, white lines black, grey kept readable, light colours darkened.
  constexpr std::array<std::uint32_t, 16> kPrintable = {
      0xFFFFFF, 0x0000AA, 0x00AA00, 0x008888, 0xAA0000, 0xAA00AA, 0xAA5500, 0x555555,
      0x888888, 0x0000AA, 0x008800, 0x008888, 0xAA0000, 0xAA00AA, 0xAA5500, 0x000000,
  };
  return kPrintable[static_cast<std::size_t>(colour & 15)];
}

std::string GraphErrorMsg(int code) {
  constexpr dos::Mapping<int, const char*> kMessages[] = {
      {kGrOk, "No error"},
      {kGrNoInitGraph, "Graphics not initialized (call InitGraph first)"},
      {kGrNotDetected, "Graphics hardware not detected"},
      {kGrFileNotFound, "Graphics device driver file not found"},
      {kGrInvalidDriver, "Invalid graphics device driver file"},
      {kGrNoLoadMem, "Not enough memory to load the graphics driver"},
      {-6, "Out of memory in scan fill"},
      {-7, "Out of memory in flood fill"},
      {-8, "Font file not found"},
      {-9, "Not enough memory to load the font"},
      {kGrInvalidMode, "Invalid graphics mode for the selected driver"},
      {kGrError, "Graphics error"},
      {-12, "Graphics I/O error"},
      {-13, "Invalid font file"},
      {-14, "Invalid font number"},
      {-15, "Invalid device number"},
      {-18, "Invalid version of the graphics driver"},
  };
  // A code without an entry still gives a usable text: -16 becomes "Graphics error (-16)".
  if (const char* text = dos::MappedValue(kMessages, code, nullptr)) return text;
  return "Graphics error (" + std::to_string(code) + ")";
}

int GetMaxX() {
  return kScreenWidth - 1;
}
int GetMaxY() {
  return kScreenHeight - 1;
}

// Clears the whole screen whatever the viewport is; viewport, colours and styles stay as they are.
void ClearDevice() {
  detail::RecordClearScreen();
  detail::gPixels.fill(0);
  gState.posX = 0;
  gState.posY = 0;
}

void SetViewPort(int x1, int y1, int x2, int y2, bool clip) {
  // A viewport that is empty or leaves the screen is refused (the old one stays).
  if (x1 < 0 || y1 < 0 || x2 >= kScreenWidth || y2 >= kScreenHeight || x1 > x2 || y1 > y2) return;
  gState.viewX1 = x1;
  gState.viewY1 = y1;
  gState.viewX2 = x2;
  gState.viewY2 = y2;
  gState.clip = clip;
  // The position is relative to the viewport, so it restarts at the new corner.
  gState.posX = 0;
  gState.posY = 0;
}

// Clears to index 0 whatever the fill style, and keeps to the viewport even when clipping is off.
void ClearViewPort() {
  const detail::ClipRect area = detail::ViewportArea();
  detail::RecordRect(area.x1, area.y1, area.x2, area.y2, 0);
  for (int y = area.y1; y <= area.y2; ++y) {
    std::fill_n(detail::gPixels.data() + y * kScreenWidth + area.x1, area.x2 - area.x1 + 1,
                std::uint8_t{0});
  }
  gState.posX = 0;
  gState.posY = 0;
}

void SetColor(int colour) {
  gState.colour = colour & 15;
}
int GetColor() {
  return gState.colour;
}
void SetBkColor(int colour) {
  gState.background = colour & 15;
}

void SetLineStyle(int style, unsigned pattern, int thickness) {
  // Bad arguments leave the old style whole. This check also has to come before the table lookup
  // below, which uses the style as its index.
  if (style < kSolidLn || style > kUserBitLn) return;
  if (thickness != kNormWidth && thickness != kThickWidth) return;
  gState.lineStyle = style;
  // A user pattern is cut to 16 bits, the length after which line drawing repeats it.
  gState.linePattern = style == kUserBitLn ? (pattern & 0xFFFF) : detail::kLinePatterns[style];
  gState.lineThickness = thickness;
}

void SetFillStyle(int pattern, int colour) {
  // Any pattern but the empty one fills solid.
  gState.fillPattern = pattern == kEmptyFill ? kEmptyFill : kSolidFill;
  gState.fillColour = colour & 15;
}

void PutPixel(int x, int y, int colour) {
  const detail::ClipRect area = detail::DrawArea();
  const int ax = gState.viewX1 + x;
  const int ay = gState.viewY1 + y;
  // PlotAbsolute clips by itself, but RecordRect expects a rectangle that is already clipped,
  // hence the test here.
  if (ax >= area.x1 && ax <= area.x2 && ay >= area.y1 && ay <= area.y2) {
    detail::RecordRect(ax, ay, ax, ay, colour & 15);
  }
  detail::PlotAbsolute(area, ax, ay, colour & 15);
}

// Reads outside the viewport work as long as the point is on the screen; elsewhere the result is
// 0, which is also a valid colour index.
int GetPixel(int x, int y) {
  const int ax = gState.viewX1 + x;
  const int ay = gState.viewY1 + y;
  if (ax < 0 || ax >= kScreenWidth || ay < 0 || ay >= kScreenHeight) return 0;
  return detail::gPixels[ay * kScreenWidth + ax];
}

// The position is not clipped or checked and may lie outside the viewport.
void MoveTo(int x, int y) {
  gState.posX = x;
  gState.posY = y;
}
int GetX() {
  return gState.posX;
}
int GetY() {
  return gState.posY;
}

namespace {
std::string gTitle;
}  // namespace

void SetWindowTitle(std::string_view utf8) {
  gTitle = utf8;
}

const std::string& WindowTitle() {
  return gTitle;
}

const std::uint8_t* Framebuffer() {
  return detail::gPixels.data();
}

std::uint32_t PaletteRgb(int colour) {
  const int index = colour & 15;
  // Only index 0 is redirected, so a new background shows without touching a pixel: with
  // background 1, pixels of index 0 give 0x0000AA.
  return detail::kPalette[index == 0 ? gState.background : index];
}

}  // namespace gfx
