// A two-state switch: a button whose knob slides between an off and an on position.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace BrindleKit::UI {

class ImageToggle;

using ToggleCallback = std::function<void(bool i_State)>;

class ToggleButton : public Engine::Component {
public:
    // Seconds the knob takes to slide on a click.
    static constexpr float SlideDuration = 0.25f;

    Engine::Button* m_Button = nullptr;
    Engine::Text* m_Title = nullptr;
    ImageToggle* m_ToggleImage = nullptr;
    Engine::Transform* m_OffPosition = nullptr;
    Engine::Transform* m_OnPosition = nullptr;
    // Told the state after every change; Set replaces whatever was subscribed.
    Engine::Event<bool> OnToggle;

    bool IsOn() const { return m_isOn; }

    // Title text, the state at once (reported to the callback subscribed until now), then
    // i_Callback becomes the only one told of changes.
    virtual void Set(const std::string& i_Title, bool i_State, ToggleCallback i_Callback);
    // Moves the knob to the on or off node, sliding over SlideDuration when i_Animate, and
    // reports the state.
    virtual void SetState(bool i_SetTrue, bool i_Animate);
    // A click: the other state, sliding.
    virtual void OnButtonDown();

    // Authoring-time binding by name below this object: the button on this object,
    // "Title", the image toggle, "offPosition" and "onPosition".
    void SetRefs();

    // A switch built from the layout ui/ToggleButton.json under i_Parent (a UI element),
    // named i_Name, bound and ready. Null when the layout is refused.
    static ToggleButton* Create(Engine::Transform& i_Parent, std::string i_Name);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool m_isOn = false;
    Engine::Transform* m_CurrentPosition = nullptr;
};

} // namespace BrindleKit::UI
