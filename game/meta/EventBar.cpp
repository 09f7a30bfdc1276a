// The daily-event bar and the quest board, built from their layouts and content.
#include "game/meta/EventBar.h"

#include "game/meta/DailyEvent.h"
#include "game/meta/QuestManager.h"
#include "game/meta/Screen_Quest.h"
#include "game/meta/TimeManager.h"
#include "game/progression/PanelUI.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Meta {
using namespace Progression;
namespace {
void ReadTimer(const Engine::JsonValue& i_Node, TimerSettings& io_Timer)
{
    if (!i_Node) return;
    if (!i_Node.IsObject()) {
        i_Node.Report("not an object", "defaults kept");
        return;
    }
    std::string label = io_Timer.lable;
    if (i_Node.Read("lable", label, 64) && !label.empty()) io_Timer.lable = label;
    else if (i_Node.Has("lable") && label.empty()) i_Node.ReportField("lable", "needs a name", "keeping \"" + io_Timer.lable + "\"");
    i_Node.Read("initialTime", io_Timer.initialTime, {1, 7 * 86400});
    float speed = io_Timer.timeSpeed;
    if (i_Node.Read("timeSpeed", speed, {0.0f, 3600.0f})) {
        if (speed > 0.0f) io_Timer.timeSpeed = speed;
        else i_Node.ReportField("timeSpeed", "needs seconds above 0", "keeping " + std::to_string(io_Timer.timeSpeed));
    }
}

DailyEventsContent FromDocument(const Engine::JsonDocument& i_Doc)
{
    DailyEventsContent content;
    if (!i_Doc.IsLoaded()) return content; // the reader said why
    const Engine::JsonValue root = i_Doc.Root();
    ReadTimer(root.Field("questBoard"), content.questBoard);
    if (!root.Has("events")) return content;
    if (!root.Field("events").IsArray()) {
        root.ReportField("events", "not a list", "default events");
        return content;
    }
    std::vector<DailyEventsContent::Event> read;
    for (const Engine::JsonValue& e : root.Array("events", 16)) {
        std::string kind;
        if (e.IsObject()) e.Read("rewardType", kind, 64);
        const auto type = ParseRewardType(kind);
        if (!type || *type == RewardType::None) {
            e.Report("unknown event '" + kind + "'", "skipped");
            continue;
        }
        DailyEventsContent::Event event{*type, {kind + "Timer", 120, 1.0f}};
        ReadTimer(e, event.timer);
        read.push_back(event);
    }
    content.events = read;
    return content;
}

EventButton& MakeBarButton(Engine::GameObject& i_Object)
{
    EventButton& button = i_Object.AddComponent<EventButton>();
    button.eventButton = i_Object.GetComponent<Engine::Button>();
    button.videoIcon = PanelUI::FindBelow(i_Object, "videoIcon");
    if (button.videoIcon) button.videoIcon->SetActive(false);
    return button;
}
} // namespace

DailyEventsContent DailyEventsContent::Parse(std::string_view i_Json, std::string_view i_Source)
{
    return FromDocument(Engine::JsonDocument::Parse(i_Json, i_Source));
}

DailyEventsContent DailyEventsContent::Load(std::string_view i_Resource)
{
    return FromDocument(Engine::JsonDocument::Load(i_Resource));
}

namespace EventBar {

DailyEvent* Build(Engine::Scene& i_Scene, const DailyEventsContent& i_Content, std::string_view i_Resource)
{
    Engine::GameObject* root = Engine::UiLayout::Build(i_Scene, i_Resource);
    if (!root) {
        Engine::Log::Error("daily-event bar '{}' could not be built; no timed events", i_Resource);
        return nullptr;
    }
    DailyEvent& bar = root->AddComponent<DailyEvent>();
    if (Engine::GameObject* q = PanelUI::FindBelow(*root, "QuestButton")) bar.dailyQuest = &MakeBarButton(*q);
    if (Engine::GameObject* a = PanelUI::FindBelow(*root, "AchievementButton")) bar.achievement = &MakeBarButton(*a);
    const auto controller = Engine::AnimatorController::Load("animation/EventButton.json");
    for (const DailyEventsContent::Event& e : i_Content.events) {
        Engine::GameObject* slot = PanelUI::FindBelow(*root, ToString(e.rewardType));
        Engine::GameObject* clickable = slot ? PanelUI::FindBelow(*slot, "eventButton") : nullptr;
        if (!clickable || !clickable->GetComponent<Engine::Button>()) {
            Engine::Log::Warning("daily-event bar '{}' has no button for {}; that event is not offered", i_Resource, ToString(e.rewardType));
            continue;
        }
        EventButton& button = slot->AddComponent<EventButton>();
        button.rewardType = e.rewardType;
        button.lable = e.timer.lable;
        button.initialTime = e.timer.initialTime;
        button.timeSpeed = e.timer.timeSpeed;
        button.holder = slot;
        button.eventButton = clickable->GetComponent<Engine::Button>();
        if (Engine::GameObject* caption = PanelUI::FindBelow(*clickable, "txtTimer")) button.txtTimer = caption->GetComponent<Engine::Text>();
        button.videoIcon = PanelUI::FindBelow(*clickable, "videoIcon");
        button.anim = &slot->AddComponent<Engine::Animator>(controller);
        slot->AddComponent<EventAnimation>().eventButton = &button;
        clickable->SetActive(false);
        button.eventButton->OnClick.Subscribe(button.Life(), [&button] { button.ButtonEvent(); });
        bar.gameEvent.push_back(&button);
    }
    return &bar;
}

void BuildMeta(Engine::Scene& i_Scene, const DailyEventsContent& i_Content, const QuestData& i_Quests)
{
    TimeManager::Instance();
    DailyEvent* bar = Build(i_Scene, i_Content);
    Screen_Quest* board = Screen_Quest::Build(i_Scene);
    QuestManager& quests = i_Scene.CreateObject("QuestManager").AddComponent<QuestManager>();
    quests.questData = i_Quests;
    quests.lable = i_Content.questBoard.lable;
    quests.initialTime = i_Content.questBoard.initialTime;
    quests.timeSpeed = i_Content.questBoard.timeSpeed;
    quests.quest = board;
    if (bar && board && bar->dailyQuest && bar->dailyQuest->eventButton)
        bar->dailyQuest->eventButton->OnClick.Subscribe(board->Life(), [board] { board->EnableScreen(); });
}

} // namespace EventBar
} // namespace Restaurant::Meta
