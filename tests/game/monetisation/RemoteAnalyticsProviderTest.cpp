/*
 * Sends events through the provider into a client that writes an event file, then flushes, reads
 * the file back and compares the records. The fixture gives its own client to the provider before
 * a test calls Initialize, so both ends can be inspected. One test covers how enum values, amounts
 * and times arrive in the file; the other two cover a damaged event file and a data folder that
 * cannot be used.
 */
#include "game/monetisation/RemoteAnalyticsProvider.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/LocalClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "sdk/analytics/AnalyticsClient.h"
#include "sdk/analytics/EventFileReader.h"
#include "support/EngineFixture.h"

namespace {
namespace as = analyticsservice;

class RemoteAnalyticsProviderTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    provider = world_->createObject("Analytics")->add<RemoteAnalyticsProvider>();
    provider->useClient(client);
  }
  std::filesystem::path eventFile() const { return dataDir() / as::AnalyticsClient::FileName; }
  std::vector<as::AnalyticsRecord> written() {
    // Events may still be queued in memory, so the flush has to come before the read. A failed
    // flush is only an EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(client.flush());
    return as::EventFileReader::read(eventFile()).records;
  }

  // Declared before the client, so it is constructed first and destroyed last.
  eng::ManualClock clock;
  as::AnalyticsClient client;
  RemoteAnalyticsProvider* provider = nullptr;
};

TEST_F(RemoteAnalyticsProviderTest, MapsEveryEventOntoTheService) {
  provider->Initialize();
  ASSERT_TRUE(client.isInitialized());
  provider->ProgressionEvent(ProgressionStatus::Start, "Level 1");
  provider->ProgressionEvent(ProgressionStatus::Complete, "Level 1");
  provider->ProgressionEvent(ProgressionStatus::Fail, "Level 2");
  // 7 is not one of the statuses used above; the event must still arrive, with status Undefined
  // and its name intact.
  provider->ProgressionEvent(static_cast<ProgressionStatus>(7), "Level 3");
  provider->DesignEvent("GameLaunched");
  // The gap between the two design events shows that a record is stamped when the event is sent,
  // not when the file is flushed.
  clock.advanceSeconds(2);
  provider->DesignEvent("Levels:3:Completed", 12.5f);
  provider->ResourceEvent(ResourceFlowType::Source, 7, "Coins", "Reward", "Victory");
  // A flow value other than Source is expected to arrive as Sink, not to be dropped.
  provider->ResourceEvent(static_cast<ResourceFlowType>(5), 3, "Coins", "Rope", "random");

  auto r = written();
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[0].status, as::ProgressionStatus::Start);
  EXPECT_EQ(r[1].status, as::ProgressionStatus::Complete);
  EXPECT_EQ(r[2].status, as::ProgressionStatus::Fail);
  EXPECT_EQ(r[3].status, as::ProgressionStatus::Undefined);
  EXPECT_EQ(r[3].name, "Level 3");
  EXPECT_EQ(r[4].kind, as::RecordKind::Design);
  EXPECT_EQ(r[4].name, "GameLaunched");
  // An event sent without a value must be told apart from one sent with 0.
  EXPECT_FALSE(r[4].value.has_value());
  // 12.5 has an exact binary form, so it survives the way from float through the file and can be
  // compared for equality.
  EXPECT_EQ(r[5].value, 12.5);
  // Stamped by the game's local clock, so the file and the hub agree on time.
  EXPECT_EQ(r[4].ticks, clock.ticks() - 2 * eng::LocalClock::TicksPerSecond);
  EXPECT_EQ(r[5].ticks, clock.ticks());
  EXPECT_EQ(r[6].flow, as::FlowType::Source);
  EXPECT_EQ(r[6].amount, 7.0);
  EXPECT_EQ(r[6].currency, "Coins");
  EXPECT_EQ(r[6].itemType, "Reward");
  EXPECT_EQ(r[6].itemId, "Victory");
  EXPECT_EQ(r[7].flow, as::FlowType::Sink);
}

TEST_F(RemoteAnalyticsProviderTest, DamagedEventFileIsSetAsideNamedAndTheGameGoesOn) {
  { std::ofstream(eventFile()) << "{\"seq\":1,\"ticks\":5,\"kind\":\"design\",\"name\":\"A\",\"value\":null}\nnot an event\n"; }
  // The capture must exist before Initialize, which is where the damaged line is found and
  // reported.
  eng::LogCapture log;
  provider->Initialize();
  ASSERT_TRUE(client.isInitialized());
  auto warnings = log.texts(eng::LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(eventFile().string()), std::string::npos) << warnings[0];
  EXPECT_TRUE(std::filesystem::exists(eventFile().string() + ".bad"));

  provider->DesignEvent("Session:0:Started", 0.0f);
  auto r = written();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].name, "A") << "the good event before the damaged line stays";
  EXPECT_EQ(r[1].name, "Session:0:Started");
  // Only the damaged line moves to the .bad file; the good one stays behind and new events are
  // added after it.
  EXPECT_EQ(eng::Files::readText(eventFile().string() + ".bad").value_or(""), "not an event\n");
}

TEST_F(RemoteAnalyticsProviderTest, UnusableFolderIsReportedAndEventsWaitInMemory) {
  // With a plain file in the folder's place, no event file can be created below that path.
  std::filesystem::remove_all(dataDir());
  { std::ofstream(dataDir()) << "a file where the folder should be"; }
  eng::LogCapture log;
  {
    // A client of its own scope, so that its destruction, which logs the second error, happens
    // while the log is still being captured.
    as::AnalyticsClient local;
    provider->useClient(local);
    provider->Initialize();
    EXPECT_FALSE(local.isInitialized());
    ASSERT_EQ(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(dataDir().string()));
    provider->DesignEvent("GameLaunched");
    EXPECT_EQ(local.queuedCount(), 1u);
  }
  // What waited in memory is gone with the client, and the log says so.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
  EXPECT_TRUE(log.contains("1 analytics events were never written"));
  // Frees the path again before the fixture's teardown runs.
  std::filesystem::remove(dataDir());
}

}  // namespace
