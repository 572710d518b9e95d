// The scenery's own content files, read from the real content folder.
#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/CubeMap.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"
#include "game/scenery/DamagePopup.h"
#include "game/scenery/GrassRenderer.h"
#include "game/scenery/SceneryFixture.h"
#include "game/scenery/SkySetter.h"

namespace scenery_test {
namespace {

class SceneryContentTest : public SceneryTest {
 protected:
  // Clones the named template into the world. A missing template records a failure without
  // stopping the test and gives null, so callers must assert on the result before they use it.
  eng::SceneObject* instance(const char* name) {
    eng::SceneObject* root = world_->assets().templateRoot(name);
    EXPECT_NE(root, nullptr) << name;
    return root ? world_->clone(*root) : nullptr;
  }
  // Turns each captured warning into a failure of its own, so the test report shows the messages
  // themselves.
  void expectNoComplaints() {
    for (const std::string& line : log.texts(eng::LogLevel::Warning)) ADD_FAILURE() << line;
  }
};

TEST_F(SceneryContentTest, TheSkySetterOfTheBootSceneBakesTheGradientSky) {
  ASSERT_NE(world_->loadSceneFromText(R"({"objects": [
      {"name": "Sky", "components": [{"type": "SkySetter", "SkyCacheMat": "SkyGradient", "SkyCacheCube": "SkyCube",
        "Ambient": [0.62, 0.66, 0.78, 1], "Top": "#4F8FDB", "Bottom": "#D8ECFF"}]}]})",
                                      "Boot", "scenes/Boot.json"),
            nullptr);
  frames(1);
  expectNoComplaints();
  // The setter got both assets by name; looking them up again must give the same objects, because
  // the scene's settings are compared with them by pointer.
  auto sky = world_->assets().get<eng::Material>("SkyGradient");
  auto cube = world_->assets().get<eng::CubeMap>("SkyCube");
  ASSERT_TRUE(sky && cube);
  EXPECT_EQ(sky->shader, "sky");
  EXPECT_EQ(world_->activeScene()->renderSettings().skyMaterial, sky);
  EXPECT_EQ(world_->activeScene()->renderSettings().reflectionCube, cube);
  EXPECT_EQ(cube->renderCount(), 1u);
}

TEST_F(SceneryContentTest, TheGrassFieldFillsOneDrawOfBladesAndOneOfFlowers) {
  eng::SceneObject* field = instance("GrassField");
  ASSERT_NE(field, nullptr);
  frames(1);
  expectNoComplaints();
  auto renderers = field->getAllInChildren<GrassRenderer>();
  ASSERT_EQ(renderers.size(), 2u);
  // The order counts: the renderer with 1000 blades must come before the one with 40 flowers among
  // the template's children.
  EXPECT_EQ(renderers[0]->matrices.size(), 1000u);
  EXPECT_EQ(renderers[1]->matrices.size(), 40u);
  EXPECT_TRUE(renderers[0]->Mesh && renderers[0]->Material && renderers[1]->Mesh && renderers[1]->Material);
}

TEST_F(SceneryContentTest, PopupTemplatesShowTheirTextAndGoAway) {
  eng::SceneObject* plain = instance("Popup");
  eng::SceneObject* damage = instance("DamagePopup");
  ASSERT_TRUE(plain && damage);
  plain->get<Popup>()->SetText("Nice!");
  damage->get<DamagePopup>()->Show(-5, false, false);
  EXPECT_EQ(plain->getInChildren<eng::Text>()->text, "Nice!");
  EXPECT_EQ(damage->getInChildren<eng::Text>()->text, "-5");
  // The plain pointers may not be followed once the popups are destroyed. These references turn
  // false instead, which is what the last checks read.
  eng::Ref<eng::SceneObject> a(plain), b(damage);
  // At 60 frames a second, 2.6 s comes to 156 frames, by which time both popups must have removed
  // themselves.
  frames(static_cast<int>(2.6 * 60));
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  expectNoComplaints();
}

}  // namespace
}  // namespace scenery_test
