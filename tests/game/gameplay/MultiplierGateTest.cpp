/*
 * Sends shapes into a gate and checks the clones, the flash and the label. Some tests let a shape
 * fall through the trigger box under real physics, while others call onTriggerBegin directly to
 * control the moment of entry and compare poses or colours exactly. The gate notes its sources and
 * clones in processed, and a shape found there neither multiplies nor flashes again. Clones join
 * the player controller's group, so the controller has to exist before a gate is switched on. The
 * flash is a tween on the gate's own copy of the material, running to the blink colour and back.
 */
#include "game/gameplay/MultiplierGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameplayFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/gameplay/PlayerController.h"

namespace gameplay_test {
namespace {

using eng::Color;
using eng::Vec3;

// Differs from the flash colour in red, green and blue, so a wrong mix shows in whichever channel
// is read; red alone runs from 0.2 to 1.
const Color Resting(0.2f, 0.4f, 0.6f, 1);
const Color Flash(1, 1, 1, 1);

class MultiplierGateTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    // The gate finds this controller by itself; no test assigns it.
    player = world_->createObject("Player")->add<PlayerController>();
    glowMaterial = material("Glow", Resting, 0);
  }

  /// A gate at the origin: a trigger box, a flash renderer and a label below it, each optional.
  MultiplierGate* gate(int factor, bool withRenderer = true, bool withLabel = true, const std::string& name = "Gate") {
    eng::SceneObject* o = world_->createObject(name);
    // Built while inactive so that factor, colours, renderer and label are all present when the
    // gate wakes; a gate that misses one of them at that point reports it and stays inert.
    o->setActive(false);
    auto* box = o->add<eng::BoxCollider>();
    box->setSize(Vec3(4, 0.6f, 2));
    box->setTrigger(true);
    auto* g = o->add<MultiplierGate>();
    g->factor = factor;
    g->blinkColor = Flash;
    if (withRenderer) {
      auto* glow = world_->createObject("Glow", o)->add<eng::MeshRenderer>();
      glow->material = glowMaterial;
      g->blinkRenderer = glow;
    }
    // Not assigned to the gate, unlike the renderer: the gate has to find the label among its
    // children.
    if (withLabel) world_->createObject("Label", o)->add<eng::Text>();
    o->setActive(true);
    return g;
  }
  // Adds the shape to the player's group as well; a shape made with shape() alone stays outside
  // it.
  BlendShape* falling(const Vec3& at, float blend = 0.6f) {
    BlendShape* s = shape("Shape", at, [blend](BlendShape& b) { b.blending = blend; });
    player->AddShape(s);
    return s;
  }
  // Reads through the renderer, which holds the gate's own copy once it is awake, and not through
  // glowMaterial.
  static Color flashColor(const MultiplierGate& g) { return g.blinkRenderer->material->color("_Color"); }
  // Alpha is left out; both colours have it at 1.
  static void expectColor(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
  }
  /// Runs frames until the shape is below the gate.
  void fallThrough(BlendShape& s) {
    // The box reaches 0.3 below the origin, so a ball of radius 0.5 has left it at -0.8; -1.5
    // leaves a margin. The cap of 300 frames keeps a shape that gets stuck from hanging the test.
    for (int i = 0; i < 300 && s.object().position().y > -1.5f; ++i) frames(1);
    ASSERT_LE(s.object().position().y, -1.5f);
  }

  PlayerController* player = nullptr;
  std::shared_ptr<eng::Material> glowMaterial;
};

TEST_F(MultiplierGateTest, EachEnteringShapeLeavesWithFactorMinusOneAwakeClones) {
  struct Case {
    int factor;
    int out;
  };
  // The number leaving is the larger of 1 and the factor: 3 makes two clones beside the source,
  // while 1, 0 and -2 make none and still keep the source.
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}, Case{-2, 1}}) {
    SCOPED_TRACE(c.factor);
    MultiplierGate* g = gate(c.factor);
    // Group and shape share the value 0.6, which is also what each clone must carry.
    player->blending = 0.6f;
    BlendShape* s = falling(Vec3(0, 3, 0));
    frames(1);
    ASSERT_EQ(player->activeShapesCount(), 1);
    // The flash lasts about 0.4 s and may be over before the shape is down, so it is watched on
    // every frame instead of checked after the fall.
    bool flashed = false;
    for (int i = 0; i < 300 && s->object().position().y > -1.5f; ++i) {
      frames(1);
      flashed = flashed || flashColor(*g).r > Resting.r + 0.01f;
    }
    EXPECT_TRUE(flashed);
    EXPECT_EQ(player->activeShapesCount(), c.out);
    // Must stop the test on a mismatch, as the loop below indexes both this list and the group.
    ASSERT_EQ(g->processed.size(), static_cast<size_t>(c.out));
    // The source is recorded first and its clones after it. The group held only the source before,
    // so both lists have the same order.
    EXPECT_EQ(g->processed[0].get(), s);
    for (size_t i = 1; i < g->processed.size(); ++i) {
      BlendShape* clone = g->processed[i].get();
      ASSERT_NE(clone, nullptr);
      EXPECT_NE(clone, s);
      // Awake here means moved by physics: a kinematic body would hang where it was cloned.
      EXPECT_FALSE(body(*clone).isKinematic());
      EXPECT_FLOAT_EQ(clone->blending, 0.6f);
      EXPECT_EQ(clone->object().parent(), player->shapesParent.get());
      EXPECT_EQ(player->activeShapes()[i].get(), clone);
    }
    // Clean slate for the next case: the group and the gate go.
    for (auto& ref : player->activeShapes()) world_->destroyNow(&ref->object());
    world_->destroyNow(&g->object());
  }
}

TEST_F(MultiplierGateTest, ACloneStandsWhereItsSourceStandsAndJoinsTheGroup) {
  // The group's parent stands away from the origin and turned, so a pose lost between local and
  // world shows; a shape outside the group (a root) is cloned too.
  MultiplierGate* g = gate(2);
  BlendShape* member = falling(Vec3(1, 3, -2));
  eng::SceneObject* group = player->shapesParent.get();
  ASSERT_NE(group, nullptr);
  // Moved after the member joined. The member is a child of the group and goes along, so its local
  // and world poses now differ.
  group->setPosition(Vec3(5, -1, 2));
  group->setRotation(eng::eulerDegrees(Vec3(10, 35, -20)));
  member->object().setLocalRotation(eng::eulerDegrees(Vec3(0, 60, 0)));
  // Has no parent, so its local pose equals its world pose; its clone still has to end up under
  // the group without shifting.
  BlendShape* loose = shape("Loose", Vec3(-3, 2, 1));
  loose->object().setRotation(eng::eulerDegrees(Vec3(30, 0, 15)));
  for (BlendShape* source : {member, loose}) {
    SCOPED_TRACE(source->object().name());
    const size_t before = g->processed.size();
    // Called directly, with no frame in between, so that source and clone can be compared before
    // either one falls.
    g->onTriggerBegin(*source->object().get<eng::SphereCollider>());
    // Two more entries per call: the source and, with factor 2, its one clone, which is therefore
    // the last.
    ASSERT_EQ(g->processed.size(), before + 2);
    BlendShape* clone = g->processed.back().get();
    ASSERT_NE(clone, source);
    EXPECT_EQ(clone->object().parent(), group);
    const Vec3 at = clone->object().position(), want = source->object().position();
    EXPECT_NEAR(at.x, want.x, 1e-4f);
    EXPECT_NEAR(at.y, want.y, 1e-4f);
    EXPECT_NEAR(at.z, want.z, 1e-4f);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(clone->object().rotation(), source->object().rotation())), 1.0f, 1e-5f);
  }
}

TEST_F(MultiplierGateTest, ShapeReenteringTheGateMakesNothingAndNoFlash) {
  MultiplierGate* g = gate(2);
  BlendShape* s = falling(Vec3(0, 3, 0));
  fallThrough(*s);
  // Both legs of the flash take 24 frames, so 40 are more than enough.
  frames(40);  // the flash is over
  ASSERT_EQ(player->activeShapesCount(), 2);
  expectColor(flashColor(*g), Resting);
  // Both go back above the gate and fall through it again.
  for (auto& ref : player->activeShapes()) {
    ref->object().setPosition(ref->object().position() + Vec3(0, 4, 0));
    body(*ref).setVelocity(Vec3(0));
  }
  for (int i = 0; i < 300 && s->object().position().y > -1.5f; ++i) {
    frames(1);
    expectColor(flashColor(*g), Resting);
  }
  EXPECT_EQ(player->activeShapesCount(), 2);
  EXPECT_EQ(g->processed.size(), 2u);
}

TEST_F(MultiplierGateTest, FlashGoesToTheBlinkColourAndBackAndRestartsOnAnotherEntry) {
  MultiplierGate* g = gate(1);
  // Both shapes stand 10 units to the side, well clear of a box that reaches 2, so only the direct
  // calls below count as entries.
  BlendShape* first = shape("First", Vec3(10, 0, 0));
  BlendShape* second = shape("Second", Vec3(-10, 0, 0));
  frames(1);
  auto* firstCollider = first->object().get<eng::SphereCollider>();
  g->onTriggerBegin(*firstCollider);
  // Starting the flash does not change the colour yet; that takes the next frame's tween tick.
  expectColor(flashColor(*g), Resting);
  frames(12);  // one leg of 0.2 s
  expectColor(flashColor(*g), Flash, 0.02f);
  // Half of the way back, so red should be near 0.6; the bounds only demand that it is clearly
  // between the two ends.
  frames(6);  // 0.1 s into the way back
  const Color midway = flashColor(*g);
  EXPECT_GT(midway.r, Resting.r + 0.05f);
  EXPECT_LT(midway.r, Flash.r - 0.05f);
  // A second shape mid-flash starts it over from the resting colour.
  g->onTriggerBegin(*second->object().get<eng::SphereCollider>());
  expectColor(flashColor(*g), Resting);
  frames(12);
  expectColor(flashColor(*g), Flash, 0.02f);
  // One frame more than a leg needs, so that rounding in the frame times cannot leave the tween
  // unfinished.
  frames(13);
  expectColor(flashColor(*g), Resting);
  // The interrupted first flash must not linger either, or it would go on writing the same colour.
  EXPECT_EQ(eng::tweens().activeCount(), 0u);
  // The same shape (or a second collider of it) never flashes the gate again.
  g->onTriggerBegin(*firstCollider);
  // Six frames are half a leg, so a flash started by mistake would be plainly visible now.
  frames(6);
  expectColor(flashColor(*g), Resting);
  // The flash works on the gate's own copy of its material.
  expectColor(glowMaterial->color("_Color"), Resting);
}

TEST_F(MultiplierGateTest, ShapesEnteringInOneStepMakeOneFlashFromTheStart) {
  MultiplierGate* g = gate(1);
  BlendShape* first = shape("First", Vec3(10, 0, 0));
  BlendShape* second = shape("Second", Vec3(-10, 0, 0));
  frames(1);
  g->onTriggerBegin(*first->object().get<eng::SphereCollider>());
  g->onTriggerBegin(*second->object().get<eng::SphereCollider>());
  // The second entry replaces the running flash instead of adding one. The count covers all
  // tweens, so nothing else in this scene may be animating.
  EXPECT_EQ(eng::tweens().activeCount(), 1u);
  // Both shapes are recorded even though they share one flash; factor 1 adds no clones.
  EXPECT_EQ(g->processed.size(), 2u);
  expectColor(flashColor(*g), Resting);
  frames(12);
  expectColor(flashColor(*g), Flash, 0.02f);
  frames(13);
  expectColor(flashColor(*g), Resting);
  EXPECT_EQ(eng::tweens().activeCount(), 0u);
}

TEST_F(MultiplierGateTest, LabelShowsTheFactor) {
  MultiplierGate* g = gate(3);
  ASSERT_TRUE(g->text);
  EXPECT_EQ(g->text->text, "x3");
  EXPECT_EQ(g->playerController.get(), player);
  // The gate remembers the colour its material had at the start, which is the one each flash
  // returns to.
  expectColor(g->defBlinkColor, Resting);
}

TEST_F(MultiplierGateTest, GateMissingItsLabelOrFlashRendererNamesItAndStaysInert) {
  struct Case {
    const char* name;
    bool withRenderer, withLabel;
    const char* message;
  };
  const Case cases[] = {
      {"NoLabel", true, false, "MultiplierGate on 'NoLabel': no text label on the object or its children; the gate stays inert"},
      {"NoFlash", false, true, "MultiplierGate on 'NoFlash': no flash renderer (blinkRenderer); the gate stays inert"},
      {"Bare", false, false,
       "MultiplierGate on 'Bare': no flash renderer (blinkRenderer) and no text label on the object or its children; the gate stays "
       "inert"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Opened before the gate is built, because the complaint is logged as soon as the gate is
    // switched on.
    eng::LogCapture log;
    MultiplierGate* g = gate(3, c.withRenderer, c.withLabel, c.name);
    // Comparing the whole list demands a single error, so a gate that lacks both parts names them
    // in one message.
    EXPECT_EQ(log.texts(eng::LogLevel::Error), std::vector<std::string>{c.message});
    BlendShape* s = falling(Vec3(0, 3, 0));
    fallThrough(*s);
    // A working gate of factor 3 would leave three shapes here.
    EXPECT_EQ(player->activeShapesCount(), 1);
    // An inert gate does not even record the shape that passed through it.
    EXPECT_TRUE(g->processed.empty());
    // The group has to be empty again for the next case, which also expects exactly one shape.
    world_->destroyNow(&s->object());
    world_->destroyNow(&g->object());
  }
}

TEST_F(MultiplierGateTest, GateTemplateDoublesAndFlashesItsOwnMaterial) {
  eng::SceneObject* root = world_->assets().templateRoot("MultiplierGate");
  ASSERT_NE(root, nullptr);
  // Opened after the template has loaded, so the check below covers only what making the copy
  // logs.
  eng::LogCapture log;
  // The quaternion takes w first, so this is no rotation.
  MultiplierGate* g = world_->clone(*root, Vec3(0), eng::Quat(1, 0, 0, 0))->get<MultiplierGate>();
  ASSERT_NE(g, nullptr);
  EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty());
  EXPECT_EQ(g->text->text, "x2");
  ASSERT_TRUE(g->blinkRenderer);
  // Without a copy of its own, one gate's flash would light up everything that shares the
  // template's material.
  EXPECT_TRUE(g->blinkRenderer->ownsMaterial());
  BlendShape* s = falling(Vec3(0, 3, 0));
  fallThrough(*s);
  EXPECT_EQ(player->activeShapesCount(), 2);
}

}  // namespace
}  // namespace gameplay_test
