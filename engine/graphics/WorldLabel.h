// Text and/or an icon floating at a point of the world, always facing the screen:
// price labels over unlock spots, "+20$" over the player, order bubbles.
//
// Drawn over the 3D picture and under the UI, farthest first. The label keeps its world
// size, so it shrinks with distance like the objects around it.
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Color.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <string>

namespace Engine {

class WorldLabel : public Component {
  public:
    // UTF-8 text; empty for an icon-only label.
    const std::string& Text() const { return m_Text; }
    void SetText(std::string i_Text) { m_Text = std::move(i_Text); }
    // An icon of the renderer's atlas ("Burger", "coin", ...), shown left of the text;
    // empty for none. An unknown name draws a placeholder and logs once.
    const std::string& Icon() const { return m_Icon; }
    void SetIcon(std::string i_Icon) { m_Icon = std::move(i_Icon); }

    const Color& TextColor() const { return m_Color; }
    void SetTextColor(const Color& i_Color) { m_Color = i_Color; }
    // Opaque-enough outline colour drawn under the text for contrast; alpha 0 for none.
    const Color& OutlineColor() const { return m_Outline; }
    void SetOutlineColor(const Color& i_Color) { m_Outline = i_Color; }
    // A rounded bubble behind the content; alpha 0 for none.
    const Color& BackgroundColor() const { return m_Background; }
    void SetBackgroundColor(const Color& i_Color) { m_Background = i_Color; }

    // Height of a line of text (and of the icon) in world units [Limit: > 0].
    float Size() const { return m_Size; }
    void SetSize(float i_WorldUnits) { m_Size = i_WorldUnits > 0 ? i_WorldUnits : m_Size; }

    // A ring around the bubble filled clockwise from the top, in [0, 1]; below 0 for none.
    float RingFill() const { return m_RingFill; }
    void SetRingFill(float i_Fill) { m_RingFill = i_Fill; }
    const Color& RingColor() const { return m_RingColor; }
    void SetRingColor(const Color& i_Color) { m_RingColor = i_Color; }

    // Offset from the object's position in world units (not rotated with the object).
    const glm::vec3& WorldOffset() const { return m_Offset; }
    void SetWorldOffset(const glm::vec3& i_Offset) { m_Offset = i_Offset; }

    bool Visible() const { return m_Visible; }
    void SetVisible(bool i_Visible) { m_Visible = i_Visible; }

    // Where the label's centre is in the world.
    glm::vec3 Anchor() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderRegistry;
    std::string m_Text;
    std::string m_Icon;
    Color m_Color = Color::White();
    Color m_Outline = Color::Clear();
    Color m_Background = Color::Clear();
    Color m_RingColor = Color::Hex(0x4CD964);
    glm::vec3 m_Offset{0.0f};
    float m_Size = 0.5f;
    float m_RingFill = -1.0f;
    bool m_Visible = true;
    std::size_t m_RegistrySlot = static_cast<std::size_t>(-1);
};

} // namespace Engine
