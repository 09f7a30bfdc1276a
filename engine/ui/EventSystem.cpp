// Hit testing in draw order and routing of presses, clicks, drags and text.
#include "engine/ui/EventSystem.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {
namespace {

// The receivers of a press, found from the graphic hit upwards.
struct Targets {
    // Press, Drag and Scroll may name one behaviour, several or none. Scroll is filled only once
    // Drag is known, so it stands for a container that could take the drag over from Drag.
    UiBehaviour* Press = nullptr;
    UiBehaviour* Drag = nullptr;
    UiBehaviour* Scroll = nullptr;
};

// Walks from the hit object up through its parents, and the first enabled behaviour to ask for a
// role keeps it. With a Button inside a scroll container, Drag becomes the Button, since it
// reports WantsDrag, and Scroll becomes the container above it. A scroll container met before any
// drag receiver is not recorded as Scroll. The canvas object's own behaviours are still
// considered, because the walk stops only after looking at them.
Targets ResolveTargets(GameObject& i_Hit)
{
    Targets targets;
    for (Transform* t = &i_Hit.GetTransform(); t; t = t->Parent()) {
        GameObject& object = t->GetGameObject();
        for (const auto& component : object.Components()) {
            auto* behaviour = dynamic_cast<UiBehaviour*>(component.get());
            // Skipping a disabled behaviour does not stop the walk, so an enabled one on the same
            // object or further up can still take the role.
            if (!behaviour || !behaviour->Enabled() || behaviour->IsDestroyed()) continue;
            if (!targets.Press && behaviour->WantsPointer()) targets.Press = behaviour;
            if (!targets.Drag && behaviour->WantsDrag())
                targets.Drag = behaviour;
            else if (targets.Drag && !targets.Scroll && behaviour != targets.Drag && behaviour->IsScrollContainer())
                targets.Scroll = behaviour;
        }
        // Elements of one canvas never route to the objects the canvas sits under.
        if (object.GetComponent<Canvas>()) break;
    }
    return targets;
}

// Null gives an empty handle, so a role nobody took can be stored in the pointer state without a
// separate check.
template <class T> Handle<T> HandleOf(T* i_Target)
{
    return i_Target ? i_Target->template GetHandle<T>() : Handle<T>();
}

// A receiver that still exists and takes events.
UiBehaviour* Live(const Handle<UiBehaviour>& i_Handle)
{
    // Handlers may destroy or disable elements, so stored receivers pass through here again before
    // each use instead of being kept as raw pointers across calls.
    UiBehaviour* behaviour = i_Handle.Get();
    return behaviour && behaviour->IsActiveAndEnabled() ? behaviour : nullptr;
}

// Callers divide by this. The fallback of 1 for a missing receiver, rectangle or canvas leaves
// their values in screen pixels.
float CanvasScaleOf(const UiBehaviour* i_Behaviour)
{
    if (!i_Behaviour) return 1.0f;
    const RectTransform* rect = i_Behaviour->GetRectTransform();
    const Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    return canvas ? canvas->ScaleFactor() : 1.0f;
}
} // namespace

// The hit test walks each canvas tree in reverse draw order: later children first, a
// parent after its children. Kept as a friend-free helper over RectTransform's results.
struct EventSystemHitTest {
    static bool OnScreen(const RectTransform& i_CanvasRect, glm::vec2 i_Point)
    {
        return i_CanvasRect.RawScreenRect().Contains(i_Point);
    }

    // Depth-first search that returns the topmost object under the point, or null. An inactive
    // object, or one without a RectTransform, hides its whole subtree from the pointer. The group
    // state is passed down the recursion, so ancestors are not resolved again for each element.
    static GameObject* Tree(GameObject& i_Object, const GameObject& i_CanvasObject, glm::vec2 i_Point,
                            const CanvasGroup::State& i_Parent)
    {
        if (!i_Object.ActiveInHierarchy()) return nullptr;
        const RectTransform* rect = i_Object.GetComponent<RectTransform>();
        if (!rect) return nullptr;
        const RectTransform::Parts& parts = rect->GetParts();
        // A nested canvas has its own place in the sort order and is tested from CanvasesTopFirst;
        // entering it here would hit it in the wrong order. The root is exempt because it carries
        // a canvas itself.
        if (&i_Object != &i_CanvasObject && parts.OwnCanvas) return nullptr;
        const CanvasGroup::State state = CanvasGroup::Combine(i_Parent, parts.Group);
        // Checked before the children, so a point outside the mask rejects the masked object and
        // everything below it, including children that reach beyond the mask.
        if (const RectMask* mask = parts.Mask; mask && mask->Enabled())
            if (!rect->RawScreenRect().Contains(i_Point)) return nullptr;
        const auto& children = i_Object.GetTransform().Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (GameObject* hit = Tree((*it)->GetGameObject(), i_CanvasObject, i_Point, state)) return hit;
        // Comes after the children on purpose: a group further down that ignores its parent groups
        // can still block the pointer even when this object's state does not.
        if (!state.BlocksRaycasts) return nullptr;
        const Graphic* graphic = parts.Drawn;
        if (graphic && graphic->Enabled() && graphic->RaycastTarget() && rect->RawContainsScreenPoint(i_Point))
            return &i_Object;
        return nullptr;
    }
};

EventSystem::EventSystem(Scene& /*i_Scene*/) {}

// --- canvases --------------------------------------------------------------------------

void EventSystem::Register(Canvas& i_Canvas)
{
    // Set before the duplicate check, so registering a known canvas again still makes the next
    // LateUpdate look for pending layouts.
    m_Recheck = true;
    for (const Handle<Canvas>& canvas : m_Canvases)
        if (canvas.Get() == &i_Canvas) return;
    m_Canvases.push_back(i_Canvas.GetHandle<Canvas>());
}

void EventSystem::Unregister(const Canvas& i_Canvas)
{
    // Handles that no longer refer to a canvas are swept out in the same pass.
    m_Canvases.erase(std::remove_if(m_Canvases.begin(), m_Canvases.end(),
                                    [&](const Handle<Canvas>& c) { return !c || c.Get() == &i_Canvas; }),
                     m_Canvases.end());
}

// The stable sort keeps registration order among equal sort orders. Canvases A (0), B (5) and C
// (0), registered in that order, come out as A, C, B, and CanvasesTopFirst turns this into B, C,
// A.
std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() const
{
    std::vector<Canvas*> canvases;
    for (const Handle<Canvas>& handle : m_Canvases)
        if (Canvas* canvas = handle.Get(); canvas && canvas->IsActiveAndEnabled()) canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    return canvases;
}

std::vector<Canvas*> EventSystem::CanvasesTopFirst() const
{
    std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    std::reverse(canvases.begin(), canvases.end());
    return canvases;
}

void EventSystem::LayoutCanvases()
{
    for (Canvas* canvas : CanvasesInDrawOrder())
        canvas->Layout();
}

void EventSystem::LateUpdate()
{
    // A canvas's own settings and its activation lay it out at once, so only a change of
    // the application's screen size can leave one behind: other frames skip the check.
    const glm::ivec2 screen(Application::ScreenWidth(), Application::ScreenHeight());
    // Both conditions are needed: m_Recheck covers canvases that registered, or could not be laid
    // out, while the screen size stayed the same.
    if (screen == m_CheckedScreen && !m_Recheck) return;
    m_CheckedScreen = screen;
    auto waiting = [](const Handle<Canvas>& i_Handle) {
        const Canvas* canvas = i_Handle.Get();
        return canvas && canvas->IsActiveAndEnabled() && canvas->NeedsLayout();
    };
    // Most checks find no canvas needs it: skip building and sorting the draw order.
    if (std::any_of(m_Canvases.begin(), m_Canvases.end(), waiting))
        for (Canvas* canvas : CanvasesInDrawOrder())
            if (canvas->NeedsLayout()) canvas->Layout();
    // One that could not be laid out (no rectangle) is looked at again next frame.
    m_Recheck = std::any_of(m_Canvases.begin(), m_Canvases.end(), waiting);
}

// Pointers and focus are forgotten without any up, end-drag or focus-lost call to their receivers.
void EventSystem::Clear()
{
    m_Canvases.clear();
    m_Pointers.clear();
    m_Focused = {};
    m_LastClicked = {};
    m_Recheck = true;
}

// --- hit testing -----------------------------------------------------------------------

GameObject* EventSystem::RaycastLaidOut(glm::vec2 i_ScreenPosition) const
{
    // The first canvas with a hit wins. One that misses lets the point fall through to the canvas
    // below. Positions are used as last laid out, which is why Raycast and PointerDown call
    // LayoutCanvases first.
    for (Canvas* canvas : CanvasesTopFirst()) {
        // Nothing can be pressed off the screen, even where an element reaches beyond it.
        const RectTransform* rect = canvas->GetRectTransform();
        if (!rect || !EventSystemHitTest::OnScreen(*rect, i_ScreenPosition)) continue;
        if (GameObject* hit = EventSystemHitTest::Tree(canvas->GetGameObject(), canvas->GetGameObject(),
                                                       i_ScreenPosition, CanvasGroup::State{}))
            return hit;
    }
    return nullptr;
}

GameObject* EventSystem::Raycast(glm::vec2 i_ScreenPosition)
{
    LayoutCanvases();
    return RaycastLaidOut(i_ScreenPosition);
}

// --- pointer state ---------------------------------------------------------------------

EventSystem::PointerState& EventSystem::State(int i_PointerId)
{
    // Creates the state on first use of an id. Each state is allocated separately, so references
    // held by PointerDown, Move and Release stay valid if a handler introduces another pointer and
    // the list grows.
    for (const auto& state : m_Pointers)
        if (state->Id == i_PointerId) return *state;
    m_Pointers.push_back(std::make_unique<PointerState>());
    m_Pointers.back()->Id = i_PointerId;
    return *m_Pointers.back();
}

// Unlike State, adds nothing for an unknown id; the queries below then answer false or a zero
// position.
const EventSystem::PointerState* EventSystem::FindState(int i_PointerId) const
{
    for (const auto& state : m_Pointers)
        if (state->Id == i_PointerId) return state.get();
    return nullptr;
}

bool EventSystem::IsPointerDown(int i_PointerId) const
{
    const PointerState* state = FindState(i_PointerId);
    return state && state->Down;
}

glm::vec2 EventSystem::PointerPosition(int i_PointerId) const
{
    const PointerState* state = FindState(i_PointerId);
    return state ? state->Position : glm::vec2(0.0f);
}

// Answers from the object recorded at the press, not from what lies under the pointer now. It is
// false while the pointer is up.
bool EventSystem::IsPointerOverUi(int i_PointerId) const
{
    const PointerState* state = FindState(i_PointerId);
    return state && state->Down && state->Hit;
}

// Positions are given both in pixels and in the receiver's canvas units: at a scale of 2, a move
// of 10 pixels arrives as a Delta of 5. The flags are copied from the state as it is now, so
// callers update the state before building the event.
PointerEventData EventSystem::MakeEvent(const PointerState& i_State, const UiBehaviour* i_Receiver,
                                        glm::vec2 i_ScreenDelta) const
{
    const float scale = CanvasScaleOf(i_Receiver);
    PointerEventData event;
    event.PointerId = i_State.Id;
    event.ScreenPosition = i_State.Position;
    event.PressScreenPosition = i_State.PressPosition;
    event.ScreenDelta = i_ScreenDelta;
    event.Position = i_State.Position / scale;
    event.PressPosition = i_State.PressPosition / scale;
    event.Delta = i_ScreenDelta / scale;
    event.Dragging = i_State.Dragging;
    event.EligibleForClick = i_State.EligibleForClick;
    return event;
}

// --- pointer events --------------------------------------------------------------------

GameObject* EventSystem::PointerDown(int i_PointerId, glm::vec2 i_ScreenPosition)
{
    PointerState& state = State(i_PointerId);
    if (state.Down) {
        // A second down without an up (a lost release): end the old press first.
        Log::Debug("pointer {} pressed again without a release; the old press is cancelled", i_PointerId);
        // Must run before the state is overwritten below, or the old receiver would miss its up
        // and end-drag calls.
        Release(state, state.Position, true);
    }
    LayoutCanvases();
    GameObject* hit = RaycastLaidOut(i_ScreenPosition);
    const Targets targets = hit ? ResolveTargets(*hit) : Targets{};

    // The whole state is filled in before any handler runs, so a handler that queries this pointer
    // sees the new press.
    state.Down = true;
    state.Position = state.PressPosition = i_ScreenPosition;
    state.Hit = hit ? hit->GetHandle() : Handle<GameObject>();
    state.Press = HandleOf(targets.Press);
    state.DragTarget = HandleOf(targets.Drag);
    state.ScrollParent = HandleOf(targets.Scroll);
    // True while the press receiver is still owed an up call. Move and Release clear it just
    // before sending that call, so it is sent once per press.
    state.PressActive = targets.Press != nullptr;
    state.Inside = true;
    state.Dragging = false;
    state.EligibleForClick = true;

    // A press anywhere but on the focused element takes the focus away (ends editing).
    if (m_Focused && m_Focused.Get() != targets.Press) SetFocus(nullptr);
    if (targets.Press) targets.Press->HandlePointerDown(MakeEvent(state, targets.Press, glm::vec2(0.0f)));
    return hit;
}

void EventSystem::PointerMove(int i_PointerId, glm::vec2 i_ScreenPosition)
{
    Move(State(i_PointerId), i_ScreenPosition);
}

// Sends enter and exit, starts a drag when the threshold is reached, then sends the drag itself.
// PointerMove and an uncancelled Release both come through here.
void EventSystem::Move(PointerState& io_State, glm::vec2 i_ScreenPosition)
{
    const glm::vec2 delta = i_ScreenPosition - io_State.Position;
    io_State.Position = i_ScreenPosition;
    // The position is stored even without a press, so PointerPosition follows a hovering pointer.
    // A move of zero length sends no events.
    if (!io_State.Down || (delta.x == 0.0f && delta.y == 0.0f)) return;

    if (UiBehaviour* press = Live(io_State.Press); press && io_State.PressActive) {
        const RectTransform* rect = press->GetRectTransform();
        const bool inside = rect && rect->ContainsScreenPoint(i_ScreenPosition);
        // Only a change of side is reported, not every move.
        if (inside != io_State.Inside) {
            io_State.Inside = inside;
            const PointerEventData event = MakeEvent(io_State, press, delta);
            if (inside)
                press->HandlePointerEnter(event);
            else
                press->HandlePointerExit(event);
        }
    }

    if (!io_State.Dragging) {
        UiBehaviour* drag = Live(io_State.DragTarget);
        if (!drag) return;
        const float threshold = drag->UsesDragThreshold() ? m_DragThreshold : 0.0f;
        // Measured in a straight line from the press point, in canvas units: at a scale of 2, a
        // threshold of 10 units takes 20 pixels. Wandering about and coming back does not add up.
        const float travelled = glm::length(i_ScreenPosition - io_State.PressPosition) / CanvasScaleOf(drag);
        if (travelled < threshold) return;
        if (drag->YieldsDragToScrollView())
            if (UiBehaviour* scroll = Live(io_State.ScrollParent)) {
                // The threshold was judged by the original receiver. From here on the scroll
                // container replaces it for the rest of the gesture, including the end-drag call.
                drag = scroll;
                io_State.DragTarget = HandleOf(scroll);
            }
        // The press and the drag go to different elements: the press ends here.
        if (UiBehaviour* press = Live(io_State.Press); press && io_State.PressActive && press != drag) {
            // Reached only when press and drag receivers differ. An element that drags itself
            // keeps its press and may still be clicked if released over itself.
            io_State.PressActive = false;
            io_State.EligibleForClick = false;
            press->HandlePointerUp(MakeEvent(io_State, press, delta));
        }
        // Set after the up call above and before the begin call, so the begin event already
        // reports Dragging. The target is looked up again because the up handler may have removed
        // it.
        io_State.Dragging = true;
        if (UiBehaviour* target = Live(io_State.DragTarget))
            target->HandleBeginDrag(MakeEvent(io_State, target, delta));
    }
    // The move that starts a drag also delivers its first drag call, with the delta of that move
    // alone. With a threshold of 10 units and moves of 4, the third move starts the drag and
    // reports 4, not 12.
    if (UiBehaviour* target = Live(io_State.DragTarget)) target->HandleDrag(MakeEvent(io_State, target, delta));
}

void EventSystem::PointerUp(int i_PointerId, glm::vec2 i_ScreenPosition)
{
    PointerState& state = State(i_PointerId);
    // An up without a down, such as one following a cancel, only records the position.
    if (!state.Down) {
        state.Position = i_ScreenPosition;
        return;
    }
    Release(state, i_ScreenPosition, false);
}

void EventSystem::CancelPointer(int i_PointerId)
{
    PointerState& state = State(i_PointerId);
    if (state.Down) Release(state, state.Position, true);
}

void EventSystem::CancelAllPointers()
{
    // Goes by index because a handler may add a pointer, which would invalidate iterators.
    for (std::size_t i = 0; i < m_Pointers.size(); ++i)
        if (m_Pointers[i]->Down) Release(*m_Pointers[i], m_Pointers[i]->Position, true);
}

// Ends a press in a fixed order: last move, up, click, focus, end of drag, then reset. Cancelling
// skips the move and the click but still sends up and end-drag, so receivers are not left in a
// pressed or dragging state.
void EventSystem::Release(PointerState& io_State, glm::vec2 i_ScreenPosition, bool i_Cancel)
{
    // Delivers any movement since the last event, which may itself start a drag and end the press
    // before the click is considered.
    if (!i_Cancel) Move(io_State, i_ScreenPosition);
    if (i_Cancel) io_State.EligibleForClick = false;

    if (UiBehaviour* press = Live(io_State.Press); press && io_State.PressActive) {
        io_State.PressActive = false;
        const PointerEventData event = MakeEvent(io_State, press, glm::vec2(0.0f));
        press->HandlePointerUp(event);
        if (io_State.EligibleForClick) {
            // Tests again after the up handler has run, since that handler may have changed what
            // lies under the pointer.
            GameObject* hit = RaycastLaidOut(i_ScreenPosition);
            const Targets targets = hit ? ResolveTargets(*hit) : Targets{};
            // Click only when the release lands on the element that took the press
            // (and the up handler did not remove it).
            if (targets.Press == press && Live(io_State.Press)) {
                // Read before the click handler, which may change the answer, for instance by
                // making the element non-interactable. HandleClick is called either way; the
                // answer decides whether this counts as the last click and may take focus.
                const bool acts = press->AcceptsPointer();
                press->HandleClick(event);
                if (acts) {
                    m_LastClicked = HandleOf(press);
                    if (press->TakesFocus() && Live(io_State.Press)) SetFocus(press);
                }
            }
        }
    }
    if (io_State.Dragging)
        if (UiBehaviour* target = Live(io_State.DragTarget))
            target->HandleEndDrag(MakeEvent(io_State, target, glm::vec2(0.0f)));

    // Cleared last, so handlers called above still see the pointer as down. The position is kept
    // for PointerPosition.
    io_State.Down = false;
    io_State.Dragging = false;
    io_State.PressActive = false;
    io_State.Hit = {};
    io_State.Press = {};
    io_State.DragTarget = {};
    io_State.ScrollParent = {};
}

// --- focus and text --------------------------------------------------------------------

void EventSystem::SetFocus(UiBehaviour* i_Target)
{
    // Null when the focused element no longer exists; then only the new one is notified.
    UiBehaviour* old = m_Focused.Get();
    if (old == i_Target) return;
    // Changed before either callback, so a handler that calls SetFocus works from the new focus.
    // The old element hears of its loss before the new one hears of its gain.
    m_Focused = HandleOf(i_Target);
    if (old) old->HandleFocusLost();
    if (i_Target) i_Target->HandleFocus();
}

void EventSystem::TextInput(std::string_view i_Utf8)
{
    // Text is dropped when nothing is focused or the focused element is inactive or disabled; the
    // focus itself stays as it is.
    if (UiBehaviour* focused = Live(m_Focused)) focused->HandleTextInput(i_Utf8);
}

void EventSystem::Backspace()
{
    if (UiBehaviour* focused = Live(m_Focused)) focused->HandleBackspace();
}

void EventSystem::Submit()
{
    if (UiBehaviour* focused = Live(m_Focused)) focused->HandleSubmit();
}

// --- helpers ---------------------------------------------------------------------------

UiBehaviour* EventSystem::ClickAt(glm::vec2 i_ScreenPosition, int i_PointerId)
{
    // Cleared first so that an earlier click cannot be returned. The result is null when the press
    // hit nothing, or when its receiver did not accept the pointer.
    m_LastClicked = {};
    PointerDown(i_PointerId, i_ScreenPosition);
    PointerUp(i_PointerId, i_ScreenPosition);
    UiBehaviour* clicked = m_LastClicked.Get();
    m_LastClicked = {};
    return clicked;
}

// Goes through the full hit test, so it returns false when another element covers the button's
// centre, and that element receives the click instead.
bool EventSystem::Click(const Button& i_Button, int i_PointerId)
{
    const RectTransform* rect = i_Button.GetRectTransform();
    if (!rect || !i_Button.GetGameObject().ActiveInHierarchy()) return false;
    const auto corners = rect->WorldCorners();
    // Corners 0 and 2 are opposite, so their average is the centre: (100, 200) and (300, 260) give
    // (200, 230).
    const glm::vec2 centre = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    return ClickAt(centre, i_PointerId) == &i_Button;
}

void EventSystem::Drag(glm::vec2 i_From, glm::vec2 i_To, int i_Steps, int i_PointerId)
{
    // At least one move is made, which also avoids dividing by zero. From 0 to 100 in 4 steps the
    // pointer stops at 25, 50, 75 and 100; a drag begins at the first stop that reaches the
    // threshold.
    const int steps = std::max(1, i_Steps);
    PointerDown(i_PointerId, i_From);
    for (int i = 1; i <= steps; ++i)
        PointerMove(i_PointerId, i_From + (i_To - i_From) * (static_cast<float>(i) / static_cast<float>(steps)));
    PointerUp(i_PointerId, i_To);
}

} // namespace Engine
