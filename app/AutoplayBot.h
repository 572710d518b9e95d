#pragma once
#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Ref.h"

namespace eng {
class World;
class Button;
}
class GameController;
class PlayerController;

/// Plays the game like a player: taps to start, slides the finger to steer the blend, and chooses
/// on the end screens (watch the ad or not, by a seeded coin toss). It prints one line per level end.
class AutoplayBot {
 public:
  AutoplayBot(eng::World& world, int32_t seed, int levels, bool idle);
  /// Feeds this frame's pointer; call after the platform polled and before the world runs.
  void beforeFrame();
  /// Watches what the frame changed.
  void afterFrame();
  bool finished() const { return levels_ > 0 && ended_ >= levels_; }
  int levelEnds() const { return ended_; }
  int wins() const { return wins_; }

 private:
  void steer();
  void releasePointer();
  /// Taps the named button at its screen centre; false when there is no such live button.
  bool tap(const std::string& buttonName);
  void onLevelEnd(bool won);
  void chooseOnEndScreen();

  eng::World& world_;
  std::mt19937 rng_;
  int levels_;
  bool idle_;
  int ended_ = 0;
  int wins_ = 0;
  int lastState_ = -1;
  double stateSince_ = 0;
  double levelStart_ = 0;
  int32_t levelPlayed_ = 0;
  int32_t moneyAtStart_ = 0;
  bool pressed_ = false;
  bool tapPending_ = false;
  bool choiceMade_ = false;
  double choiceAt_ = 0;
  float pointerX_ = 0;
  float lowestY_ = 0;
  double progressAt_ = 0;
};
