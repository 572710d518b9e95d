#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace eng {
class World;
class Button;
}
class BotHint;
class GameController;
class PlayerController;

/// Plays the game like a player: taps to start, slides the finger to steer the blend, and chooses
/// on the end screens (watch the ad or not, by a seeded coin toss). It prints one line per level end.
class AutoplayBot {
 public:
  /// Which height of the group picks the level's hint that applies: the hint is the lowest one
  /// above that height.
  enum class HintHeight {
    /// The group's mean height: what a player watching the group's middle would do.
    Mean,
    /// The group's lowest shape: a big group stands tens of metres tall, and by its mean height
    /// it turns long after its front lies on a wall that only the other form breaks.
    Front,
  };
  struct Settings {
    int32_t seed = 1;
    /// Level ends after which the bot has finished; 0 plays on forever.
    int levels = 0;
    /// Taps through the screens but never steers.
    bool idle = false;
    HintHeight hintHeight = HintHeight::Mean;
    /// A group that stops falling tries the other form for a while, as a stuck player would.
    bool unstick = true;
    /// The line per level end on stdout.
    bool printLevelEnds = true;
    /// The share of a level's sections (0..1) in which the bot takes the other form than the
    /// level's hint; which sections, follows from the seed and the level.
    double mistakes = 0;
  };

  AutoplayBot(eng::World& world, const Settings& settings);
  /// Feeds this frame's pointer; call after the platform polled and before the world runs.
  void beforeFrame();
  /// Watches what the frame changed.
  void afterFrame();
  bool finished() const { return settings_.levels > 0 && ended_ >= settings_.levels; }
  int levelEnds() const { return ended_; }
  int wins() const { return wins_; }
  /// Whether the last level that ended was won.
  bool lastWon() const { return lastWon_; }

 private:
  void steer();
  void releasePointer();
  /// Taps the named button at its screen centre; false when there is no such live button.
  bool tap(const std::string& buttonName);
  void onLevelEnd(bool won);
  void chooseOnEndScreen();
  /// Draws the sections of the level just started in which the bot errs.
  void pickMistakes();

  eng::World& world_;
  Settings settings_;
  std::mt19937 rng_;
  /// Per section of the level in play (its hints from the top down): whether the bot errs there.
  std::vector<bool> wrongSection_;
  /// The level's hints from the top down, read as the level starts.
  std::vector<eng::Ref<BotHint>> hints_;
  int ended_ = 0;
  int wins_ = 0;
  bool lastWon_ = false;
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
