// The graphics layer: 640x480, 16 colours, drawing into an indexed framebuffer
// with a current colour, line style, fill, viewport and text style. The drawing operations are
// shared; the back-end (a real window or a headless screen) is chosen at link time and supplies
// start-up, presentation, keys and the delay.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gfx {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// clang-format off
enum Colour : int {
  kBlack = 0, kBlue, kGreen, kCyan, kRed, kMagenta, kBrown, kLightGray,
  kDarkGray, kLightBlue, kLightGreen, kLightCyan, kLightRed, kLightMagenta, kYellow, kWhite
};
// clang-format on

// Result codes of start-up and of the last failed graphics operation.
enum GraphResult : int {
  kGrOk = 0,
  kGrNoInitGraph = -1,
  kGrNotDetected = -2,
  kGrFileNotFound = -3,
  kGrInvalidDriver = -4,
  kGrNoLoadMem = -5,
  kGrInvalidMode = -10,
  kGrError = -11,
};

enum LineStyle : int { kSolidLn = 0, kDottedLn = 1, kCenterLn = 2, kDashedLn = 3, kUserBitLn = 4 };
enum LineWidth : int { kNormWidth = 1, kThickWidth = 3 };
enum FillPattern : int { kEmptyFill = 0, kSolidFill = 1 };
enum PutMode : int { kCopyPut = 0, kXorPut = 1, kOrPut = 2, kAndPut = 3, kNotPut = 4 };

// Start-up with automatic detection; returns kGrOk or an error code.
int InitGraph();
// The library's message text for a result code.
std::string GraphErrorMsg(int code);
void CloseGraph();
bool GraphicsActive();
// Start-up without a window, whatever the back-end: drawing goes to the framebuffer
// only, to be written as a picture. Always succeeds.
int InitOffscreen();

int GetMaxX();  // 639
int GetMaxY();  // 479

void ClearDevice();  // clears the whole screen to the background, home position
void SetViewPort(int x1, int y1, int x2, int y2, bool clip);
void ClearViewPort();  // clears the current viewport, position to its (0, 0)

void SetColor(int colour);
int GetColor();
void SetBkColor(int colour);
void SetLineStyle(int style, unsigned pattern, int thickness);
// kEmptyFill fills with the background; every other pattern fills solid.
void SetFillStyle(int pattern, int colour);

// Coordinates are relative to the current viewport; drawing is clipped to it when
// clipping is on, and always to the screen. Text in the 8x8 font leaves out each
// character that does not fit wholly inside the viewport when clipping is on.
// FloodFill always stays inside the viewport.
void PutPixel(int x, int y, int colour);
int GetPixel(int x, int y);
void Line(int x1, int y1, int x2, int y2);
void LineTo(int x, int y);
void MoveTo(int x, int y);
int GetX();
int GetY();
void Rectangle(int x1, int y1, int x2, int y2);
void Bar(int x1, int y1, int x2, int y2);  // filled with the fill style, no outline
void Circle(int x, int y, int radius);
void FloodFill(int x, int y, int border);  // fill style colour up to `border`

// Text in the default 8x8 font, top-left anchored, CP866 bytes.
void OutTextXY(int x, int y, std::string_view text);
void OutText(std::string_view text);  // at the current position, which advances

// Bytes of the image block of the rectangle (x1, y1)-(x2, y2).
unsigned ImageSize(int x1, int y1, int x2, int y2);
// Copies the rectangle (viewport-relative) into `image`, which holds ImageSize bytes.
void GetImage(int x1, int y1, int x2, int y2, std::uint8_t* image);
// Draws an image block (image_block.h) with its top-left corner at (x, y).
void PutImage(int x, int y, const std::uint8_t* image, int mode);

// The screen as colour indexes, row-major, kScreenWidth * kScreenHeight.
const std::uint8_t* Framebuffer();
// The RGB value (0xRRGGBB) shown for a colour index: the default 16-colour
// palette, with index 0 showing the background colour (SetBkColor).
std::uint32_t PaletteRgb(int colour);
// Shows the framebuffer now (the window back-end also does this while waiting for
// keys and during delays; the headless back-end does nothing).
void Present();
// The printable variant of a colour: white ground (index 0), black for white,
// the dark colours for the light ones; the picture keeps its pixels.
std::uint32_t PrintablePaletteRgb(int colour);
// Writes the framebuffer as an indexed PNG file with the screen's colours; false on
// failure (no file is left behind).
bool WritePng(const std::string& path);

// The window's title (UTF-8). Until one is set the window is titled with the
// program's name; a title set while the window is open shows at the next Present.
void SetWindowTitle(std::string_view utf8);
const std::string& WindowTitle();

// Pause in milliseconds (the window stays responsive).
void Delay(int milliseconds);

}  // namespace gfx
