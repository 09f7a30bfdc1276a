// A button with press, release and drag events of its own, and a disabled tint that
// reaches every listed graphic, not only its own image.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTypes.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace BrindleKit {

// Events are raised only while the button is interactable, as the toolkit's button
// raises its own; a release follows every press that was raised, also when the button is
// disabled or hidden before the finger lifts (the release then comes at once).
class ExtendedButton : public Engine::Button {
public:
    // After the pointer events below, with no argument.
    Engine::Event<> onDown;
    Engine::Event<> onUp;
    Engine::Event<const Engine::PointerEventData&> OnDownEvent;
    Engine::Event<const Engine::PointerEventData&> OnUpEvent;
    Engine::Event<const Engine::PointerEventData&> OnBeginDragEvent;
    Engine::Event<const Engine::PointerEventData&> OnDragEvent;
    Engine::Event<const Engine::PointerEventData&> OnEndDragEvent;

    // Sets the button interactable or not, then tints every listed image and text except
    // the button's own target image (which the button's transition tints): the authored
    // colour when interactable, else the authored colour times the disabled colour. Texts
    // with an outline get the same for the outline colour.
    void SetInteractable(bool i_Value);

    // Lists an image, a plain text or an outlined ("rich") text and records its current
    // colour as its authored colour. Null and repeats are ignored.
    void AddImage(Engine::Image* i_Image);
    void AddText(Engine::Text* i_Text);
    void AddRichText(Engine::Text* i_Text);
    // Authoring-time binding: the button's own target image, then every image and text
    // below the button (outlined texts as rich texts) with their current colours.
    void SetRefs();

    void HandlePointerDown(const Engine::PointerEventData& i_Event) override;
    void HandlePointerUp(const Engine::PointerEventData& i_Event) override;
    void HandleBeginDrag(const Engine::PointerEventData& i_Event) override;
    void HandleDrag(const Engine::PointerEventData& i_Event) override;
    void HandleEndDrag(const Engine::PointerEventData& i_Event) override;

protected:
    void OnDisable() override;

private:
    Engine::Handle<Engine::Image> m_OriginalImage;
    std::vector<Engine::Handle<Engine::Image>> m_Images;
    std::vector<Engine::UiColor> m_ImagesOriginalColors;
    std::vector<Engine::Handle<Engine::Text>> m_Texts;
    std::vector<Engine::UiColor> m_TextsOriginalColors;
    std::vector<Engine::Handle<Engine::Text>> m_RichTexts;
    std::vector<Engine::UiColor> m_RichTextsOriginalColors;
    std::vector<Engine::UiColor> m_RichTextsOriginalOutlineColors;
    bool m_DownRaised = false;
    bool m_DragRaised = false;
    // The raised press, handed to the release a disabled button owes.
    Engine::PointerEventData m_PressEvent;
};

} // namespace BrindleKit
