#pragma once
#include "game/core/HyperView.h"

/// The shop screen, shown in the game state Shop; its close button goes back to the start menu.
class ShopView : public HyperView {
 public:
  ENG_REFLECTED();

  void onBeforeFirstFrame() override;
  void onDestroyed() override;

  /// Back to the start menu.
  void ButtonClose_Clicked();

 private:
  void GameModelStateChangedEvent();
};
