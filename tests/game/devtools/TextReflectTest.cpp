/*
 * Checks the component that puts a property of a named object in place of a tag in a label, and
 * the path lookup behind it. The label tests build a small scene from JSON, run one frame so that
 * the component starts, and read the Text. The path tests call GetDeepPropertyValue on a typed
 * view directly: each dot goes one declared member deeper, and a path that does not fit throws.
 */
#include "game/devtools/TextReflect.h"

#include <gtest/gtest.h>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Type.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/flow/GameModel.h"
#include "game/flow/HyperLoader.h"
#include "support/EngineFixture.h"

namespace {

struct Aim : eng::Component {
  ENG_REFLECTED() {
    static const eng::TypeInfo& t =
        eng::describe<Aim>("TextReflectAim").base<eng::Component>().field<&Aim::offset>().field<&Aim::tint>().done();
    return t;
  }
  eng::Vec3 offset{1, 2.5f, 3};
  eng::Color tint{1, 0.5f, 0, 1};
};

class TextReflectTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The scene text names its components by type, so the types are registered before any scene is
    // loaded.
    registerGameTypes();
    model = std::make_shared<GameModel>();
    model->Level = 11;
    world_->assets().put("GameModel", model);
  }
  // The object argument is pasted in as raw JSON and brings its own quotes. The text and the
  // property go between quotes unescaped, so they must not contain any.
  eng::Text* label(const std::string& text, const std::string& property, const std::string& object = "\"GameModel\"") {
    std::string scene = R"({"objects":[{"name":"Loader","id":"loader","components":[{"type":"HyperLoader"}]},
      {"name":"Label","components":[{"type":"RectTransform"},{"type":"Text","text":")" +
                        text + R"("},
      {"type":"TextReflect","Tag":"{level}","Object":)" +
                        object + R"(,"Property":")" + property + R"("}]}]})";
    world_->loadSceneFromText(scene, "Labels");
    frames(1);
    for (eng::Text* t : world_->findAll<eng::Text>())
      if (t->object().name() == "Label") return t;
    return nullptr;
  }
  std::shared_ptr<GameModel> model;
};

TEST_F(TextReflectTest, FillsThePlaceholderOnceAtStart) {
  eng::Text* t = label("Level {level} of {level}", "Level");
  EXPECT_EQ(t->text, "Level 11 of 11");
  // The tag was replaced at start, so the label no longer holds anything to fill and stays at 11.
  model->Level = 12;
  frames(1);
  EXPECT_EQ(t->text, "Level 11 of 11");
}

TEST_F(TextReflectTest, PathsWalkDeclaredTypes) {
  auto* loader = world_->createObject("L")->add<HyperLoader>();
  loader->Levels.push_back(SceneWrapper{"Meadow", 2, true});
  eng::Value v = TextReflect::GetDeepPropertyValue(loader->type().view(loader), "InProcess");
  EXPECT_EQ(v, eng::Value(false));
  // DisplayLevel is one more than Level: 11 is shown as 12.
  EXPECT_EQ(eng::toText(TextReflect::GetDeepPropertyValue(model->type().view(model.get()), "DisplayLevel")), "12");
  // A wrong name, an empty step at the end, the front or the middle, and a step into a plain
  // integer.
  for (const char* bad : {"Levle", "Level.", ".Level", "Level..x", "Level.Foo"}) {
    EXPECT_THROW(TextReflect::GetDeepPropertyValue(model->type().view(model.get()), bad), std::invalid_argument) << bad;
    try {
      TextReflect::GetDeepPropertyValue(model->type().view(model.get()), bad);
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Properties path is not correct");
    }
  }
}

// Vectors and colours are values with members of their own: "offset.y" reads the y of offset.
TEST_F(TextReflectTest, PathsReachTheMembersOfVectorsAndColours) {
  auto* aim = world_->createObject("Aim")->add<Aim>();
  const eng::ObjectView start = aim->type().view(aim);
  EXPECT_EQ(TextReflect::GetDeepPropertyValue(start, "offset.y"), eng::Value(2.5f));
  EXPECT_EQ(TextReflect::GetDeepPropertyValue(start, "tint.g"), eng::Value(0.5f));
  // A vector has no w and no colour names, a colour has no x, and a float has no members to step
  // into.
  for (const char* bad : {"offset.w", "offset.r", "tint.x", "offset.y.x"})
    EXPECT_THROW(TextReflect::GetDeepPropertyValue(start, bad), std::invalid_argument) << bad;
}

TEST_F(TextReflectTest, AMisspeltPathLeavesTheLabelAndSaysWhy) {
  eng::LogCapture log;
  eng::Text* t = label("Level {level}", "Levle");
  EXPECT_EQ(t->text, "Level {level}");
  EXPECT_TRUE(log.contains("Properties path is not correct"));
}

TEST_F(TextReflectTest, ANoneValueLeavesTheLabelAndAStepThroughNoneFails) {
  struct Holder : eng::Component {
    ENG_REFLECTED() {
      static const eng::TypeInfo& ty =
          eng::describe<Holder>("TextReflectTestHolder").base<eng::Component>().field<&Holder::model>().done();
      return ty;
    }
    std::shared_ptr<GameModel> model;
  };
  auto* h = world_->createObject("H")->add<Holder>();
  // A path may end on an empty pointer. Going on through it throws runtime_error, not
  // invalid_argument, because the path is right and only the object is absent.
  EXPECT_TRUE(eng::isNone(TextReflect::GetDeepPropertyValue(h->type().view(h), "model")));
  EXPECT_THROW(TextReflect::GetDeepPropertyValue(h->type().view(h), "model.Level"), std::runtime_error);
  h->model = model;
  EXPECT_EQ(TextReflect::GetDeepPropertyValue(h->type().view(h), "model.Level"), eng::Value(int32_t{11}));
}

}  // namespace
