/*
 * Restarts a fade on the images and text labels under the object at each enable: each becomes
 * transparent at once, loses its old tweens, and gets a new one that raises alpha to 1.
 */
#include "game/scenery/FadeInFx.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Type.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

const eng::TypeInfo& FadeInFx::staticType() {
  static const eng::TypeInfo& t =
      eng::describe<FadeInFx>("FadeInFx").base<eng::Component>().field<&FadeInFx::Duration>().field<&FadeInFx::Delay>().done();
  return t;
}

void FadeInFx::onEnabled() {
  fade<eng::Image>();
  fade<eng::Text>();
}

template <class G>
void FadeInFx::fade() {
  eng::Tweens& tweens = eng::Tweens::of(eng::world());
  for (G* graphic : object().getAllInChildren<G>()) {
    graphic->color.a = 0;
    // A fade left running from the last enable would fight the new one.
    tweens.killByTarget(graphic, false);
    // The tween outlives this call, so it must survive the graphic's destruction: the setter then
    // does nothing.
    eng::Ref<G> ref(graphic);
    tweens
        .alphaTo([ref] { return ref ? ref->color : eng::Color(); },
                 [ref](eng::Color c) {
                   if (G* g = ref.get()) g->color = c;
                 },
                 1, Duration)
        .delay(Delay)
        .target(graphic);
  }
}
