/*
 * Shows a timed message by enabling the label, popping its object up to full scale and counting
 * _elapsedTime down in onFrame. When the time runs out, Hide shrinks the object and disables the
 * label once the tween completes. Show and Hide share one tween handle, and each kills the running
 * tween before starting its own.
 */
#include "game/ui/protoui/SimpleMessage.h"

#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace {
constexpr float PopSeconds = 0.12f;
constexpr float PopStartScale = 0.3f;
}  // namespace

const eng::TypeInfo& SimpleMessage::staticType() {
  static const eng::TypeInfo& t = eng::describe<SimpleMessage>("SimpleMessage")
                                      .base<eng::Component>()
                                      .hidden<&SimpleMessage::_textfield>()
                                      .hidden<&SimpleMessage::_elapsedTime>()
                                      .method<&SimpleMessage::Hide>()
                                      .done();
  return t;
}

eng::Text* SimpleMessage::label() {
  // Looked up on demand, because Show may run before onBeforeFirstFrame.
  if (!_textfield.isSet()) _textfield = object().get<eng::Text>();
  return _textfield.get();
}

void SimpleMessage::onBeforeFirstFrame() {
  eng::Text* text = label();
  // A message shown on the frame the kit was made must survive its own first frame.
  if (text && _elapsedTime == 0) text->setEnabled(false);
}

void SimpleMessage::Show(const std::string& message, float duration, float verticalAlignment, const ProtoUIFontOptions& options) {
  eng::Text* text = label();
  if (!text) return;
  text->fontSize = options.size;
  text->color = options.color;
  text->setEnabled(true);
  text->text = message;
  // The pivot runs against the alignment: 1 puts it at the bottom edge, 0 at the top edge.
  if (auto* rect = object().get<eng::RectTransform>()) rect->pivot = {0.5f, 1 - verticalAlignment};
  // The largest float stands for no time limit: subtracting a frame time from it is lost in
  // rounding, so it never runs down.
  _elapsedTime = duration > 0 ? duration : std::numeric_limits<float>::max();
  stopAnimation();
  object().setLocalScale(eng::Vec3(PopStartScale));
  scaleTween_ = eng::tweens().scaleTo(object(), 1.0f, PopSeconds).ease(eng::Ease::OutBack);
}

void SimpleMessage::Hide() {
  stopAnimation();
  // The callback holds its own reference to the label instead of this component, and checks that
  // the label still exists when the shrink ends.
  eng::Ref<eng::Text> text = _textfield;
  scaleTween_ = eng::tweens().scaleTo(object(), 0.0f, PopSeconds).ease(eng::Ease::InBack).onComplete([text] {
    if (eng::Text* t = text.get()) t->setEnabled(false);
  });
}

void SimpleMessage::stopAnimation() {
  if (scaleTween_.isSet()) eng::tweens().kill(scaleTween_);
  scaleTween_ = {};
}

void SimpleMessage::onFrame() {
  // Positive means counting, negative means expired, 0 means idle. With 0.01 left, a 0.016 second
  // frame leaves -0.006, and the next frame resets it to 0 and calls Hide once.
  if (_elapsedTime > 0) {
    _elapsedTime -= eng::Time::frameTime();
    // Landing on exactly 0 would read as idle and keep the message up for good.
    if (_elapsedTime == 0) _elapsedTime = -1;
  } else if (_elapsedTime < 0) {
    _elapsedTime = 0;
    Hide();
  }
}
