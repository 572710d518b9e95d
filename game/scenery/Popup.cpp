/*
 * Runs a text object through one hop, a wait and its own destruction. The first-frame hook starts
 * JumpTo, whose completion callback schedules the delayed destroy. SetText and SetColor both reach
 * the label through label(), so a missing one is handled in one place.
 */
#include "game/scenery/Popup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

const eng::TypeInfo& Popup::staticType() {
  static const eng::TypeInfo& t = eng::describe<Popup>("Popup")
                                      .base<eng::Component>()
                                      .field<&Popup::ExtraY>()
                                      .field<&Popup::Duration>()
                                      .field<&Popup::FloatDuration>()
                                      .field<&Popup::JumpPower>()
                                      .field<&Popup::TextMesh>()
                                      .done();
  return t;
}

void Popup::onBeforeFirstFrame() { JumpTo(object().position() + eng::Vec3(0, ExtraY, 0)); }

void Popup::JumpTo(const eng::Vec3& target) {
  eng::Tweens& tweens = eng::Tweens::of(eng::world());
  // The callbacks hold this reference instead of the component, because the object may be
  // destroyed during the hop or the wait. With the default times it lands after 0.5 seconds and
  // goes at 2.5.
  eng::Ref<eng::SceneObject> self(&object());
  // Copied when the jump starts, so a later change to FloatDuration does not alter this wait.
  const float linger = FloatDuration;
  tweens.jumpTo(object(), target, JumpPower, 1, Duration).onComplete([self, linger] {
    eng::SceneObject* o = self.get();
    if (!o) return;
    eng::Tweens::of(eng::world())
        .delayedCall(linger,
                     [self] {
                       if (eng::SceneObject* gone = self.get()) eng::world().destroy(gone);
                     })
        .target(o);
  });
}

eng::Text* Popup::label() {
  if (eng::Text* t = TextMesh.get()) return t;
  // The flag is never cleared, so repeated SetText and SetColor calls log one error per popup.
  if (!reportedNoLabel_) {
    reportedNoLabel_ = true;
    eng::Log::errorf("Popup on '{}' has no TextMesh label; its text is not shown", object().name());
  }
  return nullptr;
}

void Popup::SetText(const std::string& text) {
  if (eng::Text* t = label()) t->text = text;
}

void Popup::SetColor(const eng::Color& color) {
  if (eng::Text* t = label()) t->color = color;
}
