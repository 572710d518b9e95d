/*
 * Calls DestroyMe on a static box and separates what happens inside the call from what waits for
 * the end of the frame. The effect copy and the event come at once, while the object lives on
 * until the next frames(1). The second case leaves fxPrefab unset and expects the object to go
 * without an effect.
 */
#include "game/gameplay/Destroyable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/core/Assets.h"
#include "engine/render/ParticleEffect.h"

namespace gameplay_test {
namespace {

using eng::Vec3;

class DestroyableTest : public GameplayTest {};

TEST_F(DestroyableTest, PlaysItsEffectTellsItsListenersAndGoesAtTheEndOfTheFrame) {
  eng::SceneObject* fx = world_->assets().templateRoot("WallBreakFx");
  ASSERT_NE(fx, nullptr);
  eng::SceneObject* wall = box("Wall", Vec3(1, 2, 3), Vec3(1));
  auto* d = wall->add<Destroyable>();
  d->fxPrefab = fx;
  std::vector<std::string> seen;
  d->onDestroyedEvent.subscribe(eng::ListenerKey::token(this), [&] {
    // Sampled while the event runs, so the text records the order: the effect is already in the
    // world and the wall is not yet marked for destruction.
    seen.push_back("event, effects " + std::to_string(world_->findAll<eng::ParticleEffect>().size()) +
                   (wall->isBeingDestroyed() ? ", doomed" : ", standing"));
  });
  // The wall is freed during the test, so its end is read through a Ref, which can still be asked
  // afterwards.
  eng::Ref<eng::SceneObject> ref(wall);
  d->DestroyMe();
  EXPECT_EQ(seen, std::vector<std::string>{"event, effects 1, standing"});
  auto effects = world_->findAll<eng::ParticleEffect>();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->object().position(), Vec3(1, 2, 3));
  EXPECT_TRUE(effects[0]->isPlaying());
  // Hit again before it goes (another physics step of the same frame), it does it all again.
  d->DestroyMe();
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(world_->findAll<eng::ParticleEffect>().size(), 2u);
  EXPECT_FALSE(ref.isDestroyed());
  frames(1);
  EXPECT_TRUE(ref.isDestroyed());
}

TEST_F(DestroyableTest, WithoutAnEffectItJustGoes) {
  eng::SceneObject* wall = box("Wall", Vec3(0), Vec3(1));
  auto* d = wall->add<Destroyable>();
  eng::Ref<eng::SceneObject> ref(wall);
  d->DestroyMe();
  frames(1);
  EXPECT_TRUE(ref.isDestroyed());
  EXPECT_TRUE(world_->findAll<eng::ParticleEffect>().empty());
}

}  // namespace
}  // namespace gameplay_test
