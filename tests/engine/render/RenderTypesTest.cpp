/*
 * Checks that JSON assets and scene text turn into the right render objects, and that bad input is
 * reported with the path of its file. writeAsset() puts a file in the test's own content folder
 * and rescans, and the later get() by name loads it and logs any complaint. Failure tests
 * therefore start their LogCapture between the two. A mesh without a usable shape gives null,
 * while a material or cube map still loads without the bad value.
 */
#include "engine/render/RenderTypes.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CubeMap.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using eng::Color;

class RenderLoaders : public test::RenderFixture {};

TEST_F(RenderLoaders, MeshByShape) {
  writeAsset("Ball", R"({"type": "Mesh", "shape": "ballToDisc"})");
  auto m = world_->assets().get<eng::Mesh>("Ball");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->assetName(), "Ball");
  // A morph mesh carries a blend shape named after the shape itself, at index 0.
  EXPECT_EQ(m->blendShapeIndex("ballToDisc"), 0);
}

TEST_F(RenderLoaders, BadMeshesAreReportedWithTheirFile) {
  struct Case {
    const char* name;
    const char* json;
    const char* message;
  };
  // Messages are matched as substrings, so the first may stop partway through the list of shapes.
  // A missing shape and one of the wrong type get the same complaint, while an unknown name gets
  // its own.
  const Case cases[] = {
      {"NoShape", R"({"type": "Mesh"})", "mesh 'NoShape' needs a \"shape\" (one of ballToDisc, ballToStar, cubeToStar"},
      {"NumberShape", R"({"type": "Mesh", "shape": 3})", "mesh 'NumberShape' needs a \"shape\""},
      {"Teapot", R"({"type": "Mesh", "shape": "teapot"})", "mesh 'Teapot': unknown shape 'teapot'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeAsset(c.name, c.json);
    // A new capture for each case keeps an earlier message from satisfying a later check.
    eng::LogCapture log;
    EXPECT_FALSE(world_->assets().get<eng::Mesh>(c.name));
    // The log may be empty when this fails, so the first text is read only if there is one.
    EXPECT_TRUE(log.contains(assetFile(c.name) + ": " + c.message)) << (log.texts().empty() ? "" : log.texts()[0]);
  }
}

TEST_F(RenderLoaders, Material) {
  writeAsset("Orange", R"({"type": "Material", "shader": "lit", "colors": {"_Color": "#ff8800", "_Tint": [0.5, 0.5, 0.5, 0.25]},
                          "floats": {"_Glossiness": 0.75}})");
  auto m = world_->assets().get<eng::Material>("Orange");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->shader, "lit");
  // Hex 88 is 136, hence green 136/255, and six digits leave alpha at 1. The array form below
  // gives its alpha as a fourth number.
  EXPECT_EQ(m->color("_Color"), Color(1, 136 / 255.0f, 0, 1));
  EXPECT_EQ(m->color("_Tint"), Color(0.5f, 0.5f, 0.5f, 0.25f));
  EXPECT_EQ(m->floatValue("_Glossiness"), 0.75f);
}

TEST_F(RenderLoaders, BadMaterialPropertiesAreReportedAndSkipped) {
  // One bad entry of each kind sits beside a good colour, to show that one failure does not stop
  // the rest from loading.
  writeAsset("Bad", R"({"type": "Material", "colors": {"_Color": "#ff88zz", "_Good": "#00ff00"},
                        "floats": {"_Glossiness": "shiny"}, "textures": {"_MainTex": "nowhere"}, "colour": 1})");
  eng::LogCapture log;
  auto m = world_->assets().get<eng::Material>("Bad");
  ASSERT_TRUE(m);
  // Complaints about a property continue this prefix with a comma and the property's name, while
  // an unknown key follows it directly after a colon.
  const std::string where = assetFile("Bad") + ": material 'Bad'";
  EXPECT_TRUE(log.contains(where + ", colour '_Color': \"#ff88zz\" is not a colour"));
  EXPECT_TRUE(log.contains(where + ", float '_Glossiness': expected a number, found string"));
  EXPECT_TRUE(log.contains(where + ", texture '_MainTex': no texture named 'nowhere'"));
  EXPECT_TRUE(log.contains(where + ": unknown key 'colour'"));
  // A skipped colour is left absent, not stored with a substitute value.
  EXPECT_FALSE(m->hasColor("_Color"));
  EXPECT_EQ(m->color("_Good"), Color(0, 1, 0, 1));
  EXPECT_FALSE(m->texture("_MainTex"));
}

TEST_F(RenderLoaders, CubeMapSize) {
  writeAsset("SkyCube", R"({"type": "CubeMap", "size": 64})");
  writeAsset("HugeCube", R"({"type": "CubeMap", "size": 100000})");
  EXPECT_EQ(world_->assets().get<eng::CubeMap>("SkyCube")->size, 64);
  eng::LogCapture log;
  auto huge = world_->assets().get<eng::CubeMap>("HugeCube");
  ASSERT_TRUE(huge);
  // The rejected size is replaced by 128 and not kept or used to refuse the asset.
  EXPECT_EQ(huge->size, 128);
  EXPECT_TRUE(log.contains(assetFile("HugeCube") + ": cube map 'HugeCube': \"size\" must be a whole number"));
}

// The reflection tables let scenes author every render component, and clones copy the values.
TEST_F(RenderLoaders, ScenesAuthorRenderComponents) {
  // Both assets must exist before the scene is loaded, because its components refer to them by
  // name.
  writeAsset("Ball", R"({"type": "Mesh", "shape": "ballToDisc"})");
  writeAsset("Red", R"({"type": "Material", "colors": {"_Color": "#ff0000"}})");
  eng::LogCapture log;
  eng::Scene* s = world_->loadSceneFromText(R"({"objects": [
      {"name": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 50, "cullingMask": 5, "clearColor": "#102030"}]},
      {"name": "Shape", "components": [{"type": "SkinnedMeshRenderer", "mesh": "Ball", "material": "Red", "blendShapeWeights": [25]}]},
      {"name": "Rock", "components": [{"type": "MeshRenderer", "mesh": "Ball", "material": "Red", "enabled": false}]},
      {"name": "Rope", "components": [{"type": "LineRenderer", "points": [[0, 0, 0], [0, -1, 0]], "width": 0.2, "useWorldSpace": false}]},
      {"name": "Fx", "components": [{"type": "ParticleEffect", "count": 3, "lifetime": 2, "playOnCreate": false, "destroyWhenDone": true}]}
  ]})",
                                            "Authored");
  ASSERT_TRUE(s);
  // The streamed text is evaluated only on failure, so an empty log is not indexed when the check
  // passes.
  EXPECT_TRUE(log.texts(eng::LogLevel::Warning).empty()) << log.texts()[0];
  // Gives null for an unknown name. The callers dereference the result directly, so the names must
  // match the scene text above.
  auto find = [&](const char* name) {
    for (auto* o : s->allObjects())
      if (o->name() == name) return o;
    return static_cast<eng::SceneObject*>(nullptr);
  };
  auto* cam = find("MainCamera")->get<eng::Camera>();
  EXPECT_EQ(cam->fieldOfView, 50);
  // The mask 5 has bits 0 and 2 set, so it admits layers 0 and 2.
  EXPECT_EQ(cam->cullingMask, 5);
  EXPECT_EQ(cam->clearColor.toHex(), "#102030");
  auto* skinned = find("Shape")->get<eng::SkinnedMeshRenderer>();
  // Equal pointers: a mesh named in a scene is the same shared object the asset store hands out.
  EXPECT_EQ(skinned->mesh, world_->assets().get<eng::Mesh>("Ball"));
  EXPECT_EQ(skinned->material->color("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(skinned->blendShapeWeight(0), 25);
  EXPECT_FALSE(find("Rock")->get<eng::MeshRenderer>()->enabled());
  auto* line = find("Rope")->get<eng::LineRenderer>();
  EXPECT_EQ(line->pointCount(), 2);
  EXPECT_FALSE(line->useWorldSpace);
  auto* fx = find("Fx")->get<eng::ParticleEffect>();
  EXPECT_EQ(fx->count, 3);
  EXPECT_FALSE(fx->isPlaying());

  // A clone shares the mesh and material with its source, while the weights are compared by value.
  auto* copy = world_->clone(*find("Shape"))->get<eng::SkinnedMeshRenderer>();
  EXPECT_EQ(copy->mesh, skinned->mesh);
  EXPECT_EQ(copy->material, skinned->material);
  EXPECT_EQ(copy->blendShapeWeights, skinned->blendShapeWeights);
  auto* fxCopy = world_->clone(*find("Fx"))->get<eng::ParticleEffect>();
  EXPECT_TRUE(fxCopy->destroyWhenDone);
  // The lifetime is checked only here, so this covers both reading it from the scene and copying
  // it to the clone.
  EXPECT_EQ(fxCopy->lifetime, 2);
}

}  // namespace
