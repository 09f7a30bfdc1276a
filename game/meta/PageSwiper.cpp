// Page swiping: the drag follows the finger, the release turns the page or settles back.
#include "game/meta/PageSwiper.h"

#include "game/floor/GameSounds.h"

#include "engine/core/Application.h"
#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypes.h"

#include <glm/common.hpp>

#include <cmath>

namespace Restaurant::Meta {

void PageSwiper::Awake()
{
    // A fifth of the screen width: at 1080 pixels this is 216, so a drag of 432 pixels moves the
    // row by 2 units. It replaces whatever value the field held before.
    sensitivity = std::abs(static_cast<float>(Engine::Application::ScreenWidth()) / 5.0f);
    // OnDrag divides by this, so a width of 0 must not leave it at 0.
    if (sensitivity <= 0.0f) sensitivity = 1.0f;
    // One child is not counted as a page: five children give four pages.
    totalPages = static_cast<int>(GetTransform().Children().size()) - 1;
    rectTransform = GetGameObject().GetComponent<Engine::RectTransform>();
}

bool PageSwiper::CanPageSwipe(float i_Direction) const
{
    // Pages run from 1 to totalPages. A direction of 0 takes the previous-page branch.
    return i_Direction > 0.0f ? currentPage < totalPages : currentPage > 1;
}

void PageSwiper::Place(const glm::vec3& i_Position)
{
    if (rectTransform) rectTransform->SetAnchoredPosition(glm::vec2(i_Position.x, 0.0f));
}

void PageSwiper::OnDrag(const Engine::PointerEventData& i_Event)
{
    // Stops a running settle movement, or Update would keep moving the row against the finger.
    m_Settling = false;
    const float d = i_Event.PressScreenPosition.x - i_Event.ScreenPosition.x;
    // With no page on that side the distance becomes 0, so the row stays at its rest position.
    Place(glm::vec3(panelLocation.x - (CanPageSwipe(d) ? d : 0.0f) / sensitivity, 0.0f, 0.0f));
}

void PageSwiper::OnEndDrag(const Engine::PointerEventData& i_Event)
{
    const float d = i_Event.PressScreenPosition.x - i_Event.ScreenPosition.x;
    const float width = static_cast<float>(Engine::Application::ScreenWidth());
    // Signed share of the width: a press at 900 and release at 600 on a 1000 pixel screen give
    // 0.3, which passes the default 0.2 and turns to the next page.
    const float f = width > 0.0f ? d / width : 0.0f;
    if (std::abs(f) >= percentThreshold && CanPageSwipe(d)) {
        glm::vec3 target = panelLocation;
        if (f > 0.0f) {
            ++currentPage;
            OnSwpie.Raise(1);
            target.x -= panelDiff;
        } else {
            --currentPage;
            OnSwpie.Raise(-1);
            target.x += panelDiff;
        }
        // Called before panelLocation changes, because SettleTo falls back to it as the start when
        // there is no rect transform.
        SettleTo(target);
        panelLocation = target;
        if (const Engine::Camera* camera = Engine::Camera::Main(GetScene()))
            Restaurant::Floor::PlayGameSoundAt(swpie, camera->GetTransform().Position());
        return;
    }
    SettleTo(panelLocation);
}

void PageSwiper::SettleTo(const glm::vec3& i_Target)
{
    m_From = rectTransform ? glm::vec3(rectTransform->AnchoredPosition(), 0.0f) : panelLocation;
    m_To = i_Target;
    m_Elapsed = 0.0f;
    m_Settling = true;
}

void PageSwiper::Update()
{
    if (!m_Settling) return;
    m_Elapsed += Engine::Time::DeltaTime();
    // Without a positive easing time, 2 puts the movement past its end, so it finishes in this
    // update.
    const float t = easing > 0.0f ? m_Elapsed / easing : 2.0f;
    // smoothstep clamps its result to 0..1, so a late frame with t at 1.3 lands exactly on the
    // target.
    Place(m_From + (m_To - m_From) * glm::smoothstep(0.0f, 1.0f, t));
    if (t > 1.0f) m_Settling = false;
}

} // namespace Restaurant::Meta
