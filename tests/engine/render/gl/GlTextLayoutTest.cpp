/*
 * Checks text layout by the quads it returns, not by drawn pixels. Each test starts from a GL
 * fixture with one real font loaded into an atlas, passes text runs and a rectangle to the layout,
 * and judges the result by quad count, outer extent, top edges or atlas coordinates. Two tests
 * feed broken font files to atlases of their own and expect a refusal that names the file. In
 * these rectangles y grows upward, so yMax is the top of a glyph.
 */
#include "engine/render/gl/GlTextLayout.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "GlFixture.h"
#include "engine/core/Files.h"
#include "engine/render/gl/GlFontAtlas.h"

namespace {

class GlTextLayoutTest : public test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A fatal assertion only returns from the function it stands in, so a failed base SetUp would
    // otherwise carry on into loading the atlas.
    if (HasFatalFailure()) return;
    std::string error;
    ASSERT_TRUE(atlas_.load(eng::Files::contentFolder() / "fonts/DejaVuSans-Bold.ttf", error)) << error;
  }
  // Puts the whole text into one run and leaves shrinking off, so text too long for the rectangle
  // wraps or spills.
  std::vector<eng::GlTextLayout::Quad> lay(const std::string& text, eng::Rect rect,
                                           eng::TextAlignment align = eng::TextAlignment::TopLeft, float size = 20) {
    eng::TextRun run;
    run.text = text;
    run.size = size;
    return eng::GlTextLayout::layout({run}, rect, align, 1.0f, atlas_, {});
  }
  // Grows a box from the first quad over the others: quads spanning x 0 to 10 and 12 to 20 give x
  // 0, width 20. The list must not be empty, because front() needs an element.
  static eng::Rect extentOf(const std::vector<eng::GlTextLayout::Quad>& qs) {
    eng::Rect r = qs.front().rect;
    float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
    for (const auto& q : qs) {
      x0 = std::min(x0, q.rect.x), y0 = std::min(y0, q.rect.y);
      x1 = std::max(x1, q.rect.xMax()), y1 = std::max(y1, q.rect.yMax());
    }
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
  }
  // Counts lines by their distinct top edges. Rounding merges edges that differ by a fraction,
  // such as 9.8 and 10.2, but a tall letter beside a short one would count as a second row.
  static std::set<int> rows(const std::vector<eng::GlTextLayout::Quad>& quads) {
    std::set<int> r;
    for (const auto& q : quads) r.insert(int(std::lround(q.rect.yMax())));
    return r;
  }
  eng::GlFontAtlas atlas_;
};

TEST_F(GlTextLayoutTest, ADamagedFontFileIsRefusedWithItsName) {
  // An empty file once crashed the loader: the header was read before its size was checked.
  for (const std::string& bytes : {std::string(), std::string("\0\1\0", 3), std::string(200, 'x')}) {
    const std::filesystem::path file = dataDir() / "font.ttf";
    ASSERT_TRUE(eng::Files::writeTextAtomic(file, bytes));
    eng::GlFontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.load(file, error)) << bytes.size() << " bytes";
    EXPECT_NE(error.find(file.string() + ": not a TrueType font"), std::string::npos) << error;
  }
}

TEST_F(GlTextLayoutTest, AFontFileCutShortIsRefusedWithItsName) {
  // A copy that stopped part way keeps a whole header whose tables point past the end of the file;
  // the font reader follows them unchecked.
  const std::string whole = *eng::Files::readText(eng::Files::contentFolder() / "fonts/DejaVuSans-Bold.ttf");
  // Twelve bytes hold only the leading offset table of a TrueType file, and the later cuts keep
  // more, up to nine tenths. The multiplication comes before the division, so the integer
  // arithmetic does not drop to zero.
  for (size_t length : {size_t(12), size_t(100), size_t(5000), whole.size() / 2, whole.size() * 9 / 10}) {
    const std::filesystem::path file = dataDir() / "font.ttf";
    ASSERT_TRUE(eng::Files::writeTextAtomic(file, whole.substr(0, length)));
    eng::GlFontAtlas atlas;
    std::string error;
    EXPECT_FALSE(atlas.load(file, error)) << length << " bytes";
    EXPECT_NE(error.find(file.string() + ": not a TrueType font"), std::string::npos) << error;
  }
}

TEST_F(GlTextLayoutTest, WordsWrapAtTheRectangleAndNewlinesBreak) {
  // Letters of one height, so each line has one top edge.
  EXPECT_EQ(rows(lay("ac em", {0, 0, 500, 100})).size(), 1u);
  // Both words together are wider than 70 but each fits alone, so the break falls at the space.
  auto wrapped = lay("acem nous", {0, 0, 70, 100});
  EXPECT_EQ(wrapped.size(), 8u);  // the space draws nothing
  EXPECT_EQ(rows(wrapped).size(), 2u);
  // A word wider than the line is not split.
  EXPECT_EQ(rows(lay("acemnousacem", {0, 0, 30, 100})).size(), 1u);
  // The width of 500 leaves ample room, so only the newline can cause the second row.
  EXPECT_EQ(rows(lay("ac\nem", {0, 0, 500, 100})).size(), 2u);
}

TEST_F(GlTextLayoutTest, AlignmentPlacesTheBlockInsideTheRectangle) {
  // Spans x 100 to 400 and y 100 to 300, with its centre at (250, 200). The origin is not zero, so
  // a layout that ignored the rectangle's position would fail.
  const eng::Rect rect{100, 100, 300, 200};
  auto extent = [](const std::vector<eng::GlTextLayout::Quad>& qs) {
    eng::Rect r = qs.front().rect;
    float x0 = r.x, y0 = r.y, x1 = r.xMax(), y1 = r.yMax();
    for (const auto& q : qs) {
      x0 = std::min(x0, q.rect.x), y0 = std::min(y0, q.rect.y);
      x1 = std::max(x1, q.rect.xMax()), y1 = std::max(y1, q.rect.yMax());
    }
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
  };
  auto topLeft = extent(lay("Hello", rect, eng::TextAlignment::TopLeft));
  EXPECT_NEAR(topLeft.x, rect.x, 3);
  EXPECT_NEAR(topLeft.yMax(), rect.yMax(), 6);
  auto centre = extent(lay("Hello", rect, eng::TextAlignment::Centre));
  EXPECT_NEAR(centre.centre().x, rect.centre().x, 3);
  EXPECT_NEAR(centre.centre().y, rect.centre().y, 6);
  auto bottomRight = extent(lay("Hello", rect, eng::TextAlignment::BottomRight));
  EXPECT_NEAR(bottomRight.xMax(), rect.xMax(), 3);
  // The lowest edge may lie between y 99 and 110, close to the bottom at 100.
  EXPECT_GT(bottomRight.y, rect.y - 1);
  EXPECT_LT(bottomRight.y, rect.y + 10);
}

TEST_F(GlTextLayoutTest, SizesScaleGlyphsAndUnknownCharactersShowAQuestionMark) {
  auto small = lay("H", {0, 0, 500, 500}, eng::TextAlignment::TopLeft, 20);
  auto big = lay("H", {0, 0, 500, 500}, eng::TextAlignment::TopLeft, 40);
  ASSERT_EQ(small.size(), 1u);
  ASSERT_EQ(big.size(), 1u);
  EXPECT_NEAR(big[0].rect.height, 2 * small[0].rect.height, 0.01f);

  // Three UTF-8 bytes form one character, so one quad is expected rather than one per byte. Equal
  // atlas coordinates show that it is the question mark's glyph.
  auto unknown = lay("\xE4\xB8\xAD", {0, 0, 500, 500});  // a CJK character the atlas lacks
  auto question = lay("?", {0, 0, 500, 500});
  ASSERT_EQ(unknown.size(), 1u);
  EXPECT_EQ(unknown[0].uvTopLeft, question[0].uvTopLeft);
  auto accented = lay("\xC3\xA9", {0, 0, 500, 500});  // é is in the atlas
  ASSERT_EQ(accented.size(), 1u);
  EXPECT_NE(accented[0].uvTopLeft, question[0].uvTopLeft);
}

TEST_F(GlTextLayoutTest, BoldRunsAreDrawnThicker) {
  eng::TextRun run;
  run.text = "Hi";
  run.size = 30;
  run.bold = true;
  // Two letters give four quads, two for each glyph of a bold run.
  EXPECT_EQ(eng::GlTextLayout::layout({run}, {0, 0, 500, 100}, eng::TextAlignment::Left, 1.0f, atlas_, {}).size(), 4u);
}

TEST_F(GlTextLayoutTest, ShrinkToFitDrawsALongNumberInsideItsBadge) {
  // A level badge 110 wide at size 52, and a coin label squeezed to 150.
  struct Case {
    std::string text;
    eng::Rect rect;
    float size;
  };
  for (const Case& c : {Case{"9999", {0, 0, 110, 80}, 52}, Case{"2,147M", {40, 10, 150, 80}, 54}}) {
    eng::TextRun run;
    run.text = c.text;
    run.size = c.size;
    run.bold = true;
    auto spilled = eng::GlTextLayout::layout({run}, c.rect, eng::TextAlignment::Centre, 1.0f, atlas_, {});
    // Without this the checks below would prove nothing, since a label that already fits passes
    // them unshrunk.
    ASSERT_GT(extentOf(spilled).width, c.rect.width) << c.text << ": the case needs a label too long for its rectangle";
    auto fitted = eng::GlTextLayout::layout({run}, c.rect, eng::TextAlignment::Centre, 1.0f, atlas_, {}, true);
    eng::Rect e = extentOf(fitted);
    EXPECT_GE(e.x, c.rect.x) << c.text;
    EXPECT_LE(e.xMax(), c.rect.xMax()) << c.text;
    // For the 110 wide badge the fitted text must stay wider than 93.5, which catches shrinking
    // too far.
    EXPECT_GT(e.width, c.rect.width * 0.85f) << c.text << ": shrunk to fit, not further";
    EXPECT_EQ(fitted.size(), spilled.size()) << c.text << ": every glyph is still drawn";
    // Breaking the label over two lines would also make it narrow enough, so the height is checked
    // as well.
    EXPECT_LT(e.height, c.size) << c.text << ": one line";
  }
  eng::TextRun shortRun;
  shortRun.text = "12";
  shortRun.size = 52;
  auto plain = eng::GlTextLayout::layout({shortRun}, {0, 0, 110, 80}, eng::TextAlignment::Centre, 1.0f, atlas_, {});
  auto kept = eng::GlTextLayout::layout({shortRun}, {0, 0, 110, 80}, eng::TextAlignment::Centre, 1.0f, atlas_, {}, true);
  EXPECT_EQ(extentOf(kept), extentOf(plain)) << "a label that fits keeps its size";
}

}  // namespace
