// A horizontal page row moved by a finger: a long enough drag turns the page, a short one
// settles back.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <glm/vec3.hpp>

#include <string>

namespace Engine {
class RectTransform;
struct PointerEventData;
} // namespace Engine

namespace Restaurant::Meta {

class PageSwiper : public Engine::Component {
public:
    // The rest position, canvas units.
    glm::vec3 panelLocation{0.0f};
    // Share of the screen width a drag must cover to turn the page [Limit: 0..1].
    float percentThreshold = 0.2f;
    // Seconds of the settle movement [Limit: > 0].
    float easing = 0.5f;
    std::string swpie = "Place";
    // Distance between two pages, canvas units.
    float panelDiff = 0.0f;
    Engine::RectTransform* rectTransform = nullptr;
    int totalPages = 1;
    int currentPage = 1;
    // Pixels of drag per canvas unit of movement.
    float sensitivity = 1.0f;

    // Raised with +1 (next page) or -1 (previous page) when a swipe turns the page.
    static inline Engine::Event<int> OnSwpie;

    // For a positive direction (finger moved left) whether a next page exists, else a previous one.
    bool CanPageSwipe(float i_Direction) const;
    void OnDrag(const Engine::PointerEventData& i_Event);
    void OnEndDrag(const Engine::PointerEventData& i_Event);
    // Whether a settle movement is under way.
    bool IsSettling() const { return m_Settling; }

protected:
    void Awake() override;
    void Update() override;

private:
    void SettleTo(const glm::vec3& i_Target);
    void Place(const glm::vec3& i_Position);
    glm::vec3 m_From{0.0f};
    glm::vec3 m_To{0.0f};
    float m_Elapsed = 0.0f;
    bool m_Settling = false;
};

} // namespace Restaurant::Meta
