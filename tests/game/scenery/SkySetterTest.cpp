/*
 * Checks that a sky setter colours its sky material, gives the active scene that sky, a reflection
 * cube and an ambient colour, and then renders the cube. A recording backend takes the place of
 * the null one, so a bake leaves its camera, sky and target behind for the test to read. The
 * setter first acts when a frame runs and later whenever another scene becomes active, so tests
 * run a frame before they switch scenes. The final test checks the duration text alone, without a
 * world.
 */
#include "game/scenery/SkySetter.h"

#include <regex>

#include "engine/core/Scene.h"
#include "engine/render/CubeMap.h"
#include "engine/render/Material.h"
#include "game/scenery/BootFixture.h"

namespace scenery_test {
namespace {

/// Records how each cube render was asked for: the camera and the sky the scene had by then.
class CubeSpy : public eng::NullRenderBackend {
 public:
  struct Render {
    eng::CameraView camera;
    std::shared_ptr<eng::Asset> sky;
    eng::CubeMap* cube;
  };
  bool renderCubeMap(const eng::CameraView& camera, const eng::RenderSettings& settings, eng::CubeMap& cube) override {
    // The camera and the sky pointer are stored as they are at the time of the call, so later
    // changes to the scene's settings cannot hide a wrong order. The cube is kept as a bare
    // address, for comparison.
    renders.push_back({camera, settings.skyMaterial, &cube});
    return NullRenderBackend::renderCubeMap(camera, settings, cube);
  }
  std::vector<Render> renders;
};

class SkySetterTest : public SceneryTest {
 protected:
  void SetUp() override {
    SceneryTest::SetUp();
    // This must follow the base SetUp, which installs a backend of its own. The render system owns
    // the spy and this pointer merely borrows it; from here on use spy, since the inherited
    // backend pointer still names the one replaced.
    spy = static_cast<CubeSpy*>(&eng::RenderSystem::of(*world_).setBackend(std::make_unique<CubeSpy>()));
    sky = std::make_shared<eng::Material>("sky");
    cube = std::make_shared<eng::CubeMap>();
  }
  SkySetter* setter() {
    return make<SkySetter>("Sky", [&](SkySetter& s) {
      s.SkyCacheMat = sky;
      s.SkyCacheCube = cube;
      // Red 1.5 and green 1.2 lie above 1, so expectApplied also shows that the ambient colour
      // reaches the scene without being clamped.
      s.Ambient = eng::Color(1.5f, 1.2f, 1, 1);
      s.Top = eng::Color(0, 0, 1, 1);
      s.Bottom = eng::Color(1, 1, 0, 1);
    });
  }
  // Picks out the log lines that report a bake time. They count how often the setter applied
  // itself, which can differ from the number of cube renders: without a cube there is still one
  // line.
  std::vector<std::string> bakeLines() const {
    std::vector<std::string> out;
    for (const std::string& t : log.texts())
      if (t.starts_with("Bake time")) out.push_back(t);
    return out;
  }
  void expectApplied(eng::Scene& scene) {
    const eng::RenderSettings& s = scene.renderSettings();
    EXPECT_EQ(s.skyMaterial, sky);
    EXPECT_EQ(s.reflectionCube, cube);
    EXPECT_EQ(s.ambient, eng::Color(1.5f, 1.2f, 1, 1));
  }
  // Looks through the scenes of the world for a camera object that a bake failed to remove.
  bool cameraLeft() const {
    for (eng::Scene* s : world_->sceneList())
      for (eng::SceneObject* o : s->allObjects())
        if (o->name() == "CubemapCamera") return true;
    return false;
  }

  CubeSpy* spy = nullptr;
  std::shared_ptr<eng::Material> sky;
  std::shared_ptr<eng::CubeMap> cube;
};

TEST_F(SkySetterTest, BakesTheSkyIntoTheActiveSceneBeforeTheFirstFrame) {
  setter();
  // Creating and activating the setter renders nothing yet; the work waits for the first frame.
  EXPECT_TRUE(spy->renders.empty());
  frames(1);
  // Bottom goes to _Color1 and Top to _Color2. The two colours differ, so a swap would show.
  EXPECT_EQ(sky->color("_Color1", {}), eng::Color(1, 1, 0, 1));
  EXPECT_EQ(sky->color("_Color2", {}), eng::Color(0, 0, 1, 1));
  expectApplied(*scene());
  ASSERT_EQ(spy->renders.size(), 1u);
  const CubeSpy::Render& r = spy->renders[0];
  EXPECT_EQ(r.cube, cube.get());
  EXPECT_EQ(r.sky, sky) << "the cube is rendered after the sky is set";
  // An empty culling mask keeps scene objects out of the cube, and the camera sits unrotated at
  // the origin, so the cube holds the sky alone.
  EXPECT_EQ(r.camera.cullingMask, 0);
  EXPECT_EQ(r.camera.position, eng::Vec3(0));
  EXPECT_EQ(r.camera.rotation, eng::Quat(1, 0, 0, 0));
  EXPECT_EQ(cube->renderCount(), 1u);
  EXPECT_FALSE(cameraLeft());
  auto lines = bakeLines();
  ASSERT_EQ(lines.size(), 1u);
  // The duration differs from run to run, so just the shape of the text is checked, with its seven
  // decimals.
  EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(Bake time: \d\d:\d\d:\d\d\.\d{7})"))) << lines[0];
}

TEST_F(SkySetterTest, EveryNewActiveSceneGetsTheSkyUntilTheSetterIsGone) {
  SkySetter* s = setter();
  frames(1);
  eng::Scene* level = world_->createScene("Level");
  world_->setActiveScene(level);
  expectApplied(*level);
  EXPECT_EQ(spy->renders.size(), 2u);
  EXPECT_EQ(bakeLines().size(), 2u);
  // Going back to a scene that already has the sky bakes once more: nothing is remembered per
  // scene.
  world_->setActiveScene(scene());
  EXPECT_EQ(spy->renders.size(), 3u);

  world_->destroy(&s->object());
  // The frame lets the destruction take effect before the next scene becomes active. After it the
  // render count must stay at 3.
  frames(1);
  eng::Scene* later = world_->createScene("Later");
  world_->setActiveScene(later);
  EXPECT_EQ(later->renderSettings().skyMaterial, nullptr);
  EXPECT_EQ(spy->renders.size(), 3u);
}

TEST_F(SkySetterTest, MissingAssetsAreReportedAndTheRestStillApplies) {
  // No assets are given, so two messages are expected, while the ambient colour still reaches the
  // scene and one bake line is logged without a cube render.
  make<SkySetter>("Sky", [](SkySetter& s) { s.Ambient = eng::Color(0.2f, 0.3f, 0.4f, 1); });
  frames(1);
  EXPECT_TRUE(log.contains("SkySetter on 'Sky' has no SkyCacheMat"));
  EXPECT_TRUE(log.contains("SkySetter on 'Sky' has no SkyCacheCube"));
  EXPECT_EQ(scene()->renderSettings().ambient, eng::Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_TRUE(spy->renders.empty());
  EXPECT_EQ(bakeLines().size(), 1u);
}

using SkySetterLevelTest = BootTest;

TEST_F(SkySetterLevelTest, EachLevelTheLoaderMakesActiveGetsTheSky) {
  auto sky = std::make_shared<eng::Material>("sky");
  auto cube = std::make_shared<eng::CubeMap>();
  // Registering the assets by name lets the scene text refer to them while the test keeps the same
  // pointers to compare.
  world_->assets().put("TestSky", sky);
  world_->assets().put("TestCube", cube);
  // The text begins with a comma because boot adds it to a list of objects that already has
  // entries.
  boot(R"(, {"name": "Sky", "components": [{"type": "SkySetter", "SkyCacheMat": "TestSky", "SkyCacheCube": "TestCube",
             "Ambient": "#336699"}]})");
  eng::Scene* first = world_->activeScene();
  ASSERT_EQ(first->name(), "Level");
  EXPECT_EQ(first->renderSettings().skyMaterial, sky);
  EXPECT_EQ(first->renderSettings().reflectionCube, cube);
  // The count so far serves as a baseline, as this test does not depend on how many bakes the boot
  // itself needs.
  const uint64_t bakedBefore = cube->renderCount();
  controller->RestartLevel(false);
  // Loading has to be seen first. Waiting for StartMenu straight away could be satisfied by the
  // state from before the restart.
  runUntil(GameState::Loading, 2);
  runUntil(GameState::StartMenu);
  EXPECT_GT(cube->renderCount(), bakedBefore) << "baked again for the reloaded level";
  eng::Scene* second = world_->activeScene();
  ASSERT_EQ(second->name(), "Level");
  EXPECT_EQ(second->renderSettings().skyMaterial, sky);
  eng::Color ambient;
  // The expected colour goes through the engine's own parser, so the comparison can be exact
  // without rounding 0x33 / 255 by hand.
  ASSERT_TRUE(eng::Color::parseHex("#336699", ambient));
  EXPECT_EQ(second->renderSettings().ambient, ambient);
  for (const std::string& line : log.texts(eng::LogLevel::Warning)) ADD_FAILURE() << line;
}

TEST(SkySetterBakeTime, ShowsHoursMinutesSecondsAndSevenDigits) {
  using std::chrono::nanoseconds;
  EXPECT_EQ(SkySetter::BakeTimeText(nanoseconds(0)), "00:00:00.0000000");
  // The last digit stands for 100 ns and the rest is cut off: 1234567 / 100 gives 12345, padded to
  // seven digits.
  EXPECT_EQ(SkySetter::BakeTimeText(nanoseconds(1'234'567)), "00:00:00.0012345");
  // 3723.5 s is 3600 + 120 + 3.5, thus one hour, two minutes and 3.5 seconds.
  EXPECT_EQ(SkySetter::BakeTimeText(nanoseconds(3'723'500'000'000)), "01:02:03.5000000");
  // Rounding would carry this up to a full minute; cutting off keeps it at 59.9999999.
  EXPECT_EQ(SkySetter::BakeTimeText(nanoseconds(59'999'999'999)), "00:00:59.9999999");
}

}  // namespace
}  // namespace scenery_test
