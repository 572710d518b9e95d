// The analytics client is one per process and keeps the first folder it is given, while each
// in-process run here gets a data folder of its own that goes with its test. Left alone, the
// client would go on writing into the first test's removed folder and, at the program's end,
// rightly report every event since as lost. The test program gives it one folder for its whole
// run instead, written out before it is removed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "sdk/analytics/AnalyticsClient.h"

namespace {

class SharedAnalyticsFolder : public ::testing::Environment {
 public:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("morphfall-e2e-analytics-" + std::to_string(::getpid()));
    ASSERT_TRUE(analyticsservice::AnalyticsClient::instance().initialize(folder_));
  }
  void TearDown() override {
    EXPECT_TRUE(analyticsservice::AnalyticsClient::instance().flush());
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

 private:
  std::filesystem::path folder_;
};

[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new SharedAnalyticsFolder);

}  // namespace
