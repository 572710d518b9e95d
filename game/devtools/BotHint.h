#pragma once
#include "engine/core/Component.h"

/// Level knowledge for the autoplay bot: once the shape group has fallen past this object's
/// height, the bot steers the blend toward `blend` (0 light form, 1 heavy form). Players never
/// see it; it is how a level's author writes down the way through.
class BotHint : public eng::Component {
 public:
  ENG_REFLECTED();

  float blend = 0.5f;
};
