// UTF-8 decoding and encoding for text entry and measuring.
//
// Written by hand: the standard library's converters are deprecated and the few lines
// needed here (decode one code point, refuse malformed input) do not justify a library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Utf8 {

// Decodes the code point at io_Pos and moves past it. Malformed input (a stray or
// missing continuation byte, an overlong form, a surrogate, beyond U+10FFFF) gives false
// and moves one byte on, so a loop always ends.
inline bool Decode(std::string_view i_Text, std::size_t& io_Pos, char32_t& o_CodePoint)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(i_Text[i]); };
    const unsigned char lead = byte(io_Pos);
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        o_CodePoint = lead;
        ++io_Pos;
        return true;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07u;
    } else {
        ++io_Pos;
        return false;
    }
    if (io_Pos + length > i_Text.size()) {
        ++io_Pos;
        return false;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(io_Pos + i);
        if ((next & 0xC0) != 0x80) {
            ++io_Pos;
            return false;
        }
        cp = (cp << 6) | (next & 0x3Fu);
    }
    static constexpr char32_t s_Smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < s_Smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++io_Pos;
        return false;
    }
    io_Pos += length;
    o_CodePoint = cp;
    return true;
}

inline void Append(std::string& io_Text, char32_t i_CodePoint)
{
    const auto put = [&](unsigned v) { io_Text.push_back(static_cast<char>(static_cast<unsigned char>(v))); };
    const auto c = static_cast<unsigned>(i_CodePoint);
    if (c < 0x80)
        put(c);
    else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

// Characters in a string; each malformed byte counts as one.
inline std::size_t CountCodePoints(std::string_view i_Text)
{
    std::size_t count = 0;
    char32_t cp = 0;
    for (std::size_t pos = 0; pos < i_Text.size(); ++count)
        Decode(i_Text, pos, cp);
    return count;
}

// Removes the last character (a whole multi-byte sequence).
inline void PopBack(std::string& io_Text)
{
    if (io_Text.empty()) return;
    std::size_t end = io_Text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(io_Text[end]) & 0xC0) == 0x80)
        --end;
    io_Text.erase(end);
}

} // namespace Engine::Utf8
