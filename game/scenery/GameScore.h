#pragma once
#include <memory>

#include "engine/core/Component.h"

class GameModel;

/// Shows the game model's Score on the text label of its object, every frame.
class GameScore : public eng::Component {
 public:
  ENG_REFLECTED();

  /// The game controller's model, taken before the first frame.
  std::shared_ptr<GameModel> Model;

  void onBeforeFirstFrame() override;
  void onFrame() override;
};
