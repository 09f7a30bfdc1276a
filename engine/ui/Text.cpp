// Text properties, line breaking and the headless size estimate.
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
// Breaks text into lines, measures them and searches for a font size that fits the rectangle.
// Widths come from MeasureLine, which asks the one process-wide measure or falls back to an
// estimate, so wrapping, preferred size and best fit agree. Heights of whole texts are line count
// times font size times LineSpacing, whatever height the measure returns. Results are not cached;
// each query walks the string again.
Text::MeasureFunction& InstalledMeasure()
{
    static Text::MeasureFunction s_Measure;
    return s_Measure;
}

// Breaks one paragraph greedily at spaces so each line fits i_Width; a single word
// wider than the line stays whole.
void WrapParagraph(std::string_view i_Paragraph, float i_Width, float i_Size, bool i_Bold,
                   std::vector<std::string>& o_Lines)
{
    std::string line;
    std::size_t pos = 0;
    // The <= lets an empty paragraph through once, so a blank line still yields one empty entry.
    while (pos <= i_Paragraph.size()) {
        const std::size_t space = std::min(i_Paragraph.find(' ', pos), i_Paragraph.size());
        const std::string_view word = i_Paragraph.substr(pos, space - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // At size 10, not bold, the estimate is 5.5 per character: in a width of 30, "ab cd"
        // (27.5) stays together and "ef" starts a new line (44 with it). An empty line takes its
        // word unmeasured, which keeps overlong words whole.
        if (line.empty() || Text::MeasureLine(candidate, i_Size, i_Bold).x <= i_Width)
            line = std::move(candidate);
        else {
            o_Lines.push_back(std::move(line));
            line = std::string(word);
        }
        pos = space + 1;
    }
    o_Lines.push_back(std::move(line));
}
} // namespace

void Text::SetFontSize(float i_Size)
{
    if (i_Size > 0.0f && std::isfinite(i_Size)) m_FontSize = i_Size;
}

void Text::SetBestFit(bool i_BestFit, float i_MinSize, float i_MaxSize)
{
    m_BestFit = i_BestFit;
    // Bad limits leave the previous pair in place, though the flag above has already changed.
    if (i_MinSize > 0.0f && i_MaxSize >= i_MinSize) {
        m_MinSize = i_MinSize;
        m_MaxSize = i_MaxSize;
    }
}

void Text::SetOutline(bool i_Outline, const UiColor& i_Color)
{
    m_Outline = i_Outline;
    m_OutlineColor = i_Color;
}

glm::vec2 Text::MeasureLine(std::string_view i_Line, float i_FontSize, bool i_Bold)
{
    if (const MeasureFunction& measure = InstalledMeasure()) return measure(i_Line, i_FontSize, i_Bold);
    // Counts code points, not bytes: ten characters at size 40 come to 220 wide, or 240 in bold.
    const float advance = i_FontSize * (i_Bold ? 0.6f : 0.55f);
    return glm::vec2(static_cast<float>(Utf8::CountCodePoints(i_Line)) * advance, i_FontSize * LineSpacing);
}

void Text::SetMeasure(MeasureFunction i_Measure)
{
    InstalledMeasure() = std::move(i_Measure);
}

std::vector<std::string> Text::Lines(float i_FontSize) const
{
    std::vector<std::string> lines;
    const RectTransform* rect = GetRectTransform();
    // Without a rectangle the width is 0, which turns wrapping off below.
    const float width = rect ? rect->Size().x : 0.0f;
    std::string_view rest = m_Text;
    while (true) {
        const std::size_t newline = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, newline);
        if (m_Wrap && width > 0.0f)
            WrapParagraph(paragraph, width, i_FontSize, m_Bold, lines);
        else
            lines.emplace_back(paragraph);
        // Checked after adding the paragraph, so empty text gives one line and "a\n" gives two.
        if (newline == std::string_view::npos) break;
        rest = rest.substr(newline + 1);
    }
    return lines;
}

glm::vec2 Text::PreferredSize() const
{
    float width = 0.0f;
    std::size_t count = 0;
    std::string_view rest = m_Text;
    while (true) {
        const std::size_t newline = rest.find('\n');
        width = std::max(width, MeasureLine(rest.substr(0, newline), m_FontSize, m_Bold).x);
        ++count;
        if (newline == std::string_view::npos) break;
        rest = rest.substr(newline + 1);
    }
    return glm::vec2(width, static_cast<float>(count) * m_FontSize * LineSpacing);
}

float Text::ResolvedFontSize() const
{
    if (!m_BestFit) return m_FontSize;
    const RectTransform* rect = GetRectTransform();
    if (!rect) return m_FontSize;
    const glm::vec2 box = rect->Size();
    // Tries whole sizes downwards, so the first fit is the largest. Each size wraps anew because
    // the breaks move with it.
    for (float size = std::floor(m_MaxSize); size >= m_MinSize; size -= 1.0f) {
        const std::vector<std::string> lines = Lines(size);
        // Height needs no measuring, so it is tested first: three lines at size 40 take 144 and
        // fail a box 100 high.
        if (static_cast<float>(lines.size()) * size * LineSpacing > box.y) continue;
        const bool fits = std::all_of(lines.begin(), lines.end(),
                                      [&](const std::string& l) { return MeasureLine(l, size, m_Bold).x <= box.x; });
        if (fits) return size;
    }
    // Also reached when the limits hold no whole size, such as 10.2 to 10.8.
    return m_MinSize;
}

} // namespace Engine
