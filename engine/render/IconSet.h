// Named pictures of the 2D pass: food and money icons from the colour emoji font, and
// images loaded from PNG files, packed into the sprite atlas.
//
// The emoji font is a fixed-size bitmap font (about 136x128 per glyph), so each icon is
// rendered once at its own size and kept with two smaller copies; a drawn icon samples
// the copy nearest above its drawn size, which keeps it smooth when shrunk.
#pragma once

#include "engine/render/SpriteAtlas.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class IconSet {
  public:
    IconSet(SpriteAtlas& i_Atlas, std::string i_EmojiFontPath);
    ~IconSet();
    IconSet(const IconSet&) = delete;
    IconSet& operator=(const IconSet&) = delete;

    // Names are matched without regard to case: "Burger", "Cake", "Coffee", "Donut",
    // "Fries", "Soop" (also "Soup"), "Sushi", "Pizza", "Juice", "Glass", "coin", "cash",
    // "gold", "bag", "briefcase", "trophy", "star", "gift", "slot", "joystick", "wheel",
    // "crown", "lock", "hourglass", "waiter", "table", "floor", "bell", "shop", "hockey", "wall",
    // "plant", "flower", "paint", "magnet",
    // and every image added below.
    static std::vector<std::string> BuiltInNames();
    bool IsKnown(std::string_view i_Name) const;

    // The atlas region for a name drawn i_DrawnHeight pixels tall; null for an unknown
    // name or a glyph the font cannot draw (logged once per name).
    const AtlasRegion* Find(std::string_view i_Name, float i_DrawnHeight);
    // Full-size pixel dimensions of a picture; zero when unknown.
    glm::vec2 NativeSize(std::string_view i_Name);

    // Adds or replaces a picture from straight-alpha RGBA rows. False on bad sizes.
    bool AddImage(std::string_view i_Name, int i_Width, int i_Height, const std::uint8_t* i_Rgba);
    // Loads a PNG (or any format stb_image reads). False, with a log line, when unreadable.
    bool LoadImage(std::string_view i_Name, const std::string& i_Path);

  private:
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
};

} // namespace Engine
