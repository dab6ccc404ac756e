// glyph_preview: draws the glyphs of a data directory at 1:1 beside the 8x8 text,
// the way the chart screens place them (body and cusp tables, header letters, the
// zodiac ring, the prompt, the aspect rows of the settings screen), and writes the
// screen enlarged to a PNG for looking at.
//   glyph_preview DATA_DIR OUT.png [SCALE]
#include <cmath>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro/units.h"
#include "data/tools/contact_sheet.h"
#include "data/tools/cp866_text.h"
#include "platform/bgi_image.h"
#include "platform/graphics.h"

namespace {

// A glyph file held in memory, with the byte size of one record. Image returns a pointer into
// bytes, valid as long as this object lives and is unchanged; the record number counts from 0 and
// is not checked.
struct GlyphFile {
  std::string bytes;
  std::size_t size;
  const std::uint8_t* Image(int record) const {
    return reinterpret_cast<const std::uint8_t*>(bytes.data()) + size * record;
  }
};

// The width and height must be those the file was made with, because the record size computed from
// them is the step from one image to the next.
GlyphFile Load(const std::string& dir, const char* name, int w, int h) {
  return {datatools::ReadFile(dir + "/" + name), gfx::ImageBytes(w, h)};
}

constexpr double kPi = astro::kChartUnits.pi;

// Cyrillic letters as rus.grf images (image k = record k - 1), the rest as text.
void MixedText(const GlyphFile& rus, int x, int y, const std::string& cp866) {
  for (char ch : cp866) {
    auto c = static_cast<unsigned char>(ch);
    if ((c >= 128 && c <= 175) || (c >= 224 && c <= 241)) {
      // Small letters are drawn with the capitals' images. CP866 keeps them in two blocks, so the
      // shift differs: 160 - 32 = 128 for the first block, 224 - 80 = 144 for the second.
      if (c >= 160 && c <= 175) c = static_cast<unsigned char>(c - 32);
      if (c >= 224 && c <= 239) c = static_cast<unsigned char>(c - 80);
      // Ё has image 7, between Е and Ж, though its code lies outside the alphabet's run. So А..Е
      // (128..133) become 1..6, and Ж..Я (134..159) become 8..33.
      const int image = c == 240 || c == 241 ? 7 : (c < 134 ? c - 127 : c - 126);
      gfx::PutImage(x, y, rus.Image(image - 1), gfx::kOrPut);
      // The images are 11 pixels wide but advance by 10, so neighbours share a column; OR drawing
      // keeps the pixels of both.
      x += 10;
    } else {
      gfx::OutTextXY(x, y + 2, std::string(1, ch));
      x += 8;
    }
  }
}

std::string Format(const char* format, double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Draws the whole screen into the framebuffer and then saves it. orgd.dta is read by line
// position: 0 the name, 1..14 the bodies, 15 the date and 17..22 the natal cusps 1..6.
void Run(const std::string& dir, const std::string& out, int scale) {
  const auto planet = Load(dir, "planet.grf", 14, 20);
  const auto rus = Load(dir, "rus.grf", 11, 10);
  const auto sign = Load(dir, "sign.grf", 14, 20);
  const auto rome = Load(dir, "rome.grf", 17, 10);
  const auto aspm = Load(dir, "aspm.grf", 15, 13);
  const auto aspj = Load(dir, "aspj.grf", 34, 11);
  const auto orgd = datatools::SplitLines(datatools::ReadFile(dir + "/orgd.dta"));
  if (gfx::InitGraph() != gfx::kGrOk) throw std::runtime_error("graphics start-up failed");
  gfx::SetColor(15);

  // Body table: glyph, degrees, minutes, sign glyph.
  double longitude[14];
  for (int k = 0; k < 14; ++k) {
    // The line also holds the daily motion after a blank; stod stops at that blank and leaves it
    // unread.
    longitude[k] = std::stod(orgd[k + 1]);
    // Bodies 0..9 use the record of the same number, 10 uses 11, and 11..13 use 13..15. Records 10
    // and 12 are thus passed over.
    const int slot = k <= 9 ? k : (k == 10 ? 11 : k + 2);
    const int y = 20 * k;
    // For a longitude of 95.5, s is 3 and x is 5.5, shown as 5 degrees 30 minutes.
    const int s = static_cast<int>(longitude[k] / 30);
    const double x = longitude[k] - 30 * s;
    gfx::PutImage(0, y + 1, planet.Image(slot), gfx::kOrPut);
    gfx::OutTextXY(10, y + 6, Format("%3.0f", std::trunc(x)));
    // 0xF8 is the degree sign in CP866.
    gfx::OutTextXY(34, y + 6, "\xF8");
    gfx::OutTextXY(36, y + 6, Format("%3.0f", std::nearbyint((x - std::trunc(x)) * 60)));
    gfx::OutTextXY(60, y + 6, "'");
    // In this table the twelfth sign comes from record 12, whereas the cusp table and the ring
    // take it from record 11.
    gfx::PutImage(70, y, sign.Image(s + 1 == 12 ? 12 : s), gfx::kOrPut);
  }
  // Natal cusp table.
  gfx::OutTextXY(20, 285, "Natal");
  for (int i = 1; i <= 6; ++i) {
    const double c = std::stod(orgd[16 + i]);
    const int s = static_cast<int>(c / 30);
    const int y = 20 * i;
    gfx::PutImage(0, y + 278, rome.Image(i - 1), gfx::kOrPut);
    gfx::OutTextXY(9, y + 280, Format("%3.0f", std::trunc(c - 30 * s)));
    gfx::OutTextXY(32, y + 280, "\xF8");
    gfx::PutImage(61, y + 274, sign.Image(s), gfx::kOrPut);
  }
  // Header.
  MixedText(rus, 110, 2, orgd[0]);
  gfx::OutTextXY(110, 20, orgd[15]);
  MixedText(rus, 374 + 220, 2, datatools::ToCp866("KOX"));
  MixedText(rus, 400, 20, datatools::ToCp866("ЁЖИЙ ЩЦД ШЫЮЯ ЪЬЭФ"));

  // Zodiac ring with sector fills, sign glyphs, house numbers and body glyphs.
  const int cx = 374, cy = 239;
  const double asc = std::stod(orgd[17]);
  // Screen angle of a longitude. The ascendant gives d = 0 and so pi, the left end of the wheel;
  // 90 degrees further gives pi/2, which is the bottom because y grows downwards. Adding 720 keeps
  // the fmod argument positive.
  auto theta = [&](double lambda) {
    const double d = std::fmod(lambda - asc + 720, 360);
    return (180 - d) / 180 * kPi;
  };
  // Places an image at radius r and angle t. dx and dy lead from that point to the image's top
  // left corner, so -7, -10 centres a 14 x 20 sign.
  auto at = [&](double r, double t, int dx, int dy, const std::uint8_t* image) {
    gfx::PutImage(cx + static_cast<int>(std::nearbyint(r * std::cos(t))) + dx,
                  cy + static_cast<int>(std::nearbyint(r * std::sin(t))) + dy, image, gfx::kOrPut);
  };
  // The circles and the sector lines have to be drawn before the fills, as FloodFill stops at
  // colour 15 and would run out of an open sector.
  gfx::Circle(cx, cy, 207);
  gfx::Circle(cx, cy, 178);
  gfx::Circle(cx, cy, 168);
  gfx::Circle(cx, cy, 115);
  for (int s = 0; s < 12; ++s) {
    const double t = theta(30.0 * s);
    gfx::Line(cx + static_cast<int>(std::nearbyint(178 * std::cos(t))),
              cy + static_cast<int>(std::nearbyint(178 * std::sin(t))),
              cx + static_cast<int>(std::nearbyint(207 * std::cos(t))),
              cy + static_cast<int>(std::nearbyint(207 * std::sin(t))));
  }
  const int ascSign = static_cast<int>(asc / 30);
  for (int s = 0; s < 12; ++s) {
    const double t = theta(30.0 * s + 15);
    // Sectors alternate from the ascendant's sign, which gets colour 13. Adding 12 keeps the
    // remainder from going negative.
    gfx::SetFillStyle(gfx::kSolidFill, (s - ascSign + 12) % 2 == 0 ? 13 : 0);
    // Radius 190 at the middle of the sign lies between the circles of 178 and 207, inside the
    // sector to be filled.
    gfx::FloodFill(cx + static_cast<int>(std::nearbyint(190 * std::cos(t))),
                   cy + static_cast<int>(std::nearbyint(190 * std::sin(t))), 15);
  }
  // The signs follow the fills, since their own pixels would otherwise lie in the way of the
  // flood.
  for (int s = 0; s < 12; ++s) at(192, theta(30.0 * s + 15), -7, -10, sign.Image(s));
  for (int i = 1; i <= 12; ++i) {
    // Only six cusps are stored; 7..12 lie opposite. House 7 takes cusp 1 plus 180, so a cusp at
    // 200 gives 380, brought back to 20.
    const double c = std::fmod(std::stod(orgd[16 + (i - 1) % 6 + 1]) + (i > 6 ? 180 : 0), 360);
    // The number stands 15 degrees past the cusp, within the house and not on its border.
    at(218, theta(c + 15), -8, -6, rome.Image(i - 1));
  }
  for (int k = 0; k < 14; ++k) {
    const int slot = k <= 9 ? k : (k == 10 ? 11 : k + 2);
    // Two radii in turn keep consecutive bodies apart when their longitudes are close.
    at(k % 2 ? 150 : 132, theta(longitude[k]), -7, -8, planet.Image(slot));
  }
  // With radius 0 the angle has no effect and the image lands on the centre.
  at(0, 0, -6, -9, planet.Image(17));
  // Records of the south node and slot 10 beside the wheel.
  gfx::PutImage(600, 60, planet.Image(12), gfx::kOrPut);

  // Prompt.
  gfx::OutTextXY(0, 430, "U - HACTPO");
  gfx::PutImage(80, 428, rus.Image(10), gfx::kOrPut);
  gfx::OutTextXY(90, 430, "KA");
  // Coordinate prompt label: ШИРОТА (ГГ.ММ)
  const int letters[] = {26, 10, 18, 16, 20, 1};
  const int letterX[] = {0, 11, 20, 29, 38, 47};
  for (int i = 0; i < 6; ++i)
    gfx::PutImage(letterX[i], 450, rus.Image(letters[i] - 1), gfx::kOrPut);
  gfx::OutTextXY(56, 450, "(");
  gfx::PutImage(65, 450, rus.Image(3), gfx::kOrPut);
  gfx::PutImage(74, 450, rus.Image(3), gfx::kOrPut);
  gfx::OutTextXY(83, 450, ".");
  gfx::PutImage(92, 450, rus.Image(13), gfx::kOrPut);
  gfx::PutImage(101, 450, rus.Image(13), gfx::kOrPut);
  gfx::OutTextXY(110, 450, ")");

  // Settings-screen rows: major aspects with their angles, minor aspect labels.
  const char* angles[] = {"   0", "  30", "  60", "  90", " 120", " 150", " 180"};
  for (int u = 0; u < 7; ++u) {
    gfx::PutImage(560, 20 * u + 97 + 150, aspm.Image(u), gfx::kOrPut);
    gfx::OutTextXY(569, 20 * u + 100 + 150, angles[u]);
  }
  for (int r = 0; r < 4; ++r) {
    gfx::PutImage(540, 15 * r + 400, aspj.Image(2 + 9 * r), gfx::kOrPut);
    gfx::OutTextXY(570, 15 * r + 403, Format("%4.0f", 36.0 + r));
  }

  // The pixels are copied out while the graphics are still open; CloseGraph follows once the PNG
  // is written.
  std::vector<std::uint8_t> screen(gfx::Framebuffer(),
                                   gfx::Framebuffer() + gfx::kScreenWidth * gfx::kScreenHeight);
  datatools::WriteContactSheet(out, {screen}, gfx::kScreenWidth, gfx::kScreenHeight, scale, 1);
  gfx::CloseGraph();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: glyph_preview DATA_DIR OUT.png [SCALE]\n", stderr);
    return 2;
  }
  try {
    Run(argv[1], argv[2], argc > 3 ? std::stoi(argv[3]) : 2);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glyph_preview: %s\n", e.what());
    return 1;
  }
  return 0;
}
