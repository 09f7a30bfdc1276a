// The quest board pop-up: four rows, the period's countdown and the badge on the bar.
#pragma once

#include "game/meta/QuestData.h"

#include "engine/core/Component.h"

#include <string_view>
#include <vector>

namespace Engine {
class Button;
class GameObject;
class Scene;
class Text;
} // namespace Engine

namespace Restaurant::Meta {
using namespace Data;

class QuestPanel;

class Screen_Quest : public Engine::Component {
public:
    // Shown when no quest is left on the board.
    Engine::GameObject* completePanel = nullptr;
    Engine::Text* txtTimer = nullptr;
    // False while a claim animates.
    bool canClaim = true;
    // Rows shown and not yet claimed.
    int remainingQuest = 0;
    std::vector<QuestPanel*> questPanel;
    Engine::Button* btnClose = nullptr;

    static constexpr const char* LayoutResource = "ui/quests.json";

    // Builds the board, hidden, from its layout: rows "Row0".."Row3" (bound by PanelUI
    // names, "claimHolder" below each), "txtTimer", "completePanel", "btnClose", a "Window"
    // and "Dim" with the panel animations. Null, with a log line, when the layout is refused.
    static Screen_Quest* Build(Engine::Scene& i_Scene, std::string_view i_Resource = LayoutResource);

    // Row i gets quest i unless that quest was claimed in this period; a completed quest
    // not yet claimed stays on the board until the period ends.
    void Init(const std::vector<QuestDetail>& i_Quests);
    // The badge: lit while some shown row's quest has reached its target.
    void CheckForQuest();
    // After a counter change: lights the badge if the row of that type is now claimable,
    // and refreshes the rows while the board is open.
    void CheckForQuest(QuestType i_Type);
    void OnSingleQuestComplete();
    // Bound to the bar's quest button and the close button.
    void EnableScreen();
    void Close();
    bool IsShown() const;

private:
    int Claimable() const;
};

} // namespace Restaurant::Meta
