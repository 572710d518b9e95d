#include "game/ui/protoui/ScreenTutorialSwipe.h"

#include "engine/core/Time.h"
#include "engine/core/Type.h"

const eng::TypeInfo& ScreenTutorialSwipe::staticType() {
  static const eng::TypeInfo& t = eng::describe<ScreenTutorialSwipe>("ScreenTutorialSwipe")
                                      .base<ScreenBase>()
                                      .field<&ScreenTutorialSwipe::tutorialText>()
                                      .field<&ScreenTutorialSwipe::message>()
                                      .field<&ScreenTutorialSwipe::target>()
                                      .field<&ScreenTutorialSwipe::direction>()
                                      .field<&ScreenTutorialSwipe::amplitude>()
                                      .field<&ScreenTutorialSwipe::duration>()
                                      .field<&ScreenTutorialSwipe::delay>()
                                      .hidden<&ScreenTutorialSwipe::_startPosition>()
                                      .hidden<&ScreenTutorialSwipe::_endPosition>()
                                      .hidden<&ScreenTutorialSwipe::_countdown>()
                                      .done();
  return t;
}

void ScreenTutorialSwipe::onBeforeFirstFrame() {
  if (eng::Text* label = tutorialText.get()) label->text = message;
  eng::SceneObject* t = target.get();
  if (!t) return;
  // Centred on where the picture was placed, so the layout shows the middle of the stroke.
  _startPosition = t->localPosition() - direction * amplitude / 2.0f;
  _endPosition = _startPosition + direction * amplitude;
  t->setLocalPosition(_startPosition);
}

void ScreenTutorialSwipe::onFrame() {
  eng::SceneObject* t = target.get();
  if (!t) return;
  _countdown += eng::Time::frameTime();
  if (_countdown >= delay + duration) {
    _countdown = 0;
    return;
  }
  if (_countdown > duration) {
    t->setLocalPosition(_endPosition);
    return;
  }
  // The stroke's last frame lands exactly on its end: taking the remainder of the duration there
  // would throw the picture back to the start for one frame.
  float u = duration > 0 ? eng::clamp01(_countdown / duration) : 1.0f;
  float s = u * u * (3 - 2 * u);
  t->setLocalPosition(glm::mix(_startPosition, _endPosition, s));
}
