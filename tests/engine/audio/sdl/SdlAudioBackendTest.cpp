#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

/// A mono 16-bit WAV of silence, long enough to still play while the test looks at the channels.
void writeWav(const std::filesystem::path& file, float seconds) {
  const uint32_t rate = 22050, samples = uint32_t(rate * seconds), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  std::string zeros(bytes, '\0');
  out.write(zeros.data(), bytes);
}

class SdlAudioBackendTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // CI has no sound card; the dummy driver mixes in real time all the same.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeWav(dataDir() / "click.wav", 5.0f);
    click_.setAssetName("click");
    click_.setFile((dataDir() / "click.wav").string());
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    EngineFixture::TearDown();
  }
  eng::AudioClip click_;
};

TEST_F(SdlAudioBackendTest, PlayRestartsTheSourceAndOneShotsOverlap) {
  eng::SdlAudioBackend audio;
  ASSERT_TRUE(audio.open());
  EXPECT_EQ(audio.driver(), "dummy");
  int a = audio.newSource(), b = audio.newSource();

  audio.play(a, click_, 1);
  audio.play(a, click_, 1);  // restarts: still one channel for the source
  EXPECT_TRUE(audio.sourcePlaying(a));
  EXPECT_EQ(audio.playingChannels(), 1);

  audio.playOneShot(a, click_, 0.5f);
  audio.playOneShot(a, click_, 0.5f);
  audio.play(b, click_, 1);
  EXPECT_EQ(audio.playingChannels(), 4);

  audio.stop(a);  // the source's own clip stops; its one-shots and other sources go on
  EXPECT_FALSE(audio.sourcePlaying(a));
  EXPECT_TRUE(audio.sourcePlaying(b));
  EXPECT_EQ(audio.playingChannels(), 3);
  ASSERT_EQ(audio.played().size(), 5u);
  EXPECT_TRUE(audio.played()[2].oneShot);
}

TEST_F(SdlAudioBackendTest, ManyOneShotsGetMoreChannels) {
  eng::SdlAudioBackend audio;
  ASSERT_TRUE(audio.open());
  int s = audio.newSource();
  for (int i = 0; i < 40; ++i) audio.playOneShot(s, click_, 1);
  EXPECT_EQ(audio.playingChannels(), 40);
}

TEST_F(SdlAudioBackendTest, AMissingSoundFileIsReportedOnceAndPlaysNothing) {
  eng::SdlAudioBackend audio;
  ASSERT_TRUE(audio.open());
  eng::AudioClip missing;
  missing.setAssetName("boom");
  missing.setFile((dataDir() / "boom.wav").string());
  eng::LogCapture log;
  int s = audio.newSource();
  audio.play(s, missing, 1);
  audio.playOneShot(s, missing, 1);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("boom.wav"));
  EXPECT_EQ(audio.playingChannels(), 0);
  EXPECT_EQ(audio.played().size(), 2u);  // still recorded: the game asked for it
}

TEST_F(SdlAudioBackendTest, WithoutAnyDriverItStaysSilentWithOneLine) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  eng::LogCapture log;
  eng::SdlAudioBackend audio;
  // The backend's own fallback is the dummy driver; SDL lets the environment win over it, so
  // nothing opens here and the backend must carry on muted.
  EXPECT_FALSE(audio.open());
  EXPECT_EQ(log.lines().size(), 1u);
  int s = audio.newSource();
  audio.play(s, click_, 1);
  audio.playOneShot(s, click_, 1);
  audio.stop(s);
  EXPECT_EQ(audio.playingChannels(), 0);
}

}  // namespace
