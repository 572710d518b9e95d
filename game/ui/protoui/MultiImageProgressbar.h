#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/ui/protoui/ProgressbarBase.h"

/// A bar made of several filled images that fill one after another, each taking a share of the
/// whole in proportion to its width.
class MultiImageProgressbar : public ProgressbarBase {
 public:
  ENG_REFLECTED();

  /// In filling order.
  std::vector<eng::Ref<eng::Image>> images;

  void SetValue(float v) override;

  void onBeforeFirstFrame() override;

 private:
  void measure();
  float _totalWidth = 0;
};
