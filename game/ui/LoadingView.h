#pragma once
#include "game/core/HyperView.h"

/// The cover shown while a level scene loads.
class LoadingView : public HyperView {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// Subscribes at creation rather than before the first frame: the first load begins before any
  /// view's first frame, and the cover must already be up for it.
  void onCreated() override;
  void onDestroyed() override;

 private:
  void GameModelStateChangedEvent();
};
