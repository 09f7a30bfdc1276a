// Clips the children of its element to the element's rectangle, for drawing and presses.
#pragma once

#include "engine/core/Component.h"

namespace Engine {

// A scroll view's viewport carries one so rows scrolled out of view can be neither seen
// nor pressed. Clipping is by the screen-aligned bounds of the element.
class RectMask : public Component {};

} // namespace Engine
