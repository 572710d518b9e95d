#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class Scene;
}
class BlendShape;
class GameModel;
class InventoryModel;
class ItemModel;
class ShopController;

/// Dresses the level in the shop's selection: the selected skin's two colours go into every
/// shape's form A and form B materials, the selected rope's colour and width into every rope's
/// line. Lives in the boot scene; applies when a level comes up (StartMenu) and whenever the
/// player selects an item.
class ItemLookApplier : public eng::Component {
 public:
  ENG_REFLECTED();

  /// The material colour the skin colours are written to.
  std::string ColorProperty = "_Color";

  /// Applies the selected skin and rope to the active scene now.
  void Apply();
  /// The skin's colours on one shape: fresh copies of its materials A and B, and its current
  /// look redrawn from them.
  void ApplySkin(BlendShape& shape, const ItemModel& skin) const;

  void onCreated() override;
  void onDestroyed() override;

 private:
  void GameModelStateChangedEvent();
  void InventoryModelItemSelectedEvent(std::shared_ptr<ItemModel> item);
  void applySkin(eng::Scene& scene) const;
  void applyRope(eng::Scene& scene) const;

  eng::Ref<ShopController> shop;
  std::shared_ptr<GameModel> gameModel;
  std::shared_ptr<InventoryModel> inventory;
};
