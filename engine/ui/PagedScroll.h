#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/DragHandler.h"

namespace eng {

class RectTransform;

/// Shows one page of its content at a time, side by side horizontally; a swipe or goToPage moves
/// to another page with a short slide. The pages are the content's children (or a set count), each
/// laid out at the size of the viewport (the content's parent rectangle) when layoutPages is set.
class PagedScroll : public Component, public DragHandler {
 public:
  ENG_REFLECTED();

  Ref<RectTransform> content;
  /// Lays out the pages in a row, one viewport wide each; turn off to lay them out by hand.
  bool layoutPages = true;
  /// Real seconds a page change slides for (0: at once).
  float slideSeconds = 0.25f;
  /// A swipe longer than this fraction of the viewport width turns the page.
  float swipeFraction = 0.15f;
  /// Raised with the new page number when the current page changes.
  Event<int> pageChanged;

  /// The set count, or when none is set (0) the content's children.
  int pageCount() const;
  void setPageCount(int count) { pageCount_ = count < 0 ? 0 : count; }
  /// Counted from 0.
  int currentPage() const { return page_; }
  /// Goes to the page, clamped to the pages there are; animate false jumps there at once.
  void goToPage(int page, bool animate = true);
  void nextPage() { goToPage(page_ + 1); }
  void previousPage() { goToPage(page_ - 1); }
  /// Where the row of pages stands, in pages (fractions while sliding or dragged).
  float scrollPosition() const { return scroll_; }

  void onCreated() override;
  void onFrame() override;
  void onDragBegin(const PointerEvent& event) override;
  void onDrag(const PointerEvent& event) override;
  void onDragEnd(const PointerEvent& event) override;

 private:
  /// Canvas units of one page, and pixels of it on the screen.
  float pageWidth() const;
  float pagePixels() const;
  void applyLayout();

  int pageCount_ = 0;
  int page_ = 0;
  float scroll_ = 0;
  float slideFrom_ = 0;
  float slideTime_ = -1;
  bool dragging_ = false;
  float dragStart_ = 0;
};

}  // namespace eng
