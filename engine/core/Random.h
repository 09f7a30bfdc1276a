// The seeded random source; game code never touches a global generator.
#pragma once

#include <cstdint>
#include <random>

namespace Engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t i_Seed = 1) { Seed(i_Seed); }

    void Seed(std::uint64_t i_Seed);
    std::uint64_t SeedValue() const { return m_Seed; }

    // Integer in [i_Min, i_MaxExclusive); i_Min when the range is empty.
    int Range(int i_Min, int i_MaxExclusive);
    // Float in [i_Min, i_Max].
    float Range(float i_Min, float i_Max);
    // Float in [0, 1].
    float Value();
    std::uint32_t NextUInt();

private:
    // The distributions are written here rather than taken from <random>, whose
    // distributions differ between standard libraries: a seed must replay the same game.
    std::mt19937 m_Engine;
    std::uint64_t m_Seed = 1;
};

// Static front over the current scene's source, for game code.
struct Random {
    static int Range(int i_Min, int i_MaxExclusive);
    static float Range(float i_Min, float i_Max);
    static float Value();
};

} // namespace Engine
