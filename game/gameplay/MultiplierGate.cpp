#include "game/gameplay/MultiplierGate.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Type.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BlendShape.h"
#include "game/gameplay/PlayerController.h"

const eng::TypeInfo& MultiplierGate::staticType() {
  static const eng::TypeInfo& t = eng::describe<MultiplierGate>("MultiplierGate")
                                      .base<eng::Component>()
                                      .field<&MultiplierGate::factor>()
                                      .field<&MultiplierGate::blinkColor>()
                                      .field<&MultiplierGate::blinkDuration>()
                                      .field<&MultiplierGate::blinkRenderer>()
                                      .field<&MultiplierGate::processed>()
                                      .field<&MultiplierGate::playerController>()
                                      .field<&MultiplierGate::text>()
                                      .field<&MultiplierGate::defBlinkColor>()
                                      .done();
  return t;
}

void MultiplierGate::onCreated() {
  playerController = eng::world().find<PlayerController>();
  text = object().getInChildren<eng::Text>();
  eng::MeshRenderer* flash = blinkRenderer.get();
  if (!text || !flash) {
    // Blink uses the flash material without a check, so a gate that never got one must be stopped
    // by this flag on entry.
    inert_ = true;
    std::string missing;
    if (!flash) missing = "no flash renderer (blinkRenderer)";
    if (!text) missing += std::string(missing.empty() ? "" : " and ") + "no text label on the object or its children";
    eng::Log::errorf("MultiplierGate on '{}': {}; the gate stays inert", object().name(), missing);
    return;
  }
  text->text = fmt::format("x{0}", factor);
  // The gate's own copy, so one gate's flash leaves the others' colour alone.
  flashMaterial_ = flash->ownMaterial();
  // Read once here rather than at each flash: during a flash the material holds a blended colour,
  // which would then become the resting one.
  defBlinkColor = flashMaterial_->color(blinkColorName);
}

void MultiplierGate::onTriggerBegin(eng::Collider& other) {
  if (inert_) return;
  BlendShape* shape = other.object().getInParents<BlendShape>();
  if (!shape) return;
  if (handled_.contains(processed, shape)) return;
  Blink();
  processed.emplace_back(shape);
  handled_.added(processed, processed.back());
  if (!playerController) playerController = eng::world().find<PlayerController>();
  PlayerController* player = playerController.get();
  if (!player) {
    if (factor > 1)
      eng::Log::errorf("MultiplierGate on '{}': no player controller in the loaded scenes; no clones are made", object().name());
    return;
  }
  const eng::SceneObject& source = shape->object();
  for (int32_t i = 1; i < factor; ++i) {
    // Made beside its source, with the source's own local pose: it stands exactly where the source
    // does, and joining the group (the source's parent, as a rule) then moves nothing.
    eng::SceneObject* copy = eng::world().clone(source, source.parent());
    BlendShape* clone = copy->get<BlendShape>();
    processed.emplace_back(clone);
    handled_.added(processed, processed.back());
    player->AddShape(clone);
  }
}

void MultiplierGate::Blink() {
  eng::Tweens& tweens = eng::tweens();
  // A group entering together calls this once per shape in one step. A flash started at this same
  // moment has not moved yet, so starting it over would make the very same flash again.
  if (eng::Time::frameCount() == flashFrame_ && eng::Time::gameTime() == flashGameTime_ && eng::Time::realTime() == flashRealTime_ &&
      tweens.isActive(flash_))
    return;
  const void* key = flashMaterial_.get();
  // A shape entering mid-flash starts the flash over from the resting colour.
  tweens.killByTarget(key, false);
  flashMaterial_->setColor(blinkColorName, defBlinkColor);
  std::shared_ptr<eng::Material> material = flashMaterial_;
  flash_ = tweens
               .colorTo([material] { return material->color(blinkColorName); },
                        [material](eng::Color c) { material->setColor(blinkColorName, c); }, blinkColor, blinkDuration)
               .loops(2, eng::LoopType::Yoyo)
               .target(key)
               .handle();
  flashFrame_ = eng::Time::frameCount();
  flashGameTime_ = eng::Time::gameTime();
  flashRealTime_ = eng::Time::realTime();
}
