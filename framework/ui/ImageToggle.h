// Two images of which exactly one is shown: the "on" look and the "off" look of a switch.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Image;
}

namespace BrindleKit::UI {

class ImageToggle : public Engine::Component {
public:
    Engine::Image* OnImage = nullptr;
    Engine::Image* OffImage = nullptr;

    bool State() const { return m_State; }
    // The off image's object is active exactly when i_State is false, the on image's
    // exactly when it is true.
    void Set(bool i_State);
    void Toggle() { Set(!m_State); }

private:
    bool m_State = false;
};

} // namespace BrindleKit::UI
