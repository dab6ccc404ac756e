// The drawing recorded as vector items, and the SVG and PDF made from them.
#include "platform/vector_picture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <string>

#include "platform/graphics.h"
#include "platform/screen/vector_shapes.h"

namespace gfx {
namespace {

class VectorPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InitOffscreen();
    StartVectorRecording();
  }
  void TearDown() override {
    StopVectorRecording();
    CloseGraph();
  }
};

TEST_F(VectorPictureTest, OperationsBecomeItemsAndAClearedScreenForgetsThem) {
  Line(10, 10, 20, 10);
  Circle(100, 100, 20);
  OutTextXY(50, 50, "A");
  SetFillStyle(kSolidFill, kLightRed);
  Bar(5, 5, 7, 6);
  ASSERT_EQ(VectorItems().size(), 4u);
  EXPECT_EQ(VectorItems()[0].kind, VectorKind::kLine);
  EXPECT_EQ(VectorItems()[1].kind, VectorKind::kCircle);
  EXPECT_EQ(VectorItems()[1].x2, 20);
  // The letter as runs of the pixels it set, each in the colour it left.
  int letterPixels = 0;
  for (const PixelRun& run : VectorItems()[2].runs) {
    EXPECT_EQ(run.colour, kWhite);
    letterPixels += run.x2 - run.x1 + 1;
  }
  int set = 0;
  for (int y = 50; y < 58; ++y) {
    for (int x = 50; x < 58; ++x) set += GetPixel(x, y) == kWhite;
  }
  EXPECT_EQ(letterPixels, set);
  EXPECT_EQ(VectorItems()[3].runs.size(), 2u);  // two rows of the bar
  ClearDevice();
  EXPECT_TRUE(VectorItems().empty());
  StopVectorRecording();
  Line(0, 0, 5, 5);
  EXPECT_TRUE(VectorItems().empty());
}

// A line covers the pixels it drew: half a step past both ends, one pixel across
// its major direction; the dashes follow the pattern step by step.
TEST_F(VectorPictureTest, LineStrokesThroughPixelCentres) {
  struct Case {
    int x1, y1, x2, y2, style, thickness;
    double width;
    std::vector<double> dashes;
  };
  const double r2 = std::sqrt(2.0);
  const Case cases[] = {
      {10, 10, 20, 10, kSolidLn, kNormWidth, 1, {}},
      {10, 10, 20, 20, kSolidLn, kNormWidth, 1 / r2, {}},
      {10, 10, 20, 10, kDashedLn, kNormWidth, 1, {5, 3, 5, 3}},
      {10,
       10,
       20,
       20,
       kDottedLn,
       kThickWidth,
       3 / r2,
       {2 * r2, 2 * r2, 2 * r2, 2 * r2, 2 * r2, 2 * r2, 2 * r2, 2 * r2}},
  };
  for (const Case& c : cases) {
    StartVectorRecording();
    SetLineStyle(c.style, 0, c.thickness);
    Line(c.x1, c.y1, c.x2, c.y2);
    ASSERT_EQ(VectorItems().size(), 1u);
    const detail::LineStroke s = detail::StrokeOfLine(VectorItems()[0]);
    EXPECT_DOUBLE_EQ(s.x1, 10);  // the pixel centre less half a step
    EXPECT_DOUBLE_EQ(s.y1, c.y2 == c.y1 ? 10.5 : 10);
    EXPECT_DOUBLE_EQ(s.x2, 21);
    EXPECT_NEAR(s.width, c.width, 1e-12);
    ASSERT_EQ(s.dashes.size(), c.dashes.size());
    for (std::size_t i = 0; i < c.dashes.size(); ++i) EXPECT_NEAR(s.dashes[i], c.dashes[i], 1e-12);
  }
  SetLineStyle(kSolidLn, 0, kNormWidth);
}

TEST_F(VectorPictureTest, PdfIsOnePageWithACrossReferenceThatPointsAtItsObjects) {
  SetColor(kLightGreen);
  Line(0, 0, 639, 479);
  Circle(320, 240, 100);
  OutTextXY(8, 8, "PDF");
  const std::string pdf = PdfText(true);
  ASSERT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
  const std::size_t xref = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  for (int object = 1; object <= 4; ++object) {
    const std::size_t offset = std::stoul(pdf.substr(xref + 5 + 4 + 20 * object, 10));
    EXPECT_EQ(pdf.substr(offset, 8), std::to_string(object) + " 0 obj\n") << object;
  }
  // The page's drawing: the white ground (printable colours), the line and circle.
  const std::size_t start = pdf.find("stream\n") + 7;
  const std::size_t length = std::stoul(pdf.substr(pdf.find("/Length ") + 8));
  std::string content(1 << 20, '\0');
  uLongf size = static_cast<uLongf>(content.size());
  ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(content.data()), &size,
                       reinterpret_cast<const Bytef*>(pdf.data() + start), length),
            Z_OK);
  content.resize(size);
  EXPECT_EQ(content.rfind("1 0 0 -1 0 480 cm 0 J\n1 1 1 rg\n0 0 640 480 re\nf\n", 0), 0u);
  EXPECT_NE(content.find(" l S\n"), std::string::npos);
  EXPECT_NE(content.find(" c\nS\n"), std::string::npos);
  const std::string svg = SvgText(false);
  EXPECT_NE(svg.find("<circle cx=\"320.5\" cy=\"240.5\" r=\"100\" stroke=\"#55ff55\""),
            std::string::npos);
}

}  // namespace
}  // namespace gfx
