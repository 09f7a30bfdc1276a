// Group alpha, interactable and raycast blocking, combined down the hierarchy.
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasGroup::SetAlpha(float i_Alpha)
{
    // NaN and infinities become 0, because clamp would let NaN through; a finite 1.5 becomes 1.
    m_Alpha = std::isfinite(i_Alpha) ? std::clamp(i_Alpha, 0.0f, 1.0f) : 0.0f;
}

void CanvasGroup::SetInteractable(bool i_Interactable)
{
    if (m_Interactable == i_Interactable) return;
    m_Interactable = i_Interactable;
    RefreshSelectables();
}

void CanvasGroup::SetIgnoreParentGroups(bool i_Ignore)
{
    // Switching the ancestors in or out can flip the interactable state of the whole subtree, so
    // its selectables are refreshed, but only on a real change.
    if (m_IgnoreParentGroups == i_Ignore) return;
    m_IgnoreParentGroups = i_Ignore;
    RefreshSelectables();
}

CanvasGroup::State CanvasGroup::Combine(const State& i_Parent, const GameObject& i_Object)
{
    return Combine(i_Parent, i_Object.GetComponent<CanvasGroup>());
}

CanvasGroup::State CanvasGroup::Combine(const State& i_Parent, const CanvasGroup* i_Group)
{
    const CanvasGroup* group = i_Group;
    if (!group || !group->Enabled()) return i_Parent;
    // Ignoring the parents starts again from alpha 1 with both flags true. With a parent at 0.5
    // and this group at 0.5 the result is 0.25, or 0.5 when the parents are ignored.
    State state = group->m_IgnoreParentGroups ? State{} : i_Parent;
    state.Alpha *= group->m_Alpha;
    // The flags only combine downwards: once false, a deeper group turns one back on only by
    // ignoring its parents.
    state.Interactable = state.Interactable && group->m_Interactable;
    state.BlocksRaycasts = state.BlocksRaycasts && group->m_BlocksRaycasts;
    return state;
}

CanvasGroup::State CanvasGroup::Resolve(const GameObject& i_Object)
{
    // Root first, so a group that ignores its parents resets what lies above it.
    const Transform* parent = i_Object.GetTransform().Parent();
    return Combine(parent ? Resolve(parent->GetGameObject()) : State{}, i_Object);
}

void CanvasGroup::RefreshSelectables()
{
    for (Selectable* selectable : GetGameObject().GetComponentsInChildren<Selectable>(true))
        selectable->RefreshTransition();
}

} // namespace Engine
