#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
class Text;
}

/// What the player sees while the publisher SDK plays an ad: on a phone the ad takes the whole
/// screen and every touch, so here its panel covers the game's screens (its canvas draws above
/// them all) and takes the taps meant for the buttons below. Without it the game went on taking
/// taps through an ad it did not show: "No thanks" during a watched reward lost the reward, and a
/// second "No thanks" during an interstitial asked for the next level twice.
class AdCover : public eng::Component {
 public:
  ENG_REFLECTED();

  /// Shown while an ad plays; a full-screen graphic on it takes the taps.
  eng::Ref<eng::SceneObject> Content;
  /// Says what plays and how many seconds are left.
  eng::Ref<eng::Text> Label;

  void onCreated() override;
  void onFrame() override;

 private:
  void show(bool shown);

  bool shown_ = false;
  /// What the label says now: the ad's number and the whole seconds left, so that the text is
  /// made again only when it changes.
  uint64_t labelledAd_ = 0;
  int labelledSeconds_ = -1;
};
