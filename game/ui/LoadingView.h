#pragma once
#include "game/core/HyperView.h"

/// The cover shown while a level scene loads.
class LoadingView : public HyperView {
 public:
  ENG_REFLECTED();

  /// Subscribes at creation rather than before the first frame: the first load begins before any
  /// view's first frame, and the cover must already be up for it.
  void onCreated() override;
  void onDestroyed() override;

 private:
  void GameModelStateChangedEvent();
};
