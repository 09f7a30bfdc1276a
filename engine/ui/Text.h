// A text label on the UI: string, font size in canvas units, colour and alignment.
//
// Layout needs sizes of text before anything is drawn, and headless runs draw nothing:
// the toolkit estimates widths from the count of characters (every glyph 0.55 of the
// font size wide, 0.6 when bold; lines 1.2 of the font size apart). The renderer, which
// measures with the real font, may install its measure with SetMeasure.
#pragma once

#include "engine/ui/Graphic.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Texts are transparent to the pointer unless SetRaycastTarget(true): a label over a
// control should never be what catches the press.
class Text : public Graphic {
  public:
    Text() { SetRaycastTarget(false); }

    // Width and height, canvas units, of one line of UTF-8 text at a font size.
    using MeasureFunction = std::function<glm::vec2(std::string_view i_Line, float i_FontSize, bool i_Bold)>;

    // The string shown, UTF-8 ('\n' breaks lines). Named GetText since Text is the type.
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string i_Text) { m_Text = std::move(i_Text); }

    // Canvas units. [Limit: > 0]
    float FontSize() const { return m_FontSize; }
    void SetFontSize(float i_Size);
    // Key of the font the renderer uses; "default" unless set.
    const std::string& Font() const { return m_Font; }
    void SetFont(std::string i_Font) { m_Font = std::move(i_Font); }
    TextAlignment Alignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment i_Alignment) { m_Alignment = i_Alignment; }
    bool Bold() const { return m_Bold; }
    void SetBold(bool i_Bold) { m_Bold = i_Bold; }
    // Lines longer than the rectangle break at spaces (true) or run over (false).
    bool Wrap() const { return m_Wrap; }
    void SetWrap(bool i_Wrap) { m_Wrap = i_Wrap; }

    // Best fit: the largest whole font size in [min, max] at which the text fits its
    // rectangle; the minimum when none does. [Limit: 0 < min <= max]
    bool BestFit() const { return m_BestFit; }
    void SetBestFit(bool i_BestFit, float i_MinSize, float i_MaxSize);
    float BestFitMinSize() const { return m_MinSize; }
    float BestFitMaxSize() const { return m_MaxSize; }

    // An outline drawn around the glyphs (the "rich" look of titles).
    bool Outline() const { return m_Outline; }
    UiColor OutlineColor() const { return m_OutlineColor; }
    void SetOutline(bool i_Outline, const UiColor& i_Color = UiColor(0, 0, 0, 1));
    void SetOutlineColor(const UiColor& i_Color) { m_OutlineColor = i_Color; }

    // The font size the text is drawn at: FontSize, or the best fit in its rectangle.
    float ResolvedFontSize() const;
    // The lines as drawn at a font size within the current rectangle width.
    std::vector<std::string> Lines(float i_FontSize) const;
    // Size of the text, unwrapped, at FontSize, canvas units.
    glm::vec2 PreferredSize() const;

    // Measures one line with the installed measure (or the estimate).
    static glm::vec2 MeasureLine(std::string_view i_Line, float i_FontSize, bool i_Bold);
    // Replaces the estimate for the whole process; an empty function restores it.
    static void SetMeasure(MeasureFunction i_Measure);
    // Distance between baselines, as a multiple of the font size.
    static constexpr float LineSpacing = 1.2f;

  private:
    std::string m_Text;
    std::string m_Font = "default";
    float m_FontSize = 40.0f;
    TextAlignment m_Alignment = TextAlignment::MiddleCenter;
    bool m_Bold = false;
    bool m_Wrap = true;
    bool m_BestFit = false;
    float m_MinSize = 10.0f;
    float m_MaxSize = 40.0f;
    bool m_Outline = false;
    UiColor m_OutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
};

} // namespace Engine
