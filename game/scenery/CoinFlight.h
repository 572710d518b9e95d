#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class RectTransform;
class SceneObject;
}  // namespace eng

/// Sends a few coin pictures over the screen from where a point of the level shows to the coin
/// counter, so a payment is seen going where it counts. Sits on a full-screen element of the HUD;
/// the coins are clones of `Coin`, made its children and removed when they arrive.
class CoinFlight : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Template of one flying coin: a user-interface element with an image.
  eng::Ref<eng::SceneObject> Coin;
  /// Where the coins land: the counter's icon.
  eng::Ref<eng::RectTransform> Target;
  /// Coins per launch.
  int32_t Count = 5;
  /// Seconds of game time from the launch to the landing of the first coin.
  float Duration = 0.6f;
  /// Seconds of game time between one coin's start and the next one's.
  float Stagger = 0.06f;
  /// Canvas units the flight bows out sideways at its middle.
  float Arc = 160;

  /// Launches the coins from where the world point shows through the main camera; a point behind
  /// the camera or off the screen starts them at the nearest screen edge.
  void Launch(const eng::Vec3& worldPoint);
  /// Coins in the air.
  int inFlight() const { return inFlight_; }
  /// Coins still in the air when the next level's start menu shows land at once.
  void onAfterFrame() override;

  /// Where a world point shows through the main camera, in screen pixels from the lower-left
  /// corner; false when there is no camera or the point is behind it.
  static bool ScreenPoint(const eng::Vec3& worldPoint, const eng::Vec2& screenSize, eng::Vec2& out);

 private:
  int inFlight_ = 0;
  std::vector<eng::Ref<eng::SceneObject>> coins_;
};
