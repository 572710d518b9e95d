/*
 * Polls the ad SDK each frame, switches the Content object on or off to match, and counts the
 * playing ad's remaining seconds down in Label.
 */
#include "game/monetisation/AdCover.h"

#include <cmath>
#include <string>

#include "engine/core/Type.h"
#include "engine/ui/Text.h"
#include "sdk/quillex/Quillex.h"

const eng::TypeInfo& AdCover::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<AdCover>("AdCover").base<eng::Component>().field<&AdCover::Content>().field<&AdCover::Label>().done();
  return t;
}

void AdCover::onCreated() {
  // Authored hidden or not, the panel shows only while an ad plays.
  shown_ = true;
  // Since shown_ was just set to true, this gets past the early return in show() and really
  // deactivates Content.
  show(false);
}

void AdCover::onFrame() {
  const auto& ad = quillex::Quillex::Instance().showing();
  show(ad.has_value());
  eng::Text* label = Label.get();
  if (!ad || !label) return;
  const int seconds = static_cast<int>(std::ceil(ad->remainingSeconds()));
  // Seconds round up, so 4.9 and 4.2 both read 5 and share one text; the ad number catches a new
  // ad starting on the same second.
  if (ad->number == labelledAd_ && seconds == labelledSeconds_) return;
  labelledAd_ = ad->number;
  labelledSeconds_ = seconds;
  const std::string left = std::to_string(seconds) + " s left";
  label->text = ad->kind == quillex::AdKind::Rewarded ? "Rewarded video, " + left : left;
}

void AdCover::show(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (eng::SceneObject* o = Content.get()) o->setActive(shown);
}
