// An on/off control, optionally one of a group where at most one is on.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

#include <vector>

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable {
  public:
    // Raised with the new state whenever it changes (by a click or by SetIsOn).
    Event<bool> OnValueChanged;

    bool IsOn() const { return m_IsOn; }
    void SetIsOn(bool i_On);
    void SetIsOnWithoutNotify(bool i_On);

    // The check mark: enabled exactly while the toggle is on. May be null.
    Graphic* CheckGraphic() const { return m_Graphic.Get(); }
    void SetCheckGraphic(Graphic* i_Graphic);

    // Joins a group (null leaves it). Joining while on turns the others of the group off.
    ToggleGroup* Group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* i_Group);

    void HandleClick(const PointerEventData& i_Event) override;

  protected:
    void OnDestroy() override;

  private:
    friend class ToggleGroup;
    void Apply(bool i_On, bool i_Notify);
    void ShowGraphic() const;

    bool m_IsOn = false;
    Handle<Graphic> m_Graphic;
    Handle<ToggleGroup> m_Group;
};

// Keeps at most one of its toggles on (exactly one unless AllowSwitchOff).
class ToggleGroup : public Component {
  public:
    // Whether clicking the toggle that is on may turn it off, leaving none on.
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool i_Allow) { m_AllowSwitchOff = i_Allow; }

    bool AnyTogglesOn() const;
    // The toggles of the group that are on (at most one after any change).
    std::vector<Toggle*> ActiveToggles() const;
    std::vector<Toggle*> Toggles() const;

  private:
    friend class Toggle;
    void Add(Toggle& i_Toggle);
    void Remove(const Toggle& i_Toggle);
    // i_On was just turned on: every other toggle of the group goes off.
    void NotifyOn(const Toggle& i_On);

    std::vector<Handle<Toggle>> m_Toggles;
    bool m_AllowSwitchOff = false;
};

} // namespace Engine
