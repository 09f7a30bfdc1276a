// Where a world label's box goes on the picture: inside the picture and clear of the
// areas the screen's own UI keeps for itself (the HUD's counters), so a label never
// overprints them.
#pragma once

#include "engine/render/Overlay.h"

#include <glm/vec2.hpp>

#include <span>

namespace Engine {

// The shift (pixels, y down) that moves i_Box inside a picture of i_Picture pixels,
// i_Margin pixels [Limit: >= 0] from its edges, and off every box of i_KeepOut by the
// shortest way that stays inside. A box larger than the picture keeps its top-left
// corner at the margin. When no way out stays inside, the box goes just below the
// keep-out box it meets (the HUD sits at the top).
glm::vec2 PlaceLabelBox(const Rect& i_Box, glm::vec2 i_Picture, std::span<const Rect> i_KeepOut, float i_Margin);

} // namespace Engine
