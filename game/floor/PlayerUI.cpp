// The floating "+N$" label over the player: counts a burst of pickups, pushes, and
// floats at a fixed offset and rotation above its parent.
#include "game/floor/PlayerReff.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/WorldLabel.h"

#include <fmt/format.h>

#include <cstring>
#include <limits>

namespace Restaurant::Floor {

// Needs anim set before it runs; without one there is no push state to look up and no event to
// hear. The id found here is what ShowCash and LateUpdate test.
void PlayerUI::Awake()
{
    if (!anim) return;
    m_PushState = anim->StateId(PushState);
    // The push animation ends with this event, so each burst of pickups counts from 0.
    anim->AnimationEvents().Subscribe(Life(), [this](const Engine::AnimationEvent& i_Event) {
        if (i_Event.Name == ResetEvent) ResetCollectedAmount();
    });
}

void PlayerUI::ShowCash(int i_Value)
{
    // Added in long long so the overflow is seen before narrowing: 2147483647 plus 5 stays at
    // 2147483647.
    const long long sum = static_cast<long long>(collectedAmount) + i_Value;
    collectedAmount = sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
                      : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                              : static_cast<int>(sum);
    if (text) text->SetText(fmt::format("+{}$", collectedAmount));
    // A pickup during a running push only changes the number: 5 and then 3 show "+5$" and "+8$"
    // under one push. The state is tested by name when no id was found.
    if (anim && !(m_PushState >= 0 ? anim->IsInState(m_PushState) : anim->IsInState(PushState)))
        anim->SetTrigger(PushTrigger);
}

void PlayerUI::ResetCollectedAmount()
{
    collectedAmount = 0;
}

void PlayerUI::LateUpdate()
{
    static_assert(sizeof(Placed) == sizeof(void*) + 4 * sizeof(glm::vec3) + sizeof(glm::quat), "compared bytewise: no padding");
    Engine::Transform& self = GetTransform();
    const Engine::Transform* parentTransform = self.Parent();
    const glm::quat parentRotation = parentTransform ? parentTransform->Rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::quat rotation = self.LocalRotation();
    // The rotation is written again only when rot, the parent's rotation or the label's own local
    // rotation has changed since the last write.
    if (std::memcmp(&rot, &m_RotFrom, sizeof rot) != 0 ||
        std::memcmp(&parentRotation, &m_ParentRotationFrom, sizeof parentRotation) != 0 ||
        std::memcmp(&rotation, &m_RotationGiven, sizeof rotation) != 0) {
        self.SetEulerAngles(rot);
        m_RotFrom = rot;
        m_ParentRotationFrom = parentRotation;
        m_RotationGiven = self.LocalRotation();
    }
    if (const Engine::Transform* parent = self.Parent()) {
        const Placed now{parent, parent->Position(), parent->Rotation(), parent->LossyScale(), posOffset, self.LocalPosition()};
        if (std::memcmp(&now, &m_Placed, sizeof now) != 0) {
            self.SetPosition(now.ParentPosition + posOffset);
            m_Placed = now;
            // Read back after the move, because now still holds the local position from before it;
            // otherwise the next frame would see a difference and write again.
            m_Placed.Given = self.LocalPosition();
        }
    }
    // The label is visible only during the push; without a valid state id its visibility is left
    // alone.
    if (text && anim && m_PushState >= 0) text->SetVisible(anim->IsInState(m_PushState));
}

} // namespace Restaurant::Floor
