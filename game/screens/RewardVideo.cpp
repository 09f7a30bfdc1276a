// Rewarded videos through the unit manager, answered once.
#include "game/screens/RewardVideo.h"

#include "game/progression/UnitManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace Restaurant::Screens::RewardVideo {
namespace {
// Passes a screen's video request to the installed source, or to the unit manager when the source
// has no Show, and lets at most one of the two callbacks run. Each request has a small shared
// record; success, failure and the timeout all pass the same gate, which takes the first and drops
// the rest. With neither a source nor a unit manager, the request fails inside the call to Show
// itself.
RewardVideoSource& Source()
{
    static RewardVideoSource s_Source;
    static const bool s_Hooked = [] {
        // The static lives as long as the program, so a source set in one world is emptied here
        // before it can reach the next.
        Engine::Scene::AddResetHook([] { s_Source = {}; });
        return true;
    }();
    (void)s_Hooked;
    return s_Source;
}
} // namespace

void SetSource(RewardVideoSource i_Source) { Source() = std::move(i_Source); }

bool IsLoaded()
{
    // The two functions are tested separately: a source with only one of them leaves the other
    // question to the unit manager.
    if (Source().IsLoaded) return Source().IsLoaded();
    const Progression::UnitManager* units = Progression::UnitManager::Existing();
    return units && units->IsRewardedVideoLoaded();
}

void Show(Engine::Component& i_Owner, std::function<void()> i_Success, std::function<void()> i_Failure,
          const std::string& i_Placement)
{
    struct Pending {
        bool Answered = false;
        Engine::TweenHandle Watchdog;
    };
    auto pending = std::make_shared<Pending>();
    const auto owner = i_Owner.GetHandle<Engine::Component>();
    // i_Late is true for answers from the video side and false for the timeout, so only a video
    // that comes second is logged.
    auto answer = [pending, owner](const std::function<void()>& i_Then, bool i_Late) {
        if (pending->Answered) {
            if (i_Late) Engine::Log::Info("a rewarded video answered after its screen stopped waiting; ignored");
            return;
        }
        pending->Answered = true;
        pending->Watchdog.Kill();
        if (owner.Get() && i_Then) i_Then();
    };
    auto success = [answer, i_Success] { answer(i_Success, true); };
    auto failure = [answer, i_Failure] { answer(i_Failure, true); };
    // Armed before the request: a source that answers at once disarms it at once.
    pending->Watchdog = Engine::Tween::DelayedCall(i_Owner, AnswerTimeout, [answer, i_Failure, i_Placement] {
                            Engine::Log::Warning("rewarded video '{}' got no answer in {} s; taken as no reward",
                                                 i_Placement, AnswerTimeout);
                            answer(i_Failure, false);
                        }).SetUnscaled();
    if (Source().Show) {
        Source().Show(success, failure, i_Placement);
        return;
    }
    if (Progression::UnitManager* units = Progression::UnitManager::Existing()) {
        units->ShowRewardVideo(success, failure, i_Placement);
        return;
    }
    failure();
}

} // namespace Restaurant::Screens::RewardVideo
