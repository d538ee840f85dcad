// The seven effects: present, real Ogg Vorbis, decodable by the mixer, short
// enough for what they accompany, equally loud and not copies of each other.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

namespace {

namespace fs = std::filesystem;
const fs::path kSounds = fs::path(TESSARINE_ASSETS_DIR) / "sounds";

// The id is the file name without ".ogg"; the limit is in seconds.
struct SoundCase {
    const char* id;
    double maxSeconds;
};

// Puts the id in GoogleTest's output in place of the struct's bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.id; }

// Clicks follow every touch and must be over before the next one.
const SoundCase kSoundCases[] = {
    {"click-on-menuitem", 0.15}, {"click-on-tool", 0.15},     {"short-click", 0.15},
    {"level-complete", 2.5},     {"show-daily-reward", 2.5}, {"show-dialog", 2.5},
    {"experience-long", 2.5},
};

// Chunks belong to the mixer and are freed through it. Here they are held only in narrow scopes,
// so they are gone before the audio device is closed.
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};

// Samples are interleaved when there is more than one channel. A peak of -200 stands for silence,
// which has no finite level in decibels.
struct Decoded {
    double seconds = 0;
    double peakDb = -200;
    std::vector<int16_t> samples;
};

class ShippedSound : public ::testing::TestWithParam<SoundCase> {
protected:
    static void SetUpTestSuite() {
        // The dummy driver lets the mixer open without sound hardware. The final 0 keeps a driver
        // already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG);
        // Asks for 44100 Hz, 16-bit, mono. The mixer converts loaded sounds to the format of the
        // opened device, so this call has to come before any load.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    // Shuts down in the reverse order of the setup.
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    // Fills out and returns true, or returns false if the file does not load or the device format
    // is not the one the arithmetic below relies on.
    static bool decode(const std::string& id, Decoded& out) {
        const fs::path p = kSounds / (id + ".ogg");
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(p.string().c_str()));
        if (!chunk) return false;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // The opened device may differ from what was requested, so the length is worked out from
        // its actual rate and channel count.
        Mix_QuerySpec(&freq, &format, &channels);
        if (format != AUDIO_S16SYS || freq <= 0 || channels <= 0) return false;
        const size_t count = chunk->alen / sizeof(int16_t);
        out.samples.resize(count);
        // The chunk is freed on return, so its samples are copied out.
        std::memcpy(out.samples.data(), chunk->abuf, count * sizeof(int16_t));
        // The count covers all channels: 6615 mono samples at 44100 Hz last 0.15 seconds.
        out.seconds = static_cast<double>(count) / channels / freq;
        int peak = 0;
        // Widened to int first because -32768 has no positive counterpart in 16 bits.
        for (int16_t s : out.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Full scale, 32768, is 0 dB, and a peak of about 23200 gives about -3 dB. Silence is
        // handled apart because the logarithm of zero is not finite.
        out.peakDb = peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -200;
        return true;
    }
};

TEST_P(ShippedSound, IsAnOggVorbisFile) {
    std::ifstream in(kSounds / (std::string(GetParam().id) + ".ogg"), std::ios::binary);
    ASSERT_TRUE(in) << GetParam().id;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    // Makes sure there is a header to look at before the signature checks.
    ASSERT_GE(data.size(), 64u);
    EXPECT_EQ(data.compare(0, 4, "OggS"), 0);
    // The first Vorbis header packet starts with the byte 1 and the word "vorbis", seven bytes
    // together. It shows that the Ogg container holds Vorbis and not another codec.
    EXPECT_NE(data.find("\x01vorbis", 0, 7), std::string::npos);
}

TEST_P(ShippedSound, DecodesWithinItsLengthAndLevel) {
    Decoded sound;
    ASSERT_TRUE(decode(GetParam().id, sound)) << GetParam().id << ": " << Mix_GetError();
    // The lower limit catches a file that decodes to almost nothing.
    EXPECT_GT(sound.seconds, 0.02) << GetParam().id;
    EXPECT_LE(sound.seconds, GetParam().maxSeconds) << GetParam().id;
    // All effects are normalised to a -3 dB peak; the codec may move it a little.
    EXPECT_GT(sound.peakDb, -5.0) << GetParam().id;
    EXPECT_LT(sound.peakDb, -1.0) << GetParam().id;
}

// GoogleTest names cannot contain a hyphen, so short-click becomes short_click.
INSTANTIATE_TEST_SUITE_P(Effects, ShippedSound, ::testing::ValuesIn(kSoundCases), [](const auto& tp) {
    std::string out;
    for (const char* c = tp.param.id; *c; ++c) out += *c == '-' ? '_' : *c;
    return out;
});

// Belongs to a separate suite without the shared setup above, so it opens and closes the audio
// system itself.
TEST(ShippedSounds, AreDistinctFromEachOther) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0);
    Mix_Init(MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    std::vector<std::pair<std::string, std::vector<int16_t>>> decoded;
    for (const auto& c : kSoundCases) {
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(
            Mix_LoadWAV((kSounds / (std::string(c.id) + ".ogg")).string().c_str()));
        ASSERT_TRUE(chunk) << c.id;
        const auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
        // alen counts bytes and a sample takes two. The vector is a copy, so it stays valid after
        // the chunk is freed and the mixer closed.
        decoded.emplace_back(c.id, std::vector<int16_t>(begin, begin + chunk->alen / 2));
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
    for (size_t i = 0; i < decoded.size(); ++i) {
        // Starting at i + 1 compares each pair once, 21 pairs for the seven sounds. Sounds of
        // different length already count as distinct.
        for (size_t j = i + 1; j < decoded.size(); ++j) {
            EXPECT_NE(decoded[i].second, decoded[j].second) << decoded[i].first << " = " << decoded[j].first;
        }
    }
}

}  // namespace
