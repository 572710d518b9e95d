/*
 * Keeps a row of pages in place from one number, scroll_, which is counted in pages. goToPage
 * chooses the page and either jumps or starts a slide, onFrame advances that slide, and a drag
 * writes scroll_ directly until onDragEnd picks the page to settle on. Each of these paths ends in
 * applyLayout, which turns scroll_ into the content's position.
 */
#include "engine/ui/PagedScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

const TypeInfo& PagedScroll::staticType() {
  static const TypeInfo& t = describe<PagedScroll>("PagedScroll")
                                 .base<Component>()
                                 .field<&PagedScroll::content>()
                                 .field<&PagedScroll::layoutPages>()
                                 .field<&PagedScroll::slideSeconds>()
                                 .field<&PagedScroll::swipeFraction>()
                                 .hidden<&PagedScroll::pageCount_>("pageCount")
                                 .hidden<&PagedScroll::page_>("page")
                                 .method<&PagedScroll::nextPage>("NextPage")
                                 .method<&PagedScroll::previousPage>("PreviousPage")
                                 .done();
  return t;
}

int PagedScroll::pageCount() const {
  if (pageCount_ > 0) return pageCount_;
  const RectTransform* c = content.get();
  if (!c) return 0;
  int n = 0;
  const SceneObject& o = c->object();
  // Pages on their way out at the end of this frame no longer count.
  for (size_t i = 0; i < o.childCount(); ++i)
    if (!o.child(i)->isBeingDestroyed()) ++n;
  return n;
}

void PagedScroll::goToPage(int page, bool animate) {
  int count = pageCount();
  // An empty row is handled apart because std::clamp needs its low bound not above its high one;
  // with 3 pages, page 5 becomes 2.
  page = count == 0 ? 0 : std::clamp(page, 0, count - 1);
  bool changed = page != page_;
  page_ = page;
  if (animate && slideSeconds > 0 && scroll_ != static_cast<float>(page_)) {
    // Starting from where the row stands now, not from the old page, keeps a page turn in
    // mid-slide from jumping.
    slideFrom_ = scroll_;
    slideTime_ = 0;
  } else {
    scroll_ = static_cast<float>(page_);
    slideTime_ = -1;
  }
  applyLayout();
  // Raised last, so listeners find the page and layout already updated; settling back on the same
  // page raises nothing.
  if (changed) pageChanged.raise(page_);
}

void PagedScroll::onCreated() { goToPage(page_, false); }

void PagedScroll::onFrame() {
  // A held drag pauses the slide, since both write scroll_; goToPage in onDragEnd then restarts or
  // ends it.
  if (slideTime_ >= 0 && !dragging_) {
    slideTime_ += Time::realFrameTime();
    float u = clamp01(slideTime_ / slideSeconds);
    // Eases in and out, with no speed at either end: u 0.25 gives 0.0625 * 2.5, about 0.16.
    float eased = u * u * (3 - 2 * u);
    scroll_ = slideFrom_ + (static_cast<float>(page_) - slideFrom_) * eased;
    if (u >= 1) slideTime_ = -1;
  }
  // Pages may be added under the content at any time (a screen may fill its pages as it starts).
  applyLayout();
}

float PagedScroll::pageWidth() const {
  const RectTransform* c = content.get();
  if (!c) return 0;
  const SceneObject* parent = c->object().parent();
  const RectTransform* viewport = parent ? parent->get<RectTransform>() : nullptr;
  return (viewport ? viewport : c)->rect().width;
}

float PagedScroll::pagePixels() const {
  const RectTransform* c = content.get();
  if (!c) return 0;
  const SceneObject* parent = c->object().parent();
  const RectTransform* viewport = parent ? parent->get<RectTransform>() : nullptr;
  return (viewport ? viewport : c)->screenRect().width;
}

void PagedScroll::applyLayout() {
  RectTransform* c = content.get();
  if (!c) return;
  float w = pageWidth();
  if (layoutPages) {
    c->anchorMin = {0, 0};
    c->anchorMax = {1, 1};
    c->sizeDelta = {0, 0};
    const SceneObject& o = c->object();
    for (size_t i = 0; i < o.childCount(); ++i) {
      RectTransform* page = o.child(i)->get<RectTransform>();
      if (!page) continue;
      page->anchorMin = {0, 0};
      page->anchorMax = {1, 1};
      page->sizeDelta = {0, 0};
      page->anchoredPosition = {w * static_cast<float>(i), 0};
    }
  }
  // Page i sits at i * w, so this shift brings the current page to 0: at scroll_ 2 and width 1080
  // the content moves to -2160.
  c->anchoredPosition.x = -scroll_ * w;
}

void PagedScroll::onDragBegin(const PointerEvent&) {
  if (!CanvasGroup::interactableAt(object())) return;
  dragging_ = true;
  dragStart_ = scroll_;
}

void PagedScroll::onDrag(const PointerEvent& event) {
  if (!dragging_) return;
  float px = pagePixels();
  if (px <= 0) return;
  float last = static_cast<float>(std::max(pageCount() - 1, 0));
  // Measured from the press, not added up per event. Dragging 540 pixels left over a 1080 pixel
  // page from page 1 gives 1.5, and the clamp stops the row at its first and last page.
  scroll_ = std::clamp(dragStart_ - (event.position.x - event.pressPosition.x) / px, 0.0f, last);
  applyLayout();
}

void PagedScroll::onDragEnd(const PointerEvent& event) {
  if (!dragging_) return;
  dragging_ = false;
  float px = pagePixels();
  float moved = px > 0 ? (event.position.x - event.pressPosition.x) / px : 0;
  int from = static_cast<int>(std::lround(dragStart_));
  // The nearest page is only a start: a 20% swipe left from page 1 leaves scroll_ at 1.2, which
  // rounds to 1, and the flick rule below raises it to 2.
  int target = static_cast<int>(std::lround(scroll_));
  // A short flick turns one page even though the row has not moved half a page.
  if (moved <= -swipeFraction) target = std::max(target, from + 1);
  else if (moved >= swipeFraction) target = std::min(target, from - 1);
  // May be -1 or one past the last page here; goToPage clamps it.
  goToPage(target);
}

}  // namespace eng
