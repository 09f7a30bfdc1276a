// A picture on the UI: a sprite key the renderer resolves, colour, and fill.
#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where a fill starts: Left or Right for horizontal fills, Bottom or Top for vertical
// ones, any of the four for radial fills (the angle the sweep starts at).
enum class FillOrigin { Bottom, Right, Top, Left };

class Image : public Graphic, public IFillTarget {
  public:
    // Name of the picture ("icon_burger", "coin", "button_round"); empty draws a plain
    // rectangle in the colour.
    const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(std::string i_Sprite) { m_Sprite = std::move(i_Sprite); }

    ImageType Type() const { return m_Type; }
    void SetType(ImageType i_Type) { m_Type = i_Type; }
    FillMethod Method() const { return m_FillMethod; }
    void SetFillMethod(FillMethod i_Method) { m_FillMethod = i_Method; }
    FillOrigin Origin() const { return m_FillOrigin; }
    void SetFillOrigin(FillOrigin i_Origin) { m_FillOrigin = i_Origin; }
    // Radial fills sweep clockwise (true) or anticlockwise from their origin.
    bool FillClockwise() const { return m_Clockwise; }
    void SetFillClockwise(bool i_Clockwise) { m_Clockwise = i_Clockwise; }
    // Part shown of a Filled image. [Limit: 0..1, clamped]
    float FillAmount() const override { return m_FillAmount; }
    void SetFillAmount(float i_Amount) override;

    // Whether the point i_Uv (0..1 across the rectangle from its bottom-left corner) is
    // drawn under the current fill; always true for Simple and Sliced images. The
    // renderer's fill follows this definition.
    bool FillCovers(glm::vec2 i_Uv) const;

  private:
    std::string m_Sprite;
    ImageType m_Type = ImageType::Simple;
    FillMethod m_FillMethod = FillMethod::Radial360;
    FillOrigin m_FillOrigin = FillOrigin::Bottom;
    bool m_Clockwise = true;
    float m_FillAmount = 1.0f;
};

} // namespace Engine
