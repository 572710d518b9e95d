#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"

class ItemModel;

/// One item picture of a shop page: shows whether the item is owned, unlocked or still covered,
/// and selects the item when a finger goes down on it. Showing or hiding one of its images
/// switches that image's object on or off.
class ShopItemView : public eng::Component, public eng::PointerHandler {
 public:
  ENG_REFLECTED();

  /// The item shown; the tab sets it when it builds its pages.
  std::shared_ptr<ItemModel> Model;
  /// Authored decoration; left as it is.
  eng::Ref<eng::Image> UnlockedImage;
  /// Cover while the item is not unlocked.
  eng::Ref<eng::Image> HiddenImage;
  /// Lock while the item is unlocked but not owned.
  eng::Ref<eng::Image> LockedImage;
  /// Highlight of the selected picture.
  eng::Ref<eng::Image> SelectedImage;
  eng::Ref<eng::Image> ThumbImage;
  /// Tint of the picture while the item is unlocked but not owned.
  eng::Color LockedColor{0.35f, 0.35f, 0.4f, 1};

  /// Refreshes; a picture selected before its first frame (the tab highlights the stored item as
  /// soon as it builds its pages) keeps its highlight.
  void onBeforeFirstFrame() override;
  void onPointerDown(const eng::PointerEvent& event) override;

  /// Cover, lock, tint and picture after the item's state; the highlight goes off.
  void Refresh();
  /// Highlights this picture alone among the pictures of its item type and tells its tab.
  void Select();
  void Deselect();

 private:
  static void show(const eng::Ref<eng::Image>& image, bool shown);
};
