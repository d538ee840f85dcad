#pragma once

// Random numbers and small text utilities shared by every part of the game.
// The generator is the C library's 48-bit one, so a fixed seed replays the
// same puzzle rewards and request tags.

#include <string>
#include <vector>

namespace morvane {

class Helper {
public:
    static Helper* shared();

    // Seeds the generator with the current Unix time; once, at launch.
    static void initRandSeeds();
    // Seeds it with a fixed value (the desktop host's --seed, tests).
    static void initRandSeeds(long seed);

    // 0 .. 2^31 - 1.
    static int getRandInt();
    // a .. b, both ends included. Reversed ends are swapped.
    static int getRandInt(int a, int b);
    // [0, 1).
    static float getRandFloat();
    // a + [0, 1) * (b - a).
    static float getRandFloat(float a, float b);
    // "<unix time>.<random fraction, six digits>", e.g. "1766448000.0.482913";
    // keeps request addresses unique.
    static std::string getRandString();

    // By the engine's platform number: "linux", "android", ...; "undefined"
    // for numbers outside the table.
    static std::string getTargetPlatformName();
    static std::string getTargetPlatformName(int platform);
    // By the engine's language number: "en", "ru", ...; "xx" outside the table.
    static std::string getLanguageTypeCode(int language);

    // The pieces between delimiters, read as lines: a trailing delimiter
    // gives no empty last piece, a leading one an empty first piece, and an
    // empty text no piece at all.
    static std::vector<std::string> splitString(const std::string& text, char delimiter);
    // Every occurrence, left to right, continuing after each replacement.
    static std::string replaceAll(const std::string& subject, const std::string& search,
                                  const std::string& replacement);

private:
    Helper() = default;
};

}  // namespace morvane
