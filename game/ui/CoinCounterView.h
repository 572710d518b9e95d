#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/HyperView.h"

/// The coin counter of the level and the shop: the player's coins with the level's, in short form.
class CoinCounterView : public HyperView {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Text> Text;

  void onBeforeFirstFrame() override;
  void onDestroyed() override;
  void OnShow() override;

 private:
  void GameModelStateChangedEvent();
  /// The amount the events carry is not needed: the total is read from the model.
  void GameModelMoneyChangedEvent(int32_t);
};
