// A scene with one canvas on a fixed screen, and builders of plain elements for UI tests.
#pragma once

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace UiTest {

class UiScene : public ::testing::Test {
  protected:
    // 540 x 960 pixels: the canvas is 1080 x 1920 units at half scale.
    void SetUp() override
    {
        m_Canvas = &Engine::Canvas::Create(m_Scene, "Canvas");
        m_Canvas->SetScreenSize(540, 960);
        m_Events = &m_Scene.System<Engine::EventSystem>();
    }

    Engine::RectTransform& Root() { return *m_Canvas->GetRectTransform(); }

    // A point-anchored element at a position from the canvas centre, canvas units.
    static Engine::RectTransform& Element(Engine::RectTransform& i_Parent, std::string i_Name, glm::vec2 i_Position,
                                          glm::vec2 i_Size)
    {
        Engine::RectTransform& rect = Engine::RectTransform::Create(i_Parent, std::move(i_Name));
        rect.Set(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), i_Position, i_Size);
        return rect;
    }

    static Engine::Image& ImageAt(Engine::RectTransform& i_Parent, std::string i_Name, glm::vec2 i_Position,
                                  glm::vec2 i_Size)
    {
        return Element(i_Parent, std::move(i_Name), i_Position, i_Size).GetGameObject().AddComponent<Engine::Image>();
    }

    static Engine::Button& ButtonAt(Engine::RectTransform& i_Parent, std::string i_Name, glm::vec2 i_Position,
                                    glm::vec2 i_Size = glm::vec2(200.0f))
    {
        Engine::RectTransform& rect = Element(i_Parent, std::move(i_Name), i_Position, i_Size);
        rect.GetGameObject().AddComponent<Engine::Image>();
        return rect.GetGameObject().AddComponent<Engine::Button>();
    }

    // Screen pixels of a canvas point given from the canvas centre, canvas units.
    glm::vec2 Screen(glm::vec2 i_FromCentre) const
    {
        return m_Canvas->CanvasToScreen(m_Canvas->Size() * 0.5f + i_FromCentre);
    }

    Engine::Scene m_Scene;
    Engine::Canvas* m_Canvas = nullptr;
    Engine::EventSystem* m_Events = nullptr;
};

// Counts the events of a button.
struct ButtonProbe {
    explicit ButtonProbe(Engine::Button& i_Button)
    {
        i_Button.OnPointerDown.Subscribe(i_Button.Life(), [this](const Engine::PointerEventData&) { ++Downs; });
        i_Button.OnPointerUp.Subscribe(i_Button.Life(), [this](const Engine::PointerEventData&) { ++Ups; });
        i_Button.OnClick.Subscribe(i_Button.Life(), [this] { ++Clicks; });
    }
    int Downs = 0;
    int Ups = 0;
    int Clicks = 0;
};

} // namespace UiTest
