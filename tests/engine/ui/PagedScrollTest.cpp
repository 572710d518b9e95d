/*
 * Exercises a paged scroller from code and by pointer: which page is current, when a change is
 * reported, how the row slides, and how a drag is told from a tap. SetUp() builds a viewport with
 * a content element and the scroller on it, and each test adds the pages it needs. Page changes
 * collect in heard_. Sliding takes time, so tests run frames before they read positions that
 * should have settled.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScroll.h"
#include "engine/ui/RectMask.h"

namespace {

using eng::Vec2;

/// A viewport 800 wide holding a row of pages, as the shop's tabs have.
class PagedScrollPages : public test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    viewport_ = box("Viewport", {0, 0}, {800, 1000});
    viewport_->object().add<eng::Image>();
    viewport_->object().add<eng::RectMask>();
    // Anchored to all four corners with no extra size, so the content is as large as the viewport.
    content_ = element("Content", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &viewport_->object());
    scroll_ = viewport_->object().add<eng::PagedScroll>();
    scroll_->content = content_;
    scroll_->pageChanged.subscribe(eng::ListenerKey::token(this), [this](int p) { heard_.push_back(p); });
  }
  // Every page gets the same anchors and offset, so it is the scroller that puts them side by
  // side. Needs content_ from SetUp().
  eng::RectTransform* page(int i) {
    return element("Page" + std::to_string(i), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &content_->object());
  }
  eng::RectTransform* viewport_ = nullptr;
  eng::RectTransform* content_ = nullptr;
  eng::PagedScroll* scroll_ = nullptr;
  std::vector<int> heard_;
};

TEST_F(PagedScrollPages, GoToPageClampsToThePagesThereAre) {
  scroll_->goToPage(2);
  EXPECT_EQ(scroll_->currentPage(), 0) << "no pages yet";
  EXPECT_TRUE(heard_.empty());

  for (int i = 0; i < 3; ++i) page(i);
  EXPECT_EQ(scroll_->pageCount(), 3);
  struct Step {
    int ask;
    int page;
  } steps[] = {{1, 1}, {7, 2}, {-4, 0}, {0, 0}, {2, 2}};
  // Each request starts from the page the last one left: 7 is cut to the last page, 2, and -4 to
  // 0. Asking for 0 while on 0 adds nothing to heard_.
  for (const Step& s : steps) {
    scroll_->goToPage(s.ask);
    EXPECT_EQ(scroll_->currentPage(), s.page) << s.ask;
  }
  EXPECT_EQ(heard_, (std::vector<int>{1, 2, 0, 2})) << "raised on changes only";

  // A set count wins over the children.
  scroll_->setPageCount(5);
  scroll_->goToPage(4);
  EXPECT_EQ(scroll_->currentPage(), 4);
  // Zero drops the set count, and the three children are counted again.
  scroll_->setPageCount(0);
  EXPECT_EQ(scroll_->pageCount(), 3);
}

TEST_F(PagedScrollPages, SlidesThePageIntoTheViewport) {
  auto* p0 = page(0);
  page(1);
  auto* p2 = page(2);
  frames(1);
  // The viewport is centred on a canvas 1080 wide: (1080 - 800) / 2 = 140. Page 2 lies two
  // viewport widths further right.
  EXPECT_NEAR(p0->worldRect().x, 140, 1e-3) << "page 0 fills the viewport";
  EXPECT_NEAR(p2->worldRect().x, 140 + 1600, 1e-3);

  scroll_->goToPage(2);
  frames(1);
  EXPECT_GT(scroll_->scrollPosition(), 0);
  EXPECT_LT(scroll_->scrollPosition(), 2) << "still sliding";
  // The division is cut to whole frames, so one more makes sure that the slide has ended.
  frames(static_cast<int>(scroll_->slideSeconds / FrameTime) + 1);
  EXPECT_FLOAT_EQ(scroll_->scrollPosition(), 2);
  EXPECT_NEAR(p2->worldRect().x, 140, 1e-3);

  scroll_->goToPage(0, false);
  EXPECT_FLOAT_EQ(scroll_->scrollPosition(), 0) << "without animation at once";
}

TEST_F(PagedScrollPages, ASwipeTurnsOnePageAndDoesNotClickWhatItStartedOn) {
  for (int i = 0; i < 3; ++i) page(i);
  int clicks = 0;
  auto* item = box("Item", {0, 0}, {200, 200}, content_->object().child(0));
  item->object().add<eng::Image>();
  item->object().add<eng::Button>()->clicked.subscribe(eng::ListenerKey::token(&clicks), [&clicks] { ++clicks; });
  frames(1);

  Vec2 start = item->screenCentre();
  press(start);
  moveTo(start + Vec2(-60, 0));
  moveTo(start + Vec2(-150, 0));
  // The position is counted in pages and covers the whole distance from the press, both moves
  // together: 150 / 800 = 0.1875.
  EXPECT_NEAR(scroll_->scrollPosition(), 150.0f / 800.0f, 1e-4) << "the row follows the finger";
  release(start + Vec2(-150, 0));
  EXPECT_EQ(scroll_->currentPage(), 1);
  EXPECT_EQ(clicks, 0);

  // A short drag back to where it started snaps back and turns nothing; a plain tap still clicks.
  frames(30);
  auto* item1 = box("Item1", {0, 0}, {200, 200}, content_->object().child(1));
  item1->object().add<eng::Image>();
  item1->object().add<eng::Button>()->clicked.subscribe(eng::ListenerKey::token(&clicks), [&clicks] { ++clicks; });
  Vec2 at = item1->screenCentre();
  press(at);
  moveTo(at + Vec2(50, 0));
  // Still inside the button, which reaches 100 to each side of its centre. Both buttons share one
  // counter, so the final count of 1 also shows that this drag did not click.
  release(at + Vec2(50, 0));
  EXPECT_EQ(scroll_->currentPage(), 1);
  frames(30);
  tap(at);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
