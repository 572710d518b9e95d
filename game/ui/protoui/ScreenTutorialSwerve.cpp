/*
 * Moves a picture round a sideways figure of eight computed from game time. The rectangle
 * transform and its anchored position are read once before the first frame, and every later
 * position is an offset from that point.
 */
#include "game/ui/protoui/ScreenTutorialSwerve.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Type.h"

const eng::TypeInfo& ScreenTutorialSwerve::staticType() {
  static const eng::TypeInfo& t = eng::describe<ScreenTutorialSwerve>("ScreenTutorialSwerve")
                                      .base<ScreenBase>()
                                      .field<&ScreenTutorialSwerve::tutorialText>()
                                      .field<&ScreenTutorialSwerve::message>()
                                      .field<&ScreenTutorialSwerve::target>()
                                      .field<&ScreenTutorialSwerve::radius>()
                                      .field<&ScreenTutorialSwerve::speed>()
                                      .hidden<&ScreenTutorialSwerve::_rect>()
                                      .hidden<&ScreenTutorialSwerve::_startPosition>()
                                      .done();
  return t;
}

void ScreenTutorialSwerve::onBeforeFirstFrame() {
  if (eng::Text* label = tutorialText.get()) label->text = message;
  eng::SceneObject* t = target.get();
  // Without a target or a rectangle transform _rect stays null, and onFrame then does nothing.
  _rect = t ? t->get<eng::RectTransform>() : nullptr;
  if (eng::RectTransform* r = _rect.get()) _startPosition = r->anchoredPosition;
}

void ScreenTutorialSwerve::onFrame() {
  eng::RectTransform* r = _rect.get();
  if (!r) return;
  // Bernoulli's lemniscate with half-width 2 × radius: a smooth loop that crosses at the start point.
  float t = static_cast<float>(eng::Time::gameTime()) * speed;
  // The divisor runs from 2 to 4, so k stays within 0.5 to 1 and never divides by zero. With
  // radius 100, t = 0 gives the offset (200, 0), t = π/4 gives about (94, 67), and t = π/2 is back
  // at the crossing.
  float k = 2 / (3 - std::cos(2 * t));
  r->anchoredPosition = _startPosition + eng::Vec2(2 * radius * k * std::cos(t), radius * k * std::sin(2 * t));
}
