#include "game/scenery/DamagePopup.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"

const eng::TypeInfo& DamagePopup::staticType() {
  static const eng::TypeInfo& t = eng::describe<DamagePopup>("DamagePopup")
                                      .base<Popup>()
                                      .field<&DamagePopup::RegularColor>()
                                      .field<&DamagePopup::PositiveColor>()
                                      .field<&DamagePopup::NegativeColor>()
                                      .field<&DamagePopup::CriticalColor>()
                                      .field<&DamagePopup::StunColor>()
                                      .field<&DamagePopup::RandomPos>()
                                      .done();
  return t;
}

void DamagePopup::onBeforeFirstFrame() {
  // Reseeded from its own draw: a run stays reproducible for a given seed, while the popup's
  // offsets come off the stream the other components share.
  eng::Random::seed(eng::Random::range(0, 1000));
  const float x = eng::Random::range(-RandomPos, RandomPos);
  const float y = eng::Random::range(-RandomPos, RandomPos);
  const float z = eng::Random::range(-RandomPos, RandomPos);
  JumpTo(object().position() + eng::Vec3(x, ExtraY + y, z));
}

void DamagePopup::Show(const std::string& message) {
  SetColor(PositiveColor);
  SetText(message);
}

void DamagePopup::Show(float damage, bool isCritical, bool isStun) {
  (void)isCritical;
  (void)isStun;
  // Formatted from the truncated float rather than cast to an integer: huge or broken values show
  // as they are instead of overflowing. Adding 0 turns the -0 of a small loss into 0.
  const double whole = std::trunc(static_cast<double>(damage)) + 0.0;
  if (damage > 0) {
    SetColor(PositiveColor);
    SetText(fmt::format("+{:.0f}", whole));
  } else if (damage < 0) {
    SetColor(NegativeColor);
    SetText(fmt::format("{:.0f}", whole));
  } else {
    SetColor(RegularColor);
    SetText("0");
  }
}
