#include "engine/render/ParticleEffect.h"

#include <gtest/gtest.h>

#include "engine/core/Ref.h"
#include "engine/core/WorldAccess.h"
#include "support/EngineFixture.h"

namespace {

using eng::ParticleEffect;
using eng::Vec3;

class ParticleEffectTest : public test::EngineFixture {
 protected:
  /// An effect template, held like the asset store holds templates: it never runs hooks itself.
  eng::SceneObject* makeTemplate() {
    auto root = std::make_unique<eng::SceneObject>("FxFinish");
    auto* fx = root->add<ParticleEffect>();
    fx->count = 12;
    fx->speed = 0;
    fx->gravity = 10;
    fx->lifetime = 0.5f;
    fx->destroyWhenDone = true;
    return eng::WorldAccess::adoptTemplate(*world_, std::move(root));
  }
};

TEST_F(ParticleEffectTest, CloneOfATemplatePlaysWhereItIsPlacedAndEnds) {
  eng::SceneObject* tpl = makeTemplate();
  eng::SceneObject* copy = world_->clone(*tpl, Vec3(1, 2, 3), eng::Quat(1, 0, 0, 0));
  auto* fx = copy->get<ParticleEffect>();
  EXPECT_FALSE(tpl->get<ParticleEffect>()->isPlaying());
  EXPECT_TRUE(fx->isPlaying());

  frames(1);
  ASSERT_EQ(fx->particles().size(), 12u);
  for (auto& p : fx->particles()) EXPECT_EQ(p.position, Vec3(1, 2, 3));
  frames(3);
  for (auto& p : fx->particles()) {
    EXPECT_LT(p.position.y, 2.0f);
    EXPECT_LT(p.color.a, 1.0f);
  }

  eng::Ref<eng::SceneObject> ref(copy);
  frames(30);  // half a second of life at 60 frames per second, and the deferred destroy
  EXPECT_FALSE(ref);
}

TEST_F(ParticleEffectTest, PlayRestartsAtTheObjectsCurrentPlace) {
  // Configured before its created hook, as a scene load would.
  auto* o = world_->createObject("Fx");
  o->setActive(false);
  auto* fx = o->add<ParticleEffect>();
  fx->playOnCreate = false;
  fx->count = 5;
  o->setActive(true);
  frames(1);
  EXPECT_FALSE(fx->isPlaying());
  o->setPosition(Vec3(0, 7, 0));
  fx->play();
  frames(1);
  ASSERT_EQ(fx->particles().size(), 5u);
  EXPECT_EQ(fx->particles()[0].position, Vec3(0, 7, 0));
  fx->stop();
  EXPECT_FALSE(fx->isPlaying());
  frames(1);
  EXPECT_TRUE(o->get<ParticleEffect>());  // not marked for destruction by default
}

TEST_F(ParticleEffectTest, SpreadLimitsLaunchDirectionsAroundUp) {
  auto* fx = world_->createObject("Fountain")->add<ParticleEffect>();
  fx->count = 200;
  fx->spread = 30;
  fx->gravity = 0;
  frames(1);
  for (auto& p : fx->particles()) {
    float cosAngle = glm::dot(glm::normalize(p.velocity), Vec3(0, 1, 0));
    EXPECT_GE(cosAngle, std::cos(glm::radians(30.0f)) - 1e-5f);
  }
}

}  // namespace
