// Routes pointer and text input to UI elements, identically with or without a window.
//
// The caller feeds pointer events in screen pixels (bottom-left origin, y up): the
// window from its mouse and touch events, tests and the autoplay through ClickAt, Click
// and Drag. A press goes to the topmost graphic under the pointer that is a raycast
// target (later siblings over earlier ones, children over parents, higher canvas sort
// orders over lower ones), skipping inactive objects, disabled graphics, graphics with
// RaycastTarget false, subtrees whose canvas group does not block raycasts, and
// anything outside a rect mask. From that graphic the press goes up to the nearest
// component that takes presses; a graphic with none above it still blocks the press
// (a panel background keeps presses from reaching the world behind it).
//
// Drags: once a pressed pointer has travelled DragThreshold canvas units the drag
// begins. A button dragged inside a scroll view hands the drag to the scroll view (its
// press ends with no click), as lists on phones do.
//
// One instance per scene: Scene::System<EventSystem>(). Canvases register themselves
// while active.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiTypes.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class Button;
class Canvas;
class GameObject;
class UiBehaviour;

class EventSystem : public SceneSystem {
  public:
    // Made by Scene::System<EventSystem>(); the scene is not kept.
    explicit EventSystem(Scene& i_Scene);

    // --- pointer input (screen pixels) -------------------------------------------
    // Returns the object whose graphic took the press, or null when the press fell
    // through every canvas (it is the world's then: the joystick may take it).
    GameObject* PointerDown(int i_PointerId, glm::vec2 i_ScreenPosition);
    void PointerMove(int i_PointerId, glm::vec2 i_ScreenPosition);
    void PointerUp(int i_PointerId, glm::vec2 i_ScreenPosition);
    // Ends a press without a click (the app went to the background, the touch was lost).
    void CancelPointer(int i_PointerId);
    void CancelAllPointers();

    bool IsPointerDown(int i_PointerId) const;
    // Last known position of a pointer, pressed or not; (0, 0) for one never seen.
    glm::vec2 PointerPosition(int i_PointerId) const;
    // Whether a press went to the UI (a graphic took it) and is still held.
    bool IsPointerOverUi(int i_PointerId) const;

    // --- keyboard text to the focused input field --------------------------------
    void TextInput(std::string_view i_Utf8);
    void Backspace();
    void Submit();
    UiBehaviour* Focused() const { return m_Focused.Get(); }
    // Moves the focus (null clears it); the old holder is told it lost it.
    void SetFocus(UiBehaviour* i_Target);

    // --- queries -------------------------------------------------------------------
    // The object of the topmost raycast-target graphic under a screen point, or null.
    GameObject* Raycast(glm::vec2 i_ScreenPosition);
    // The registered canvases, lowest sort order (drawn first) to highest.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // --- helpers for tests and the autoplay ----------------------------------------
    // Press and release at one point. Returns the element that acted on the click, or
    // null when nothing did (nothing there, covered, disabled).
    UiBehaviour* ClickAt(glm::vec2 i_ScreenPosition, int i_PointerId = 0);
    // Press and release at the centre of a button, through hit testing as a finger
    // would. Returns whether that button's click fired.
    bool Click(const Button& i_Button, int i_PointerId = 0);
    // Press at i_From, move in i_Steps equal steps to i_To, release there. [Limit: i_Steps >= 1]
    void Drag(glm::vec2 i_From, glm::vec2 i_To, int i_Steps = 8, int i_PointerId = 0);

    // Travel before a drag begins, canvas units. [Limit: >= 0]
    float DragThreshold() const { return m_DragThreshold; }
    void SetDragThreshold(float i_Units) { m_DragThreshold = i_Units < 0.0f ? 0.0f : i_Units; }

    // --- scene hooks ---------------------------------------------------------------
    void Register(Canvas& i_Canvas);
    void Unregister(const Canvas& i_Canvas);
    // Lays out the canvases whose screen size changed.
    void LateUpdate() override;
    void Clear() override;

  private:
    struct PointerState {
        int Id = 0;
        bool Down = false;
        glm::vec2 Position{0.0f};
        glm::vec2 PressPosition{0.0f};
        Handle<GameObject> Hit;
        Handle<UiBehaviour> Press;
        Handle<UiBehaviour> DragTarget;
        Handle<UiBehaviour> ScrollParent;
        bool PressActive = false;
        bool Inside = false;
        bool Dragging = false;
        bool EligibleForClick = true;
    };

    PointerState& State(int i_PointerId);
    const PointerState* FindState(int i_PointerId) const;
    void LayoutCanvases();
    GameObject* RaycastLaidOut(glm::vec2 i_ScreenPosition) const;
    PointerEventData MakeEvent(const PointerState& i_State, const UiBehaviour* i_Receiver,
                               glm::vec2 i_ScreenDelta) const;
    void Move(PointerState& io_State, glm::vec2 i_ScreenPosition);
    void Release(PointerState& io_State, glm::vec2 i_ScreenPosition, bool i_Cancel);
    std::vector<Canvas*> CanvasesTopFirst() const;

    std::vector<Handle<Canvas>> m_Canvases;
    // Boxed so a state stays put while handlers start presses of other pointers.
    std::vector<std::unique_ptr<PointerState>> m_Pointers;
    Handle<UiBehaviour> m_Focused;
    Handle<UiBehaviour> m_LastClicked;
    float m_DragThreshold = 25.0f;
    // The application's screen size at the last check of the canvases, and whether the
    // next frame checks them whatever the size (a canvas registered, one still waits).
    glm::ivec2 m_CheckedScreen{-1, -1};
    bool m_Recheck = true;
};

} // namespace Engine
