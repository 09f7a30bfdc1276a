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
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <nlohmann/json.hpp>
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

namespace Restaurant::Meta {
using namespace Progression;
namespace {
// The resource's JSON, or nothing (with a log line) when it is missing or does not parse.
std::optional<nlohmann::json> LoadJsonResource(std::string_view i_Resource)
{
    const auto text = Engine::Resources::LoadText(i_Resource);
    if (!text) return std::nullopt;
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which the check below catches.
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        Engine::Log::Error("resource '{}' is not valid JSON", i_Resource);
        return std::nullopt;
    }
    return root;
}

// Overwrites the fields of a timer that the caller has already filled with defaults. Each field is
// checked on its own, so one bad value leaves its default in place without discarding its
// neighbours; an absent field keeps its default silently.
void ReadTimer(const nlohmann::json& i_Node, TimerSettings& io_Timer, std::string_view i_Source, const std::string& i_Path)
{
    if (!i_Node.is_object()) {
        Engine::Log::Warning("'{}' {}: not an object; defaults kept", i_Source, i_Path);
        return;
    }
    if (const auto it = i_Node.find("lable"); it != i_Node.end()) {
        if (it->is_string() && !it->get<std::string>().empty())
            io_Timer.lable = it->get<std::string>();
        else
            Engine::Log::Warning("'{}' {}.lable: needs a name; '{}' kept", i_Source, i_Path, io_Timer.lable);
    }
    if (const auto it = i_Node.find("initialTime"); it != i_Node.end()) {
        // The range is checked in 64 bits before narrowing to int, so a huge number cannot wrap
        // into a plausible duration. 14400 is accepted; 0, 604801 and 90.5 are refused.
        if (it->is_number_integer() && it->get<long long>() > 0 && it->get<long long>() <= 7 * 86400)
            io_Timer.initialTime = static_cast<int>(it->get<long long>());
        else
            Engine::Log::Warning("'{}' {}.initialTime: needs whole seconds from 1 to a week; {} kept", i_Source, i_Path,
                                 io_Timer.initialTime);
    }
    if (const auto it = i_Node.find("timeSpeed"); it != i_Node.end()) {
        if (it->is_number() && it->get<double>() > 0.0)
            io_Timer.timeSpeed = it->get<float>();
        else
            Engine::Log::Warning("'{}' {}.timeSpeed: needs seconds above 0; {} kept", i_Source, i_Path, io_Timer.timeSpeed);
    }
}

// Starts from the built-in content and replaces what the JSON supplies. Without an "events" list
// the built-in events stay; with one, the list replaces them as a whole, so an empty array means
// no timed events.
DailyEventsContent FromJson(const nlohmann::json& i_Root, std::string_view i_Source)
{
    DailyEventsContent content;
    if (!i_Root.is_object()) {
        Engine::Log::Warning("'{}' is not an object; default timers", i_Source);
        return content;
    }
    if (const auto it = i_Root.find("questBoard"); it != i_Root.end()) ReadTimer(*it, content.questBoard, i_Source, "questBoard");
    const auto events = i_Root.find("events");
    if (events == i_Root.end()) return content;
    if (!events->is_array()) {
        Engine::Log::Warning("'{}' events: not a list; default events", i_Source);
        return content;
    }
    // Collected apart from content.events, so authored entries are not appended to the built-in
    // ones.
    std::vector<DailyEventsContent::Event> read;
    for (std::size_t i = 0; i < events->size(); ++i) {
        const nlohmann::json& e = (*events)[i];
        const std::string path = "events[" + std::to_string(i) + "]";
        const std::string kind = e.is_object() ? e.value("rewardType", std::string()) : std::string();
        const auto type = ParseRewardType(kind);
        // None is a parsable name but not an event, so it is refused along with unknown names.
        if (!type || *type == RewardType::None) {
            Engine::Log::Warning("'{}' {}: unknown event '{}'; skipped", i_Source, path, kind);
            continue;
        }
        // Defaults for an authored entry come from here, not from the built-in list: a VipDay
        // entry without initialTime runs 120 seconds, not the built-in 180, under the label
        // "VipDayTimer".
        DailyEventsContent::Event event{*type, {kind + "Timer", 120, 1.0f}};
        ReadTimer(e, event.timer, i_Source, path);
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
    // Here the icon serves as a count badge, so it starts dark until SetBadge lights it.
    if (button.videoIcon) button.videoIcon->SetActive(false);
    return button;
}
} // namespace

DailyEventsContent DailyEventsContent::Parse(std::string_view i_Json, std::string_view i_Source)
{
    const auto root = nlohmann::json::parse(i_Json.begin(), i_Json.end(), nullptr, false);
    if (root.is_discarded()) {
        Engine::Log::Warning("'{}' is not valid JSON; default timers", i_Source);
        return {};
    }
    return FromJson(root, i_Source);
}

DailyEventsContent DailyEventsContent::Load(std::string_view i_Resource)
{
    const auto root = LoadJsonResource(i_Resource);
    if (!root) return {};
    return FromJson(*root, i_Resource);
}

namespace EventBar {

// Attaches the bar to the layout's root, then matches each event to the slot named after its kind.
// gameEvent follows the content's order and holds just the events whose slot has a usable button.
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
        // Checked before any component is added, so a skipped event leaves its slot untouched.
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
        // The animator sits on the slot, not on the clickable child: hiding the button deactivates
        // the child alone, leaving the slot's components in place to poll and count down.
        button.anim = &slot->AddComponent<Engine::Animator>(controller);
        // Must share the slot with the animator, because EventAnimation looks for it on its own
        // object.
        slot->AddComponent<EventAnimation>().eventButton = &button;
        // Hidden until CheckForVideoAd finds that the event can be offered.
        clickable->SetActive(false);
        button.eventButton->OnClick.Subscribe(button.Life(), [&button] { button.ButtonEvent(); });
        bar.gameEvent.push_back(&button);
    }
    return &bar;
}

// Creates the features and connects them. The bar and board may each be null; the quest manager is
// still created and given its content, with a null board if the layout failed.
void BuildMeta(Engine::Scene& i_Scene, const DailyEventsContent& i_Content, const QuestData& i_Quests)
{
    // Called for its side effect: the time manager is set up before the features that count down.
    TimeManager::Instance();
    DailyEvent* bar = Build(i_Scene, i_Content);
    Screen_Quest* board = Screen_Quest::Build(i_Scene);
    QuestManager& quests = i_Scene.CreateObject("QuestManager").AddComponent<QuestManager>();
    quests.questData = i_Quests;
    quests.lable = i_Content.questBoard.lable;
    quests.initialTime = i_Content.questBoard.initialTime;
    quests.timeSpeed = i_Content.questBoard.timeSpeed;
    quests.quest = board;
    // The subscription is tied to the board's life because the callback captures the board as a
    // raw pointer.
    if (bar && board && bar->dailyQuest && bar->dailyQuest->eventButton)
        bar->dailyQuest->eventButton->OnClick.Subscribe(board->Life(), [board] { board->EnableScreen(); });
}

} // namespace EventBar
} // namespace Restaurant::Meta
