// Toggles and toggle groups.
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Engine {

// Keeps a toggle's flag, its check graphic and its group in step. Changes of state go through
// Apply, which stores the flag, updates the graphic, has the group switch the others off and
// raises the event last. Toggle and group refer to each other through handles, and SetGroup and
// OnDestroy keep the group's list matching.
void Toggle::SetIsOn(bool i_On)
{
    Apply(i_On, true);
}

void Toggle::SetIsOnWithoutNotify(bool i_On)
{
    Apply(i_On, false);
}

void Toggle::Apply(bool i_On, bool i_Notify)
{
    if (m_IsOn == i_On) {
        ShowGraphic();
        return;
    }
    // Stored before the group is told. Going from A to B, B is already on when A goes off and
    // raises its event; B's own event follows. A's event is raised even if B was set without
    // notify.
    m_IsOn = i_On;
    ShowGraphic();
    if (i_On)
        if (ToggleGroup* group = m_Group.Get()) group->NotifyOn(*this);
    if (i_Notify) OnValueChanged.Raise(i_On);
}

void Toggle::ShowGraphic() const
{
    if (Graphic* graphic = m_Graphic.Get()) graphic->SetEnabled(m_IsOn);
}

void Toggle::SetCheckGraphic(Graphic* i_Graphic)
{
    m_Graphic = i_Graphic ? i_Graphic->GetHandle<Graphic>() : Handle<Graphic>();
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* i_Group)
{
    if (ToggleGroup* old = m_Group.Get()) old->Remove(*this);
    m_Group = i_Group ? i_Group->GetHandle<ToggleGroup>() : Handle<ToggleGroup>();
    if (!i_Group) return;
    i_Group->Add(*this);
    if (m_IsOn) i_Group->NotifyOn(*this);
}

void Toggle::HandleClick(const PointerEventData& /*i_Event*/)
{
    if (!IsInteractable()) return;
    const ToggleGroup* group = m_Group.Get();
    // Holds back clicks alone; SetIsOn(false) from code can still leave the group with none on.
    if (m_IsOn && group && !group->AllowSwitchOff()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = m_Group.Get()) group->Remove(*this);
}

bool ToggleGroup::AnyTogglesOn() const
{
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> on;
    for (const Handle<Toggle>& toggle : m_Toggles)
        if (Toggle* t = toggle.Get(); t && t->IsOn()) on.push_back(t);
    return on;
}

std::vector<Toggle*> ToggleGroup::Toggles() const
{
    std::vector<Toggle*> all;
    for (const Handle<Toggle>& toggle : m_Toggles)
        if (Toggle* t = toggle.Get()) all.push_back(t);
    return all;
}

void ToggleGroup::Add(Toggle& i_Toggle)
{
    // Keeps a toggle from being listed twice.
    for (const Handle<Toggle>& toggle : m_Toggles)
        if (toggle.Get() == &i_Toggle) return;
    m_Toggles.push_back(i_Toggle.GetHandle<Toggle>());
}

void ToggleGroup::Remove(const Toggle& i_Toggle)
{
    // Sweeps out handles that no longer resolve along with the given toggle.
    m_Toggles.erase(std::remove_if(m_Toggles.begin(), m_Toggles.end(),
                                   [&](const Handle<Toggle>& t) { return !t || t.Get() == &i_Toggle; }),
                    m_Toggles.end());
}

// Switching a toggle off does not call back here, since Apply notifies the group just for on, so
// this cannot recurse by itself.
void ToggleGroup::NotifyOn(const Toggle& i_On)
{
    // A copy: the handlers of the toggles turned off may change the group.
    for (Toggle* toggle : Toggles())
        if (toggle != &i_On && toggle->IsOn()) toggle->SetIsOn(false);
}

} // namespace Engine
