/*
 * Exercises the game's core component through its static calls for sound, vibration and frame
 * rate. Sounds are read back from the audio backend's record of what was played, vibrations from
 * the world's haptics. Time moves by whole frames, and in the background test a headless platform
 * supplies both the frame lengths and the focus changes. Tests that expect a sound call bootCore
 * first, because the core plays through the audio source beside it.
 */
#include "game/core/HyperCore.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/core/GameCoreTypes.h"
#include "support/EngineFixture.h"

namespace {

class HyperCoreTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    test::EngineFixture::SetUp();
    // Must come before any scene text that names HyperCore as a component type.
    registerGameCoreTypes();
    click = clip("click");
    boom = clip("boom");
  }
  // The clips carry nothing but a name, which is what the played record is compared by.
  static std::shared_ptr<eng::AudioClip> clip(const std::string& name) {
    auto c = std::make_shared<eng::AudioClip>();
    c->setAssetName(name);
    return c;
  }
  /// The core as the boot scene has it: beside an audio source with the click clip.
  HyperCore& bootCore() {
    eng::SceneObject* o = world_->createObject("Core");
    o->add<eng::AudioSource>()->clip = click;
    return *o->add<HyperCore>();
  }
  std::vector<std::string> played() const {
    std::vector<std::string> out;
    // Tells overlapping one-shots from a restart of the source, so "boom once" and "click from the
    // start" show which way a sound was played.
    for (auto& p : eng::AudioSystem::of(*world_).backend().played()) out.push_back(p.clip + (p.oneShot ? " once" : " from the start"));
    return out;
  }
  std::shared_ptr<eng::AudioClip> click, boom;
};

TEST_F(HyperCoreTest, CreationAsksForTheFrameRateAndPreparesHaptics) {
  // The text sets only the frame rate; Debug is left out and must keep its default.
  world_->loadSceneFromText(R"({"objects": [{"name": "Core", "components": [{"type": "HyperCore", "TargetFrameRate": 30}]}]})",
                            "Boot");
  EXPECT_EQ(eng::Time::targetFrameRate(), 30);
  EXPECT_TRUE(world_->haptics().prepared());
  EXPECT_EQ(HyperCore::Instance().TargetFrameRate, 30);
  EXPECT_TRUE(HyperCore::Instance().Debug);
}

TEST_F(HyperCoreTest, VibratePlaysThePatternNumber) {
  HyperCore::Vibrate(HapticType::HeavyImpact);
  HyperCore::Vibrate(HapticType::Selection);
  HyperCore::Vibrate(HapticType::MediumImpact);
  // These are the numbers of the three patterns in the order played: heavy 6, selection 0, medium
  // 5.
  EXPECT_EQ(world_->haptics().played(), (std::vector<int>{6, 0, 5}));
}

TEST_F(HyperCoreTest, ClickRestartsTheSourceAndPlayOverlaps) {
  bootCore();
  HyperCore::Click();
  HyperCore::Play(boom, 0);
  // A negative delay counts as none: the sound is there without a frame having run.
  HyperCore::Play(boom, -1);
  HyperCore::Click();
  EXPECT_EQ(played(), (std::vector<std::string>{"click from the start", "boom once", "boom once", "click from the start"}));
}

TEST_F(HyperCoreTest, ADelayWaitsThatManySecondsOfGameTime) {
  bootCore();
  HyperCore::Play(boom, 0.5f);
  frames(29);  // 0.483 s
  EXPECT_TRUE(played().empty());
  // 31 frames make about 0.517 s, just past the delay.
  frames(2);
  EXPECT_EQ(played(), (std::vector<std::string>{"boom once"}));
  // Another second of frames shows that the delayed sound does not repeat.
  frames(60);
  EXPECT_EQ(played().size(), 1u);
}

TEST_F(HyperCoreTest, GameTimeStandsStillWhileTheGameIsInTheBackground) {
  bootCore();
  eng::HeadlessPlatform platform;
  // Events are pumped before the frame runs, so a focus change already applies to that same frame.
  auto frame = [&] {
    platform.pumpEvents(*world_);
    world_->runFrame(platform.nextFrameSeconds(), platform.realFrameSeconds());
  };
  frame();
  // A slowed game (an ad, a slow-motion moment) gets its own pace back, not the normal one.
  eng::Time::setTimeScale(0.5f);
  HyperCore::Play(boom, 1.0f);
  for (int i = 0; i < 60; ++i) frame();  // half a second of game time
  platform.setFocus(false);
  frame();
  // Read after the frame that noticed the lost focus, so it is the time at which the game stands
  // still.
  const double stoppedAt = eng::Time::gameTime();
  for (int i = 0; i < 600; ++i) frame();
  EXPECT_EQ(eng::Time::gameTime(), stoppedAt);
  EXPECT_TRUE(played().empty()) << "the delayed sound waits with the game";
  // A repeated loss must not store the paused pace over the remembered 0.5, which the check after
  // refocusing would reveal.
  platform.setFocus(false);  // no news: still paused
  frame();
  EXPECT_EQ(eng::Time::gameTime(), stoppedAt);

  platform.setFocus(true);
  frame();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
  EXPECT_GT(eng::Time::gameTime(), stoppedAt);
  // Half a second of the delay is left. With the frame above this makes 71 frames at half speed,
  // about 0.59 s, which is enough.
  for (int i = 0; i < 70; ++i) frame();
  EXPECT_EQ(played(), (std::vector<std::string>{"boom once"}));
}

TEST_F(HyperCoreTest, ACoreWithoutAudioSourceWarnsInsteadOfPlaying) {
  eng::LogCapture log;
  // Without bootCore the call falls back on a core of its own, which has no audio source.
  HyperCore::Click();
  HyperCore::Play(boom, 0);
  EXPECT_TRUE(played().empty());
  // One warning for each of the two calls.
  EXPECT_EQ(log.count(eng::LogLevel::Warning), 2);
  EXPECT_TRUE(log.contains("HyperCore on 'HyperCore (Singleton)' has no audio source"));
}

}  // namespace
