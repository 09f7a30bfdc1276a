// Extended button: forwarded pointer events and the tint of its listed graphics.
#include "framework/ui/ExtendedButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace BrindleKit {
namespace {
// Adds paired press and drag events to a button and tints a list of child graphics with its
// interactable state. Two flags record which down and begin-drag events were raised, so that up
// and end-drag follow only those, even when the button is disabled midway. The Add methods store
// each graphic with its colour, and SetInteractable computes each tint from these stored colours.
// SetRefs fills the lists from the target graphic and the children.
template <class T> bool Listed(const std::vector<Engine::Handle<T>>& i_List, const T* i_Item)
{
    return std::any_of(i_List.begin(), i_List.end(), [&](const Engine::Handle<T>& h) { return h.Get() == i_Item; });
}
} // namespace

void ExtendedButton::HandlePointerDown(const Engine::PointerEventData& i_Event)
{
    Button::HandlePointerDown(i_Event);
    if (!IsInteractable()) return;
    m_DownRaised = true;
    // Kept because OnDisable receives no pointer event and needs one to end the press with.
    m_PressEvent = i_Event;
    OnDownEvent.Raise(i_Event);
    onDown.Raise();
}

void ExtendedButton::HandlePointerUp(const Engine::PointerEventData& i_Event)
{
    Button::HandlePointerUp(i_Event);
    // Tests the flag, not IsInteractable, so a button made non-interactable during a press still
    // raises the matching up.
    if (!m_DownRaised) return;
    m_DownRaised = false;
    OnUpEvent.Raise(i_Event);
    onUp.Raise();
}

void ExtendedButton::HandleBeginDrag(const Engine::PointerEventData& i_Event)
{
    Button::HandleBeginDrag(i_Event);
    // A drag counts only within a press that raised its down event.
    if (!m_DownRaised || !IsInteractable()) return;
    m_DragRaised = true;
    OnBeginDragEvent.Raise(i_Event);
}

void ExtendedButton::HandleDrag(const Engine::PointerEventData& i_Event)
{
    Button::HandleDrag(i_Event);
    if (m_DragRaised) OnDragEvent.Raise(i_Event);
}

void ExtendedButton::HandleEndDrag(const Engine::PointerEventData& i_Event)
{
    Button::HandleEndDrag(i_Event);
    if (!m_DragRaised) return;
    m_DragRaised = false;
    OnEndDragEvent.Raise(i_Event);
}

void ExtendedButton::OnDisable()
{
    Button::OnDisable();
    // The finger may still be down, but this button hears no more of it: end what was raised.
    Engine::PointerEventData ended = m_PressEvent;
    // The forced release must not count as a click.
    ended.EligibleForClick = false;
    // The drag ends before the press that contains it. Each flag is cleared before its event is
    // raised, so a handler that gets back here can't raise the same end twice.
    if (m_DragRaised) {
        m_DragRaised = false;
        OnEndDragEvent.Raise(ended);
    }
    if (m_DownRaised) {
        m_DownRaised = false;
        OnUpEvent.Raise(ended);
        onUp.Raise();
    }
}

void ExtendedButton::SetInteractable(bool i_Value)
{
    Button::SetInteractable(i_Value);
    const Engine::UiColor disabled = Colors().Disabled;
    // Starts from the stored colour, never the current one, so disabling twice doesn't darken
    // twice and enabling restores the exact colour.
    auto tint = [&](const Engine::UiColor& i_Authored) { return i_Value ? i_Authored : i_Authored * disabled; };
    // The button's own target image is listed but skipped in this loop.
    const Engine::Image* own = m_OriginalImage.Get();
    for (std::size_t i = 0; i < m_Images.size(); ++i)
        if (Engine::Image* image = m_Images[i].Get(); image && image != own)
            image->SetColor(tint(m_ImagesOriginalColors[i]));
    for (std::size_t i = 0; i < m_Texts.size(); ++i)
        if (Engine::Text* text = m_Texts[i].Get()) text->SetColor(tint(m_TextsOriginalColors[i]));
    for (std::size_t i = 0; i < m_RichTexts.size(); ++i) {
        Engine::Text* text = m_RichTexts[i].Get();
        if (!text) continue;
        text->SetColor(tint(m_RichTextsOriginalColors[i]));
        text->SetOutlineColor(tint(m_RichTextsOriginalOutlineColors[i]));
    }
}

void ExtendedButton::AddImage(Engine::Image* i_Image)
{
    if (!i_Image || Listed(m_Images, i_Image)) return;
    m_Images.push_back(i_Image->GetHandle<Engine::Image>());
    // The colour list runs parallel to the handle list and shares its index, so both must grow
    // together. The colour taken here becomes the one restored later, so add a graphic while it
    // shows its normal colour.
    m_ImagesOriginalColors.push_back(i_Image->Color());
}

void ExtendedButton::AddText(Engine::Text* i_Text)
{
    if (!i_Text || Listed(m_Texts, i_Text)) return;
    m_Texts.push_back(i_Text->GetHandle<Engine::Text>());
    m_TextsOriginalColors.push_back(i_Text->Color());
}

void ExtendedButton::AddRichText(Engine::Text* i_Text)
{
    if (!i_Text || Listed(m_RichTexts, i_Text)) return;
    m_RichTexts.push_back(i_Text->GetHandle<Engine::Text>());
    m_RichTextsOriginalColors.push_back(i_Text->Color());
    // Rich texts keep a third parallel list, as their outline is tinted along with the fill.
    m_RichTextsOriginalOutlineColors.push_back(i_Text->OutlineColor());
}

void ExtendedButton::SetRefs()
{
    // The cast gives null when the target graphic is not an image; then no image is exempt from
    // the tint.
    if (auto* own = dynamic_cast<Engine::Image*>(TargetGraphic())) {
        m_OriginalImage = own->GetHandle<Engine::Image>();
        AddImage(own);
    }
    // If this search finds the target image again, AddImage drops the duplicate, so calling
    // SetRefs again adds no second entry.
    for (Engine::Image* image : GetGameObject().GetComponentsInChildren<Engine::Image>(true))
        AddImage(image);
    for (Engine::Text* text : GetGameObject().GetComponentsInChildren<Engine::Text>(true)) {
        if (text->Outline())
            AddRichText(text);
        else
            AddText(text);
    }
}

} // namespace BrindleKit
