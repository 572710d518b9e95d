#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/HyperModel.h"
#include "game/shop/Currency.h"
#include "game/shop/ItemRarity.h"
#include "game/shop/ItemType.h"

namespace eng {
class Material;
class Sprite;
}  // namespace eng

/// One shop item (a shape skin or a rope), a model asset of its own. It holds state only; the shop
/// controller changes it and saves it. IsPurchased, UnlockSuggested and UnlockProgress are saved.
class ItemModel : public HyperModel {
 public:
  ENG_REFLECTED();

  std::string ItemName;
  ItemRarity Rarity = ItemRarity::Common;
  ItemType Type = ItemType::Skin;
  /// Picture in the shop grid.
  std::shared_ptr<eng::Sprite> Thumb;
  /// Background and fill pictures of the unlock progress display (victory and unlock screens).
  std::shared_ptr<eng::Sprite> UnlockEmpty;
  std::shared_ptr<eng::Sprite> UnlockFull;
  std::shared_ptr<eng::Material> SkinMaterial;
  /// Authored price in Currency; rope prices come from the globals instead.
  int32_t Cost = 0;
  ::Currency Currency = ::Currency::Soft;
  int32_t RewardedDiscountPercent = 0;
  /// Position in the shop pages, ascending.
  int32_t Order = 0;
  /// Owned and unlocked from the start; the fallback selection of its type.
  bool IsDefault = false;
  /// Takes part in unlock-by-play: won levels fill its progress.
  bool Unlockable = false;
  /// Unlockable items fill one after the other by this, ascending.
  int32_t UnlockOrder = 0;
  /// Percentage points added per won level.
  int32_t UnlockAmount = 0;
  /// The player owns it (saved).
  bool IsPurchased = false;
  /// The unlock screen has offered it once (saved).
  bool UnlockSuggested = false;
  /// Percent, 0..100 (saved).
  int32_t UnlockProgress = 0;
  /// Its shop picture is highlighted; never saved.
  bool ViewSelected = false;

  // The look the level gives the shapes and ropes when the item is selected.
  /// Skins: colour of the shape's form A (blend 0).
  eng::Color SkinColorA{1, 1, 1, 1};
  /// Skins: colour of the shape's form B (blend 1).
  eng::Color SkinColorB{1, 1, 1, 1};
  /// Ropes: line colour.
  eng::Color RopeColor{1, 1, 1, 1};
  /// Ropes: line width in world units.
  float RopeWidth = 0.1f;

  /// Progress reached 100, or a default item.
  bool IsUnlocked() const { return UnlockProgress >= 100 || IsDefault; }

  /// Progress 0, not offered, not highlighted; owned exactly when it is a default item.
  void Reset() override;
  /// Brings a saved UnlockProgress back into 0..100.
  std::vector<std::string> RepairLoaded() override;
};
