#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/HyperView.h"

/// The start menu: waits for the tap on its start panel and offers the shop.
class StartView : public HyperView {
 public:
  ENG_REFLECTED();

  eng::Ref<eng::Button> ShopButton;

  void onBeforeFirstFrame() override;
  void onDestroyed() override;

  /// Bound to ShopButton's click list in the scene: opens the shop.
  void ShopButton_Clicked();

 private:
  void GameModelStateChangedEvent();
};
