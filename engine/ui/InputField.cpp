// Text entry: filtering, limits, focus and the label.
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine {
namespace {
bool IsControl(char32_t i_Cp)
{
    return i_Cp < 0x20 || i_Cp == 0x7F || (i_Cp >= 0x80 && i_Cp <= 0x9F) || i_Cp == 0x2028 || i_Cp == 0x2029;
}

bool IsAsciiDigit(char32_t i_Cp)
{
    return i_Cp >= '0' && i_Cp <= '9';
}

bool IsNameLetter(char32_t i_Cp)
{
    // Beyond ASCII every character counts as a letter: names come in every script, and
    // the toolkit carries no Unicode tables.
    return (i_Cp >= 'a' && i_Cp <= 'z') || (i_Cp >= 'A' && i_Cp <= 'Z') || IsAsciiDigit(i_Cp) || i_Cp >= 0x80;
}
} // namespace

// The rules look at what io_Text already holds, so its starting content matters: the setters pass
// an empty string to filter a whole text afresh, AppendText a copy of the current text to extend
// it.
int InputField::Filter(std::string& io_Text, std::string_view i_Utf8) const
{
    std::size_t count = Utf8::CountCodePoints(io_Text);
    int kept = 0;
    bool malformed = false;
    for (std::size_t pos = 0; pos < i_Utf8.size();) {
        char32_t cp = 0;
        // The loop header has no step, so progress rests on Decode moving pos, on failure too.
        if (!Utf8::Decode(i_Utf8, pos, cp)) {
            malformed = true;
            continue;
        }
        if (IsControl(cp)) continue;
        // Refused characters never reach the count: with a limit of 3, IntegerNumber turns
        // "1a2b34" into "123".
        if (m_CharacterLimit > 0 && count >= static_cast<std::size_t>(m_CharacterLimit)) break;
        bool accept = true;
        switch (m_ContentType) {
        case InputContentType::Standard:
            break;
        case InputContentType::IntegerNumber:
            // The test is on what was kept, not on the input position: "x-5" gives "-5", while
            // "5-3" gives "53".
            accept = IsAsciiDigit(cp) || (cp == '-' && io_Text.empty());
            break;
        case InputContentType::Name:
            if (cp == ' ')
                accept = !io_Text.empty() && io_Text.back() != ' ';
            else
                accept = IsNameLetter(cp) || cp == '\'' || cp == '-';
            break;
        }
        if (!accept) continue;
        Utf8::Append(io_Text, cp);
        ++count;
        ++kept;
    }
    if (malformed)
        Log::Warning("input field '{}': malformed UTF-8 in the typed text was dropped", GetGameObject().Name());
    return kept;
}

void InputField::SetText(std::string_view i_Text)
{
    std::string text;
    Filter(text, i_Text);
    // Compared after filtering, so input that reduces to the present text raises nothing.
    if (text == m_Text) return;
    m_Text = std::move(text);
    Changed(true);
}

void InputField::SetTextWithoutNotify(std::string_view i_Text)
{
    std::string text;
    Filter(text, i_Text);
    m_Text = std::move(text);
    Changed(false);
}

void InputField::SetCharacterLimit(int i_Limit)
{
    m_CharacterLimit = i_Limit < 0 ? 0 : i_Limit;
    // Runs the present text through the filter again under the new limit; listeners hear of it if
    // that shortens the text.
    SetText(std::string(m_Text));
}

void InputField::SetContentType(InputContentType i_Type)
{
    m_ContentType = i_Type;
    // Text the new type refuses is dropped at once: "a-12" becomes "-12" under IntegerNumber.
    SetText(std::string(m_Text));
}

void InputField::SetTextComponent(Text* i_Text)
{
    m_Label = i_Text ? i_Text->GetHandle<Text>() : Handle<Text>();
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* i_Placeholder)
{
    m_Placeholder = i_Placeholder ? i_Placeholder->GetHandle<Graphic>() : Handle<Graphic>();
    UpdateLabel();
}

int InputField::AppendText(std::string_view i_Utf8)
{
    if (!m_Focused || !IsInteractable()) return 0;
    // Filtering a copy leaves m_Text alone when nothing is kept, and then no event is raised.
    std::string text = m_Text;
    const int kept = Filter(text, i_Utf8);
    if (kept > 0) {
        m_Text = std::move(text);
        Changed(true);
    }
    return kept;
}

void InputField::Backspace()
{
    if (!m_Focused || !IsInteractable() || m_Text.empty()) return;
    Utf8::PopBack(m_Text);
    Changed(true);
}

void InputField::Submit()
{
    if (!m_Focused) return;
    EventSystem* events = GetScene().FindSystem<EventSystem>();
    // While the event system has this field as its focus, editing ends through it so that its own
    // record is cleared too; otherwise the field ends editing itself.
    if (events && events->Focused() == this)
        events->SetFocus(nullptr);
    else
        HandleFocusLost();
}

void InputField::HandleFocus()
{
    if (IsInteractable()) m_Focused = true;
}

void InputField::HandleFocusLost()
{
    if (!m_Focused) return;
    // Cleared before any event is raised, so a listener that calls Submit returns at once and
    // OnEndEdit is not raised twice for one edit.
    m_Focused = false;
    if (m_ContentType == InputContentType::Name && !m_Text.empty() && m_Text.back() == ' ') {
        // One pop is enough because the Name filter never keeps two spaces in a row.
        // OnValueChanged goes out first, then OnEndEdit with the trimmed text.
        m_Text.pop_back();
        Changed(true);
    }
    OnEndEdit.Raise(m_Text);
}

void InputField::HandleTextInput(std::string_view i_Utf8)
{
    AppendText(i_Utf8);
}

void InputField::HandleBackspace()
{
    Backspace();
}

void InputField::HandleSubmit()
{
    Submit();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    Submit();
}

void InputField::Changed(bool i_Notify)
{
    // The label is updated before the event, so listeners find it in step with the text.
    UpdateLabel();
    if (i_Notify) OnValueChanged.Raise(m_Text);
}

void InputField::UpdateLabel() const
{
    if (Text* label = m_Label.Get()) label->SetText(m_Text);
    if (Graphic* placeholder = m_Placeholder.Get()) placeholder->SetEnabled(m_Text.empty());
}

} // namespace Engine
