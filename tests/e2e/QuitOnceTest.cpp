// A windowed game told to stop (the window's close button, or SIGTERM, which the window's event
// queue turns into the same quit) ends one analytics session, as the bot's headless run does.
#include "ProgramRun.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Files.h"

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) { return eng::Files::readText(p).value_or(""); }

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(QuitOnceTest, ClosingTheWindowEndsOneSession) {
  const fs::path data = fs::temp_directory_path() / ("morphfall-quit-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  // An off-screen window with no end of its own, stopped by timeout's SIGTERM at the start menu.
  test::ProgramRun r = test::runProgram(
      "--headless --screenshot '" + (data / "shot.png").string() + "' --frames 100000000 --data-dir '" + data.string() + "'", 3);
  const std::string events = readAll(data / "analytics-events.jsonl");
  ASSERT_EQ(count(events, "\"Session:0:Started\""), 1) << r.out << events;
  EXPECT_EQ(count(events, ":Played\""), 1) << "one quit, one session ended:\n" << events;
  const std::string model = readAll(data / "AnalyticsModel.save");
  EXPECT_NE(model.find("\"NumSessions\":1"), std::string::npos) << model;
  fs::remove_all(data);
}

}  // namespace
