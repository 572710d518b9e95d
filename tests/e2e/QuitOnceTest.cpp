// A game told to stop (the window's close button, or SIGTERM, which the window's event queue turns
// into the same quit, or which a run without a window hears itself) ends one analytics session, as
// the bot's run does at its end.
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Files.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) { return eng::Files::readText(p).value_or(""); }

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(QuitOnceTest, AGameToldToStopEndsOneSession) {
  struct Case {
    const char* name;
    std::string args;
  };
  const fs::path data = fs::temp_directory_path() / ("morphfall-quit-" + std::to_string(::getpid()));
  const std::vector<Case> cases = {
      // An off-screen window: its event queue turns the SIGTERM into the window's quit.
      {"a window", "--headless --screenshot '" + (data / "shot.png").string() + "'"},
      // No window at all: the run stops itself at the next frame.
      {"headless", "--headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(data);
    fs::create_directories(data);
    // No end of its own, stopped by timeout's SIGTERM at the start menu.
    test::ProgramRun r = test::runProgram(c.args + " --frames 100000000 --data-dir '" + data.string() + "'", 3);
    const std::string events = readAll(data / "analytics-events.jsonl");
    ASSERT_EQ(count(events, "\"Session:0:Started\""), 1) << r.out << events;
    EXPECT_EQ(count(events, ":Played\""), 1) << "one quit, one session ended:\n" << events;
    const std::string model = readAll(data / "AnalyticsModel.save");
    EXPECT_NE(model.find("\"NumSessions\":1"), std::string::npos) << model;
  }
  fs::remove_all(data);
}

}  // namespace
