// A one-line text entry: focus by tapping, text fed in by the caller, filtered per content type.
//
// Text arrives as UTF-8 from the platform (the window's text-input events, a scripted
// driver headless) through the event system to the focused field. Every character
// passes the filter: control characters (C0, DEL, C1, line and paragraph separators) and
// malformed UTF-8 are always refused; IntegerNumber keeps digits and one leading minus;
// Name keeps ASCII letters and digits, every character beyond ASCII (names come in
// every script), apostrophes, hyphens and single spaces between words (a trailing
// space is dropped when editing ends). CharacterLimit counts characters (code points),
// not bytes.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <string_view>

namespace Engine {

class Text;
class Graphic;

enum class InputContentType { Standard, IntegerNumber, Name };

class InputField : public Selectable {
  public:
    // Raised with the whole text after every change.
    Event<const std::string&> OnValueChanged;
    // Raised with the text when editing ends (submit, or focus lost).
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return m_Text; }
    // Replaces the text, through the filter and limit; raises OnValueChanged on change.
    void SetText(std::string_view i_Text);
    void SetTextWithoutNotify(std::string_view i_Text);

    // Most characters kept; 0 for no limit. [Limit: >= 0] Shortens a longer text.
    int CharacterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int i_Limit);
    InputContentType ContentType() const { return m_ContentType; }
    void SetContentType(InputContentType i_Type);

    // The label that shows the text, and the graphic shown while the text is empty.
    void SetTextComponent(Text* i_Text);
    void SetPlaceholder(Graphic* i_Placeholder);

    bool IsFocused() const { return m_Focused; }
    // Typed text at the end of the field (only while focused). Returns how many
    // characters were kept.
    int AppendText(std::string_view i_Utf8);
    // Removes the last character (only while focused).
    void Backspace();
    // Ends editing: OnEndEdit, focus lost.
    void Submit();

    bool TakesFocus() const override { return true; }
    void HandleFocus() override;
    void HandleFocusLost() override;
    void HandleTextInput(std::string_view i_Utf8) override;
    void HandleBackspace() override;
    void HandleSubmit() override;

  protected:
    void OnDisable() override;

  private:
    // Appends what the filter allows of i_Utf8 to io_Text; returns characters kept.
    int Filter(std::string& io_Text, std::string_view i_Utf8) const;
    void Changed(bool i_Notify);
    void UpdateLabel() const;

    std::string m_Text;
    int m_CharacterLimit = 0;
    InputContentType m_ContentType = InputContentType::Standard;
    Handle<Text> m_Label;
    Handle<Graphic> m_Placeholder;
    bool m_Focused = false;
};

} // namespace Engine
