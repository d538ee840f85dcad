/*
 * Checks the audio engine through both of its backends. The silent backend plays nothing but
 * records each call, so the first test compares arguments, ids and call order with that record.
 * The second test opens a real device, feeds it a small sound file written on the spot, and skips
 * when no device can be opened. Both work on the one shared engine instance, which the fixture
 * puts into silent mode before a test and ends afterwards.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "engine/services/audio_engine.h"
#include "tests/support/temp_folder.h"

using engine::AudioCall;
using engine::AudioEngine;

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    // The engine is a singleton, so calls recorded by an earlier test could still be there;
    // clearing the record lets the tests count from zero.
    void SetUp() override {
        AudioEngine::instance().useSilentBackend();
        AudioEngine::instance().clearRecord();
    }
    void TearDown() override { AudioEngine::instance().end(); }
};

TEST_F(AudioEngineTest, SilentBackendRecordsEveryPlay) {
    AudioEngine& audio = AudioEngine::instance();
    ASSERT_TRUE(audio.isSilent());
    EXPECT_TRUE(audio.preloadEffect("sounds/short-click.ogg"));
    const unsigned first = audio.playEffect("sounds/short-click.ogg");
    // Every optional argument differs from its default here, so a swapped or dropped one shows in
    // the comparison below. The first play leaves them out and so pins the defaults: no loop,
    // pitch 1, pan 0, gain 1.
    const unsigned second = audio.playEffect("sounds/level-complete.ogg", true, 1.5f, -0.5f, 0.25f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio.stopEffect(second);
    audio.stopAllEffects();
    audio.unloadEffect("sounds/short-click.ogg");
    // A refused play returns 0, the id that no successful play may have. It also leaves no record,
    // which is why two plays are expected below and the list of kinds ends with the unload.
    EXPECT_EQ(audio.playEffect(""), 0u);

    const std::vector<AudioCall> plays = audio.recordedPlays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].path, "sounds/short-click.ogg");
    EXPECT_FALSE(plays[0].loop);
    EXPECT_EQ(plays[0].pitch, 1.0f);
    EXPECT_EQ(plays[0].pan, 0.0f);
    EXPECT_EQ(plays[0].gain, 1.0f);
    EXPECT_EQ(plays[0].soundId, first);
    EXPECT_EQ(plays[1].path, "sounds/level-complete.ogg");
    EXPECT_TRUE(plays[1].loop);
    EXPECT_EQ(plays[1].pitch, 1.5f);
    EXPECT_EQ(plays[1].pan, -0.5f);
    EXPECT_EQ(plays[1].gain, 0.25f);

    // The full record keeps all kinds of call in the order they were made, while recordedPlays()
    // holds just the plays.
    std::vector<AudioCall::Kind> kinds;
    for (const AudioCall& call : audio.recordedCalls()) kinds.push_back(call.kind);
    const std::vector<AudioCall::Kind> expected{AudioCall::Kind::Preload, AudioCall::Kind::Play,
                                                AudioCall::Kind::Play,    AudioCall::Kind::Stop,
                                                AudioCall::Kind::StopAll, AudioCall::Kind::Unload};
    EXPECT_EQ(kinds, expected);
    // Index 3 is the single Stop, after one preload and two plays; it must carry the id of the
    // sound it stopped.
    EXPECT_EQ(audio.recordedCalls()[3].soundId, second);

    audio.clearRecord();
    EXPECT_TRUE(audio.recordedCalls().empty());
}

// A short mono 16-bit WAV of silence.
void writeWav(const std::string& path) {
    // 2205 samples at 22050 per second last a tenth of a second. At two bytes each that makes 4410
    // data bytes.
    const uint32_t samples = 2205, rate = 22050;
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size counts everything after itself: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header give 36, plus the samples, so 4446 here.
    out.write("RIFF", 4); u32(36 + dataBytes); out.write("WAVE", 4);
    // The fields in order are chunk size 16, format 1 for PCM, one channel, sample rate, bytes per
    // second (44100), bytes per frame (2) and bits per sample (16).
    out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out.write("data", 4); u32(dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), silence.size());
}

TEST_F(AudioEngineTest, MixerPlaysFilesFoundThroughTheSearchPaths) {
    tessarine::test::TempFolder folder;
    engine::FileUtils::instance().setAssetRoot(folder.path());
    engine::FileUtils::instance().createDirectories(folder.file("sounds"));
    writeWav(folder.file("sounds/click.wav"));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // engine tries to load it.
    std::ofstream(folder.file("sounds/broken.ogg")) << "not a sound";

    AudioEngine& audio = AudioEngine::instance();
    if (!audio.openDeviceBackend()) {
        EXPECT_TRUE(audio.isSilent());  // it fell back, as the host relies on
        GTEST_SKIP() << "no audio device, even the dummy one";
    }
    EXPECT_FALSE(audio.isSilent());
    EXPECT_TRUE(audio.preloadEffect("sounds/click.wav"));
    // A missing file and a file that cannot be decoded both fail as plain return values, and the
    // mixer goes on to play the good sound afterwards.
    EXPECT_FALSE(audio.preloadEffect("sounds/missing.ogg"));
    EXPECT_FALSE(audio.preloadEffect("sounds/broken.ogg"));
    const unsigned id = audio.playEffect("sounds/click.wav", false, 1.0f, 0.5f, 0.5f);
    EXPECT_NE(id, 0u);
    EXPECT_EQ(audio.playEffect("sounds/missing.ogg"), 0u);
    audio.stopEffect(id);
    audio.unloadEffect("sounds/click.wav");
    EXPECT_TRUE(audio.recordedPlays().empty());  // only the silent backend keeps a record
}

}  // namespace
