// The whole UI shell built the way a game scene builds it, in one pass, then played.
#include "UiShellFixture.h"

#include "framework/core/GameManager.h"
#include "framework/core/Managers.h"
#include "framework/core/PoolManager.h"
#include "framework/ui/CoinUpdater.h"
#include "framework/ui/HUDManager.h"
#include "framework/ui/HapticManager.h"
#include "framework/ui/InputManager.h"
#include "framework/ui/InteractionManager.h"
#include "framework/ui/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

using namespace BrindleKit;

namespace {
// Builds the managers, the pool and the HUD inside one build scope, then plays the finished shell
// through pop-up calls, a first frame, the game start, a touch, a coin flight and a haptic.
// RecordingPopup counts the calls that the interaction manager forwards to it. The steps share one
// scene and one store, so their order matters: the level text is read after one frame, and the
// balance only after the coin flight has had time to pay.
class RecordingPopup final : public IRateUsPopup {
public:
    bool TryShowOnLevel(int i_LevelId, ePopupMode) override { return i_LevelId == 6; }
    void ShowPopup() override { ++Shown; }
    void ClosePopup() override { ++Closed; }
    void ShowRatingPanel() override { ++Panels; }
    int Shown = 0;
    int Closed = 0;
    int Panels = 0;
};
} // namespace

TEST_F(UiShellTest, ShellBuiltInOnePassStartsTheMusicShowsTheLevelAndPays)
{
    // Hands the fixture's configuration over as the global instance before any component is
    // created.
    UseConfig();
    RecordingPopup popup;
    {
        Engine::Scene::BuildScope scope(*m_Scene);
        Engine::GameObject& registry = m_Scene->CreateObject("Managers");
        Managers& managers = registry.AddComponent<Managers>();
        Engine::Transform* under = &registry.GetTransform();
        m_Scene->CreateObject("StorageManager", under).AddComponent<StorageManager>();
        m_Scene->CreateObject("InputManager", under).AddComponent<InputManager>();
        m_Scene->CreateObject("GameManager", under).AddComponent<GameManager>();
        SoundManager::Build(*m_Scene, under);
        m_Scene->CreateObject("HapticManager", under).AddComponent<HapticManager>();
        m_Scene->CreateObject("InteractionManager", under).AddComponent<InteractionManager>().RateUsPopup = &popup;
        managers.Reset();
        PoolManager& pool = m_Scene->CreateObject("PoolManager").AddComponent<PoolManager>();
        pool.PoolItemsDefinition.Set(ePoolType::CoinUI, HUDManager::CoinPoolConfig());
        ASSERT_NE(HUDManager::Build(*m_Scene), nullptr);
    }
    // Fetched again through the static accessor, which also shows that the registry can be found
    // once the build scope has closed.
    Managers& managers = *Managers::Existing();
    ASSERT_NE(managers.HapticManager, nullptr);
    ASSERT_NE(managers.InteractionManager, nullptr);
    managers.InteractionManager->ShowRateUsPopup();
    managers.InteractionManager->CloseRateUsPopup();
    managers.InteractionManager->ShowRateUsPanel();
    EXPECT_EQ(popup.Shown, 1);
    EXPECT_EQ(popup.Closed, 1);
    EXPECT_EQ(popup.Panels, 1);
    EXPECT_TRUE(managers.InteractionManager->TryShowRateUsOnSpecificLevel(6, ePopupMode::LevelComplete));
    // The pop-up accepts level 6 alone, so the true and false pair shows that both the level and
    // the answer pass through the manager unchanged.
    EXPECT_FALSE(managers.InteractionManager->TryShowRateUsOnSpecificLevel(7, ePopupMode::LevelComplete));

    m_Scene->Step(1.0f / 60.0f);
    HUDManager& hud = *HUDManager::Existing();
    EXPECT_EQ(hud.m_LevelText->GetText(), "Level 1") << "the game manager set the level before the HUD showed it";
    GameManager::Instance()->StartGame();
    EXPECT_TRUE(SoundManager::Existing()->MusicSource->IsPlaying());

    // The press enters through the scene's event system, so this covers the route from there to
    // the input manager.
    m_Events->PointerDown(0, glm::vec2(100.0f, 100.0f));
    EXPECT_TRUE(InputManager::Existing()->IsInputDown());
    m_Events->PointerUp(0, glm::vec2(100.0f, 100.0f));

    hud.AnimateCoins(25, *hud.m_CoinUpdater->CoinTarget(), nullptr);
    // 2.5 s is 150 frames of 1/60 s.
    Run(2.5);
    EXPECT_EQ(StorageManager::Existing()->CoinsAmount(), 25);
    EXPECT_EQ(hud.m_CoinUpdater->m_CoinText->GetText(), "25");
    managers.HapticManager->Haptic(Engine::HapticType::MediumImpact, false, true);
    // Exactly one entry also requires that no earlier step, the coin flight included, recorded a
    // haptic.
    EXPECT_EQ(Engine::Haptics::Played().size(), 1u);
}
