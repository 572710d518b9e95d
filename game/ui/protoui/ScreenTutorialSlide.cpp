/*
 * Swings a picture about its starting place with a sine of game time. The start position is read
 * once before the first frame, and each frame sets a fresh offset from it, so no error builds up.
 */
#include "game/ui/protoui/ScreenTutorialSlide.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Type.h"

const eng::TypeInfo& ScreenTutorialSlide::staticType() {
  static const eng::TypeInfo& t = eng::describe<ScreenTutorialSlide>("ScreenTutorialSlide")
                                      .base<ScreenBase>()
                                      .field<&ScreenTutorialSlide::tutorialText>()
                                      .field<&ScreenTutorialSlide::message>()
                                      .field<&ScreenTutorialSlide::target>()
                                      .field<&ScreenTutorialSlide::axis>()
                                      .field<&ScreenTutorialSlide::speed>()
                                      .field<&ScreenTutorialSlide::amplitude>()
                                      .hidden<&ScreenTutorialSlide::_startPosition>()
                                      .done();
  return t;
}

void ScreenTutorialSlide::onBeforeFirstFrame() {
  if (eng::Text* label = tutorialText.get()) label->text = message;
  // Must be read before onFrame first moves the target, or the swing would centre on a displaced
  // point.
  if (eng::SceneObject* t = target.get()) _startPosition = t->localPosition();
}

void ScreenTutorialSlide::onFrame() {
  eng::SceneObject* t = target.get();
  if (!t) return;
  // Driven by the clock rather than accumulated, so a hint shown again resumes in step.
  float swing = std::sin(static_cast<float>(eng::Time::gameTime()) * speed);
  // With the defaults the picture moves between -100 and +100 on x, and a full swing takes 2π / 3,
  // about 2.1 seconds. The axis is not normalised, so its length scales the reach too.
  t->setLocalPosition(_startPosition + axis * amplitude * swing);
}
