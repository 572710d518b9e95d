#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Type.h"

class GameModel;

/// Shows the game model's Score on the text label of its object, every frame.
class GameScore : public eng::Component {
 public:
  static const eng::TypeInfo& staticType();
  const eng::TypeInfo& type() const override { return staticType(); }

  /// The game controller's model, taken before the first frame.
  std::shared_ptr<GameModel> Model;

  void onBeforeFirstFrame() override;
  void onFrame() override;
};
