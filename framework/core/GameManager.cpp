// Level flow: state changes, storage counters, listeners and events, in that order.
#include "framework/core/GameManager.h"

#include "framework/core/GameConfig.h"
#include "framework/core/PoolManager.h"
#include "framework/core/StorageManager.h"
#include "framework/core/TweenIDs.h"
#include "framework/ui/SoundManager.h"
#include "framework/remoteconfig/RemoteConfigEvents.h"

#include "engine/core/GameClock.h"
#include "engine/tween/Tween.h"

#include <algorithm>

namespace BrindleKit {
namespace {
// Runs the level flow as a state machine: each transition sets the state, updates its counters,
// tells the registered listeners where the step has a notice for them, and then raises a public
// event. Listeners and the screen opener are kept in statics shared by all managers and emptied by
// scene reset hooks. The base class holds the general flow, while the game's subclass calls it
// first and then adds pools, music, level progress and screens. Because the steps are virtual,
// resets and debug simulations started in the base also run the subclass's additions.
struct Listener {
    ILevelFlowListener* Target;
    std::weak_ptr<Engine::LifeToken> Life;
};

// The hook is registered once, on first use, and clears the list at a scene reset so that no
// pointer into the old world remains.
std::vector<Listener>& Listeners()
{
    static std::vector<Listener> s_Listeners;
    static const bool s_Hooked = [] {
        Engine::Scene::AddResetHook([] { s_Listeners.clear(); });
        return true;
    }();
    (void)s_Hooked;
    return s_Listeners;
}

// Installed by the menu layer of one world; gone with it.
std::function<void(const char*)>& ScreenOpener()
{
    static std::function<void(const char*)> s_Opener;
    static const bool s_Hooked = [] {
        // An emptied function tests false, which sends OpenScreen to its log line until a new
        // opener is installed.
        Engine::Scene::AddResetHook([] { s_Opener = {}; });
        return true;
    }();
    (void)s_Hooked;
    return s_Opener;
}

void OpenScreen(const char* i_Name)
{
    if (ScreenOpener()) ScreenOpener()(i_Name);
    else Engine::Log::Debug("screen '{}' asked for before the menu layer is installed", i_Name);
}
} // namespace

const char* ToString(eGameState i_State)
{
    switch (i_State) {
    case eGameState::Idle: return "Idle";
    case eGameState::Playing: return "Playing";
    case eGameState::Paused: return "Paused";
    case eGameState::GamePreOver: return "GamePreOver";
    case eGameState::GameOver: return "GameOver";
    case eGameState::Finished: return "Finished";
    case eGameState::IsReloading: return "IsReloading";
    }
    // Reached only by a number cast to the enum that matches none of its values.
    return "Unknown";
}

// Keeps a plain pointer and a weak token, so registering doesn't extend the listener's life.
// Duplicates aren't filtered: a listener added twice is told twice.
void GameManagerBase::AddLevelFlowListener(ILevelFlowListener& i_Listener, const std::shared_ptr<Engine::LifeToken>& i_Life)
{
    Listeners().push_back(Listener{&i_Listener, i_Life});
}

void GameManagerBase::NotifyListeners(void (ILevelFlowListener::*i_Notice)())
{
    auto& listeners = Listeners();
    // Drops entries whose token is gone or marked dead, so the list doesn't grow with listeners
    // that have ended.
    listeners.erase(std::remove_if(listeners.begin(), listeners.end(),
                                   [](const Listener& l) {
                                       const auto life = l.Life.lock();
                                       return !life || !life->Alive;
                                   }),
                    listeners.end());
    // A listener may register another during its notice, which could reallocate the list under the
    // loop. The copy avoids that, and the newcomer is first told at the next notice.
    const std::vector<Listener> snapshot = listeners;
    for (const Listener& l : snapshot) {
        // Checked again because an earlier listener in this same round may have ended this one.
        const auto life = l.Life.lock();
        if (life && life->Alive) (l.Target->*i_Notice)();
    }
}

void GameManagerBase::OnAwakeEvent()
{
    SetDefaultFPS();
    // The frame-rate counter and the debug loop buttons exist only in development builds
    // with the debug mode on; their templates come from the debug block.
    const DebugVariablesEditor& debug = GameConfig::Instance()->Debug;
    if (debug.DebugMode()) {
        if (debug.ShowFPSCounter()) GetScene().Instantiate(debug.FPSCounterTemplate);
        if (debug.ShowGameLoopButtons()) GetScene().Instantiate(debug.GameLoopButtonsTemplate);
    }
    // Session counts start from zero with each new manager. Storage has the lower execution order,
    // -300 against -70, so it normally exists by now.
    if (StorageManager* storage = StorageManager::Existing()) {
        storage->SetGameOverSessionAttempts(0);
        storage->SetGameWonSessionAttempts(0);
    }
    CommonReset();
}

void GameManagerBase::OnEnable()
{
    // The id is kept so that OnDisable can end exactly this subscription. The lambda calls a
    // virtual method, so a subclass can react by overriding it.
    m_RemoteConfigSubscription = RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Subscribe(
        Life(), [this](bool i_IsUpdated) { OnFirebaseRemotConfigUpdated(i_IsUpdated); });
}

void GameManagerBase::OnDisable()
{
    Singleton::OnDisable();
    RemoteConfigEvents::OnFirebaseRemotConfigUpdated.Unsubscribe(m_RemoteConfigSubscription);
}

void GameManagerBase::OnFirebaseRemotConfigUpdated(bool /*i_IsUpdated*/) {}

// Shared by waking and both resets. It leaves the debug revive's limit alone, so that lasts as
// long as the manager.
void GameManagerBase::CommonReset()
{
    GameState = eGameState::Idle;
    CurrContinueAmount = 0;
    KillAllTweensWithExclusionsList();
    Engine::Time::SetTimeScale(1.0f);
}

void GameManagerBase::KillAllTweensWithExclusionsList()
{
    Engine::Tween::KillAllExcept(TweenIDs::IdsToExcludeFromGameReset());
}

void GameManagerBase::SetDefaultFPS() { Engine::Time::SetTargetFrameRate(60); }

void GameManagerBase::StartGame() { LevelStarted(); }

void GameManagerBase::LevelLoaded()
{
    NotifyListeners(&ILevelFlowListener::OnLevelLoadedNotice);
    OnLevelLoaded.Raise();
}

void GameManagerBase::LevelStarted()
{
    GameState = eGameState::Playing;
    // Needed as well as the one in CommonReset, because a level can start without a reset in
    // between and must not inherit used continues.
    CurrContinueAmount = 0;
    NotifyListeners(&ILevelFlowListener::OnLevelStartedNotice);
    OnLevelStarted.Raise();
}

void GameManagerBase::LevelCompleted()
{
    GameState = eGameState::Finished;
    StorageManager* storage = StorageManager::Instance();
    // Raised before the notices, so listeners already see the new count. The current state isn't
    // checked, so a second call would count a second win.
    storage->SetGameWonSessionAttempts(storage->GameWonSessionAttempts() + 1);
    NotifyListeners(&ILevelFlowListener::OnLevelCompletedNotice);
    OnLevelCompleted.Raise();
}

void GameManagerBase::GameOver(bool i_ForceNoContinue)
{
    // With a limit of 1, the first failure compares 0 with 1 and offers a revive; after
    // LevelContinue the next compares 1 with 1 and is final. A limit of 0 makes every failure
    // final.
    if (CurrContinueAmount >= MaxContinueAmount() || i_ForceNoContinue) LevelFailedNoContinue();
    else LevelFailed();
}

// The run can still be continued, so no loss is counted and listeners get no notice; both wait for
// LevelFailedNoContinue.
void GameManagerBase::LevelFailed()
{
    GameState = eGameState::GamePreOver;
    OnLevelFailed.Raise();
}

void GameManagerBase::LevelFailedNoContinue()
{
    GameState = eGameState::GameOver;
    StorageManager* storage = StorageManager::Instance();
    storage->SetGameOverSessionAttempts(storage->GameOverSessionAttempts() + 1);
    NotifyListeners(&ILevelFlowListener::OnLevelFailedNotice);
    OnLevelFailedNoContinue.Raise();
}

void GameManagerBase::LevelContinue()
{
    GameState = eGameState::Playing;
    // A continue is used up here, when it is taken, and not when it is offered.
    CurrContinueAmount += 1;
    NotifyListeners(&ILevelFlowListener::OnLevelContinueNotice);
    OnLevelContinue.Raise();
}

// The state is Idle again before any handler runs. LevelLoaded comes last, so reset handlers
// finish before load handlers begin.
void GameManagerBase::ResetGame()
{
    CommonReset();
    OnGameReset.Raise();
    LevelLoaded();
}

void GameManagerBase::ResetLevel()
{
    CommonReset();
    OnLevelReset.Raise();
    LevelLoaded();
}

void GameManagerBase::PauseGame()
{
    // Only a running level changes state, but the event is raised in every state. Time scale isn't
    // touched, so stopping motion is left to the event's handlers.
    if (GameState == eGameState::Playing) GameState = eGameState::Paused;
    OnGamePause.Raise();
}

void GameManagerBase::UnPauseGame()
{
    // Restores Playing only from Paused, so a failed or finished level can't be set running again
    // this way.
    if (GameState == eGameState::Paused) GameState = eGameState::Playing;
    OnGameUnPause.Raise();
}

void GameManagerBase::SimulateLevelFailedWithRevive()
{
    // A revive to try out even where the remote limit allows none; the saved remote value stays.
    if (MaxContinueAmount() == 0) m_RunContinueLimit = 1;
    // With no continues used, GameOver compares 0 with a limit of at least 1 and takes the revive
    // path.
    CurrContinueAmount = 0;
    GameOver(false);
}

void GameManagerBase::SimulatePrevLevel()
{
    StorageManager* storage = StorageManager::Instance();
    // At the start level the number stays the same and the reset simply loads it again.
    storage->SetCurrentLevel(std::max(storage->CurrentLevel() - 1, storage->DefaultStartlevel));
    ResetGame();
}

void GameManagerBase::SimulateNextLevel()
{
    StorageManager* storage = StorageManager::Instance();
    storage->SetCurrentLevel(storage->CurrentLevel() + 1);
    ResetGame();
}

void GameManagerBase::SimulateGameLoop(eGameLoopDebugType i_Type)
{
    // The calls below are the real transitions, so they change saved counters and levels just as
    // play does.
    if (!GameConfig::Instance()->Debug.DebugMode()) return;
    switch (i_Type) {
    case eGameLoopDebugType::Complete: LevelCompleted(); break;
    case eGameLoopDebugType::FailedWithRevive: SimulateLevelFailedWithRevive(); break;
    case eGameLoopDebugType::Failed: GameOver(true); break;
    case eGameLoopDebugType::PrevLevel: SimulatePrevLevel(); break;
    case eGameLoopDebugType::NextLevel: SimulateNextLevel(); break;
    case eGameLoopDebugType::ResetLevel: ResetLevel(); break;
    case eGameLoopDebugType::ResetGame: ResetGame(); break;
    }
}

// --- the game's subclass -------------------------------------------------------------

void GameManager::SetScreenOpener(std::function<void(const char*)> i_Opener) { ScreenOpener() = std::move(i_Opener); }

void GameManager::OnAwakeEvent()
{
    GameManagerBase::OnAwakeEvent();
    StorageManager* storage = StorageManager::Instance();
    // Resuming the saved level is no change of level: its attempts carry over.
    const int attempts = storage->CurrentLevelAttempts();
    // The attempts are read before the level is set and written back after it; in another order
    // the saved count would be lost.
    storage->SetCurrentLevel(storage->HighScoreLevel());
    storage->SetCurrentLevelAttempts(attempts);
}

void GameManager::Start()
{
    GameManagerBase::Start();
    // Announces the first load. The state stays Idle until LevelStarted is called.
    LevelLoaded();
}

void GameManager::LevelLoaded()
{
    GameManagerBase::LevelLoaded();
    // Pools are reset after the load listeners and handlers have run, so objects those take from a
    // pool are subject to this reset too.
    PoolManager::Instance()->OnCoreLoop_Reset();
}

void GameManager::LevelStarted()
{
    GameManagerBase::LevelStarted();
    // Only a sound manager that exists: a world without one (tests, tools) stays silent.
    if (SoundManager* sound = SoundManager::Existing()) sound->PlayMusic();
}

void GameManager::LevelCompleted()
{
    GameManagerBase::LevelCompleted();
    StorageManager* storage = StorageManager::Instance();
    // Advanced only after the base has told everyone, so listeners still read the level just won:
    // on finishing level 3 they see 3, and the screen opened next sees 4.
    storage->SetCurrentLevel(storage->CurrentLevel() + 1);
    OpenScreen("Screen_LevelCompleted");
}

void GameManager::LevelFailed()
{
    GameManagerBase::LevelFailed();
    // Opened last, so handlers of the failure event have finished before the revive screen is
    // requested.
    OpenScreen("Screen_LevelFailedwithRevive");
}

void GameManager::LevelFailedNoContinue()
{
    GameManagerBase::LevelFailedNoContinue();
    OpenScreen("Screen_LevelFailed");
}

} // namespace BrindleKit
