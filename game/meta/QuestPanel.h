// One row of the quest board: the quest, its progress and its claim button.
#pragma once

#include "game/meta/QuestData.h"
#include "game/progression/PanelUI.h"

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Engine {
class GameObject;
class RectTransform;
} // namespace Engine

namespace Restaurant::Meta {
using namespace Data;
using namespace Progression;

class Screen_Quest;

class QuestPanel : public Engine::Component {
public:
    QuestDetail questDetail;
    PanelUI panelUI;
    // Where the reward's coins fly from; may be null.
    Engine::RectTransform* cashIcon = nullptr;
    Engine::GameObject* claimHolder = nullptr;
    // The counter at the last refresh (may exceed the target).
    int currValue = 0;
    // The row's place on the board (0..3) and the board; set by the board.
    int slot = 0;
    Screen_Quest* board = nullptr;
    // Whether the board gave this row a quest.
    bool hasQuest = false;

    // Seconds of the progress fill and of the shrink after a claim.
    static constexpr float FillTime = 0.5f;
    static constexpr float ShrinkTime = 0.5f;

    // Raised with the quest and its reward when a claim is made.
    static inline Engine::Event<QuestType, int> OnQuestClaimed;

    // The counter of a quest type; 0 when it is not counted.
    static int Counter(QuestType i_Type);

    // Shows the quest, its progress and reward; the claim button only when the target is met.
    void Init();
    // Bound to the claim button: pays the reward through the coin flight, once.
    void Claim();
    // The coin flight has landed: the row shrinks away and the board counts it done.
    void OnAnimationCompleted();
    // Whether this slot's quest was claimed in this period.
    bool IsClaimed() const;
    // Whether the row is shown and its quest can be claimed now.
    bool IsClaimable() const;

protected:
    void OnEnable() override;
};

} // namespace Restaurant::Meta
