// Renders every shipped level and the shop through the real program with SDL's off-screen GL
// driver and fails on a blank or single-colour picture.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

// Takes the length of "Levels" from the first HyperLoader component found in the boot scene. An
// unreadable file, bad JSON or a scene without that component gives 0, which the test below turns
// into a failure instead of passing with no levels drawn.
int shippedLevelCount() {
  auto text = eng::Files::readText(fs::path(MORPHFALL_CONTENT_DIR) / "scenes/boot/core.json");
  if (!text) return 0;
  auto json = eng::Json::parse(*text);
  if (!json) return 0;
  const eng::Json& objects = json->get("objects");
  for (size_t i = 0; i < objects.size(); ++i) {
    const eng::Json& comps = objects.at(i).get("components");
    for (size_t k = 0; k < comps.size(); ++k)
      if (comps.at(k).get("type").asString() == "HyperLoader") return static_cast<int>(comps.at(k).get("Levels").size());
  }
  return 0;
}

/// Distinct colours after dropping the low bits, so noise in the rasteriser does not count.
size_t colourCount(const eng::Texture& t) {
  std::set<uint32_t> colours;
  const auto& p = t.pixels();
  // Steps 28 bytes, so one RGBA pixel in seven is sampled. Each channel keeps its top five bits:
  // (255, 128, 8) becomes 31, 16, 1 and packs to 32257. Alpha is ignored.
  for (size_t i = 0; i + 3 < p.size(); i += 4 * 7)
    colours.insert((uint32_t(p[i] >> 3) << 10) | (uint32_t(p[i + 1] >> 3) << 5) | uint32_t(p[i + 2] >> 3));
  return colours.size();
}

struct Shot {
  std::string name;
  std::string screen;
  int level;
  fs::path dir;
  // Stays -1 unless the command ran and exited normally.
  int exitCode = -1;
};

TEST(ScreenshotSmokeTest, EveryLevelAndTheShopDrawAPicture) {
  int levels = shippedLevelCount();
  ASSERT_GT(levels, 0) << "the boot scene lists no levels";
  std::vector<Shot> shots;
  fs::path root = fs::temp_directory_path() / ("morphfall-shots-" + std::to_string(::getpid()));
  // Level indexes start at 0 while the printed names start at 1, so index 0 is reported as "level
  // 1".
  for (int l = 0; l < levels; ++l)
    shots.push_back({"level " + std::to_string(l + 1), "level", l, root / ("level" + std::to_string(l))});
  shots.push_back({"shop", "shop", 0, root / "shop"});
  // Two at a time: the software rasteriser is the cost, and CI may have two cores.
  for (size_t first = 0; first < shots.size(); first += 2) {
    std::vector<std::thread> running;
    for (size_t i = first; i < std::min(first + 2, shots.size()); ++i) {
      // The reference is bound when the lambda is made, so the later ++i does not affect it. It
      // stays valid because shots no longer grows, and each thread writes its own element.
      running.emplace_back([&shot = shots[i]] {
        fs::create_directories(shot.dir);
        // Index 0 gets no save file and starts from an empty folder. The temporary stream closes
        // at the end of the statement, so the save is complete before the program starts.
        if (shot.level) std::ofstream(shot.dir / "GameModel.save") << "{\"Level\":" << shot.level << "}";
        std::string cmd = std::string(MORPHFALL_BIN_DIR) + "/morphfall --headless --frames 150 --screen " + shot.screen +
                          " --screenshot " + (shot.dir / "shot.png").string() + " --data-dir " + shot.dir.string() +
                          " >/dev/null 2>&1";
        int status = std::system(cmd.c_str());
        shot.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      });
    }
    // Both threads must finish before the next pair starts and before exitCode is read below.
    for (auto& t : running) t.join();
  }
  for (const Shot& shot : shots) {
    EXPECT_EQ(shot.exitCode, 0) << shot.name;
    eng::Texture picture;
    std::string error;
    ASSERT_TRUE(picture.loadFile(shot.dir / "shot.png", &error)) << shot.name << ": " << error;
    EXPECT_EQ(picture.width(), 540) << shot.name;
    EXPECT_GT(colourCount(picture), 40u) << shot.name << ": the picture is blank or nearly one colour";
  }
  fs::remove_all(root);
}

}  // namespace
