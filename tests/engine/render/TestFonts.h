// The fonts the 2D pass is tested with: Debian's DejaVu and Noto colour emoji.
#pragma once

namespace TestSupport {

inline constexpr const char* TextFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* EmojiFont = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

} // namespace TestSupport
