// Seeded random source.
#include "engine/core/Random.h"

#include "engine/core/Scene.h"

namespace Engine {

// Draws integers and floats from one seeded engine, and lets the static fronts use the current
// scene's source. Draws advance the engine, so replaying a seed also needs the same order of
// calls.
void RandomSource::Seed(std::uint64_t i_Seed)
{
    m_Seed = i_Seed;
    // Both halves go in, so seeds that differ only in the upper 32 bits still count as different.
    std::seed_seq seq{static_cast<std::uint32_t>(i_Seed), static_cast<std::uint32_t>(i_Seed >> 32)};
    m_Engine.seed(seq);
}

std::uint32_t RandomSource::NextUInt() { return static_cast<std::uint32_t>(m_Engine()); }

int RandomSource::Range(int i_Min, int i_MaxExclusive)
{
    if (i_MaxExclusive <= i_Min) return i_Min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(i_MaxExclusive) - i_Min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    std::uint64_t r = 0;
    // With span 6 the limit is 4294967292; the four draws from there up are repeated, as they
    // would favour 0 to 3.
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(i_Min) + static_cast<std::int64_t>(r % span));
}

float RandomSource::Value() { return static_cast<float>(static_cast<double>(NextUInt()) / 4294967295.0); }

float RandomSource::Range(float i_Min, float i_Max) { return i_Min + (i_Max - i_Min) * Value(); }

int Random::Range(int i_Min, int i_MaxExclusive) { return Scene::Current().Rng().Range(i_Min, i_MaxExclusive); }
float Random::Range(float i_Min, float i_Max) { return Scene::Current().Rng().Range(i_Min, i_Max); }
float Random::Value() { return Scene::Current().Rng().Value(); }

} // namespace Engine
