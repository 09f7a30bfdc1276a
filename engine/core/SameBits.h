// Bitwise equality of plain values, for skipping work whose inputs did not change: unlike
// ==, a zero of the other sign counts as a change and a NaN matches itself, so the work
// skipped would have given the same bits.
#pragma once

#include <cstring>
#include <type_traits>

namespace Engine {

template <class T> bool SameBits(const T& i_A, const T& i_B)
{
    static_assert(std::is_trivially_copyable_v<T>);
    return std::memcmp(&i_A, &i_B, sizeof(T)) == 0;
}

} // namespace Engine
