// The profile pop-up: the player's name, editable, and rows of lifetime statistics on tabs.
#pragma once

#include "game/data/GameStats.h"

#include "engine/core/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Button;
class InputField;
class Scene;
class Text;
} // namespace Engine

namespace Restaurant::Screens {
using namespace Data;

// One authored row: its title and the statistic it shows.
struct ProfileDetail {
    std::string title;
    GameStats gameStats = GameStats::TotalServedFood;

    static constexpr const char* Resource = "data/Profile.json";
    static std::vector<ProfileDetail> BuiltIn();
    // The authored rows; a file that cannot be read or holds a bad row keeps the built-in
    // rows, with a log line.
    static std::vector<ProfileDetail> Load(std::string_view i_Resource = Resource);
};

// One row of the profile.
class ProfilePanel : public Engine::Component {
public:
    Engine::Text* title = nullptr;
    Engine::Text* value = nullptr;
    std::optional<ProfileDetail> profileDetail;

    // title := the detail's title; value := the statistic now, in decimal (0 untracked).
    void Init();

protected:
    // A row with a statistic shows its current value whenever it shows.
    void OnEnable() override;
};

class Screen_Profile : public Engine::Component {
public:
    std::vector<ProfileDetail> profileDetail;
    std::vector<ProfilePanel*> profilePanel;
    Engine::InputField* inputField = nullptr;
    Engine::Button* btnClose = nullptr;

    static constexpr const char* LayoutResource = "ui/profile.json";
    // Longest name kept, characters.
    static constexpr int MaxNameLength = 16;

    // Builds the pop-up, hidden, from its layout: "inputField", rows "Row0".. (each with
    // "title" and "value"), tabs "Tab0".. over "Panel0".., "btnClose", a "Window" and
    // "Dim"; then Init. Null, with a log line, when the layout is refused.
    static Screen_Profile* Build(Engine::Scene& i_Scene, std::vector<ProfileDetail> i_Rows = ProfileDetail::Load(),
                                 std::string_view i_Resource = LayoutResource);

    // The stored name into the field; row i gets detail i.
    void Init();
    // Bound to the end of editing: stores the field's name, cleaned.
    void OnValueeEnd();
    void EnableProfile();
    void Close();
    bool IsShown() const;

    // A name as it may be shown and stored: malformed UTF-8 and control characters
    // dropped, spaces at either end trimmed, at most MaxNameLength characters.
    static std::string CleanName(std::string_view i_Name);
    // The stored "PlayerName", cleaned (a save edited by hand shows no control characters).
    static std::string StoredName();
};

} // namespace Restaurant::Screens
