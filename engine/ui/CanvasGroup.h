// Alpha, interactable and blocks-raycasts for a whole subtree of UI elements.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TweenTargets.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component, public IAlphaTarget {
  public:
    // The combined effect of the groups on an object and its ancestors.
    struct State {
        float Alpha = 1.0f;
        bool Interactable = true;
        bool BlocksRaycasts = true;
    };

    // Multiplies the alpha of every graphic below. [Limit: 0..1, clamped]
    float Alpha() const override { return m_Alpha; }
    void SetAlpha(float i_Alpha) override;
    // False makes every selectable below non-interactable (presses are still swallowed).
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool i_Interactable);
    // False makes every graphic below transparent to the pointer.
    bool BlocksRaycasts() const { return m_BlocksRaycasts; }
    void SetBlocksRaycasts(bool i_Blocks) { m_BlocksRaycasts = i_Blocks; }
    // The groups above this one have no effect on its subtree.
    bool IgnoreParentGroups() const { return m_IgnoreParentGroups; }
    void SetIgnoreParentGroups(bool i_Ignore);

    // The state an object is under, from the enabled groups on it and above it.
    static State Resolve(const GameObject& i_Object);
    // i_Parent combined with the enabled group on i_Object, if any (for tree walks).
    static State Combine(const State& i_Parent, const GameObject& i_Object);
    // i_Parent combined with a given group (null or disabled: no change).
    static State Combine(const State& i_Parent, const CanvasGroup* i_Group);

  private:
    void RefreshSelectables();

    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    bool m_IgnoreParentGroups = false;
};

} // namespace Engine
