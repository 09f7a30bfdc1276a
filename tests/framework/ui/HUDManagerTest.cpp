// The HUD: the coin flight paying sprite by sprite, the counter, the level label, its layout.
#include "UiShellFixture.h"

#include "framework/core/GameManager.h"
#include "framework/core/PoolManager.h"
#include "framework/ui/CoinLerpAnim.h"
#include "framework/ui/CoinUpdater.h"
#include "framework/ui/ExtendedButton.h"
#include "framework/ui/HUDManager.h"
#include "framework/ui/Scaler.h"
#include "framework/ui/SoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <numeric>
#include <vector>

using namespace BrindleKit;

namespace {
// Runs coin payments on a real HUD in a test scene and checks who is credited, when, and what the
// screen shows. Build makes the storage, the pool and the HUD; Pay or a direct AnimateCoins
// launches sprites from m_Spawn; Land then runs the scene until they are all down. A test that
// sets CoinReceiver records the credits itself, while the others leave it unset and read the
// balance from StorageManager. Build has to come first, because Pay dereferences both m_Hud and
// m_Spawn.
class HUDManagerTest : public UiShellTest {
protected:
    // The HUD, its pool and the storage, with at most i_MaxSprites sprites a payment.
    void Build(int i_MaxSprites, bool i_WithPoolEntry = true, bool i_WithGameManager = false)
    {
        // The sprite limit and the delay go into m_Config before UseConfig and HUDManager::Build
        // run, so the HUD finds them whether it reads them when built or at each payment.
        CoinUIAnimData& data = m_Config->HUD.CoinUIAnimData;
        data.AmountCoins = i_MaxSprites;
        data.DelayBetweenCoins = 0.1f;
        UseConfig();
        Engine::Scene::BuildScope scope(*m_Scene);
        m_Storage = &m_Scene->CreateObject("StorageManager").AddComponent<StorageManager>();
        m_Pool = &m_Scene->CreateObject("PoolManager").AddComponent<PoolManager>();
        if (i_WithGameManager) m_Game = &m_Scene->CreateObject("GameManager").AddComponent<GameManager>();
        // Leaving this entry out gives a HUD whose pool knows no coin sprite, which is how a test
        // reaches the path where nothing can fly.
        if (i_WithPoolEntry) m_Pool->PoolItemsDefinition.Set(ePoolType::CoinUI, HUDManager::CoinPoolConfig());
        m_Hud = HUDManager::Build(*m_Scene);
        ASSERT_NE(m_Hud, nullptr);
        m_Spawn = &Engine::RectTransform::Create(*m_Hud->GetComponent<Engine::RectTransform>(), "Spawn");
        m_Spawn->SetAnchoredPosition(glm::vec2(0.0f, -400.0f));
    }
    // Pays and records every credit, and when the callback ran (as a count of credits).
    void Pay(int i_Amount)
    {
        // With a receiver set, each share arrives here as it is credited, so the list keeps both
        // the amounts and their order.
        m_Hud->CoinReceiver = [this](int i_Coins) { m_Credits.push_back(i_Coins); };
        // The callback stores how many credits came before it. After a payment split in three, {3}
        // means it ran once and last; {2} would mean too early, and {3, 3} twice.
        m_Hud->AnimateCoins(i_Amount, *m_Spawn,
                            [this] { m_CallbackAfter.push_back(static_cast<int>(m_Credits.size())); });
    }
    // The whole flight of every sprite, with room to spare.
    void Land() { Run(0.1 * 10 + 1.5); }

    StorageManager* m_Storage = nullptr;
    PoolManager* m_Pool = nullptr;
    GameManager* m_Game = nullptr;
    HUDManager* m_Hud = nullptr;
    Engine::RectTransform* m_Spawn = nullptr;
    std::vector<int> m_Credits;
    std::vector<int> m_CallbackAfter;
};
} // namespace

TEST_F(HUDManagerTest, EachSpriteCreditsItsShareAndTheCallbackRunsOnceAfterTheLast)
{
    struct Case {
        int Amount;
        int MaxSprites;
        std::vector<int> Credits;
    };
    // The rows fit a share of the amount divided by the sprite count, rounded up, with the last
    // sprite taking the rest: 10 over 3 gives 4, 4 and 2, and 100 over 3 gives 34, 34 and 32.
    // Sprites never outnumber coins, so 2 coins with a limit of 10 use two sprites.
    const Case cases[] = {
        {10, 3, {4, 4, 2}}, {2, 10, {1, 1}},        {7, 7, {1, 1, 1, 1, 1, 1, 1}},
        {1, 3, {1}},        {100, 3, {34, 34, 32}}, {5, 0, {5}}, // no sprite count authored: one sprite carries it all
    };
    for (const Case& c : cases) {
        // Build changes the config and the recorders are fixture members, so each case takes a new
        // world, a reloaded config and empty lists; otherwise a row would see the credits of the
        // one before.
        NewWorld();
        m_Config = GameConfig::Load();
        m_Credits.clear();
        m_CallbackAfter.clear();
        Build(c.MaxSprites);
        Pay(c.Amount);
        // No step has run since Pay, so sprites still waiting for their 0.1 s turn already count
        // as in flight.
        EXPECT_EQ(m_Hud->SpritesInFlight(), static_cast<int>(c.Credits.size()));
        EXPECT_EQ(m_Hud->FullAmountCoinsToReceive(), c.Amount);
        EXPECT_TRUE(m_Credits.empty()) << "nothing is credited before a sprite lands";
        Land();
        EXPECT_EQ(m_Credits, c.Credits) << c.Amount << " in at most " << c.MaxSprites;
        EXPECT_EQ(m_CallbackAfter, std::vector<int>{static_cast<int>(c.Credits.size())})
            << "once, after the last landing";
        EXPECT_EQ(m_Hud->SpritesInFlight(), 0);
        EXPECT_EQ(m_Hud->FullAmountCoinsToReceive(), 0);
    }
}

TEST_F(HUDManagerTest, TheCounterRisesAndPopsAtEachLandingAndTheBalanceEndsExactlyHigher)
{
    Build(3);
    m_Storage->SetCoinsAmount(50);
    UI::CoinUpdater& counter = *m_Hud->m_CoinUpdater;
    Engine::Text& text = *counter.m_CoinText;
    EXPECT_EQ(text.GetText(), "50");
    std::vector<std::string> shown;
    int pops = 0;
    // Subscribed after the balance is set to 50, so only landings are recorded. The handler reads
    // the label during the event, which requires the counter to have changed its text and started
    // its pop by then: 50 + 4, then + 4, then + 2.
    StorageManagerBase::OnCoinsAmountChanged.Subscribe(m_Scene->Life(), [&](int) {
        shown.push_back(text.GetText());
        pops += counter.m_IconScaler->IsPlaying() ? 1 : 0;
    });
    bool done = false;
    m_Hud->AnimateCoins(10, *m_Spawn, [&] { done = true; });
    EXPECT_EQ(m_Storage->CoinsInFlight(), 10) << "owed in the save while the coins fly";
    Run(0.6);
    // A landing moves its share from owed to owned, so the sum stays 50 + 10 however many sprites
    // are down at this moment.
    EXPECT_EQ(m_Storage->CoinsAmount() + m_Storage->CoinsInFlight(), 60) << "landed or owed, never lost";
    Land();
    EXPECT_TRUE(done);
    EXPECT_EQ(m_Storage->CoinsAmount(), 60);
    EXPECT_EQ(m_Storage->CoinsInFlight(), 0);
    EXPECT_EQ(shown, (std::vector<std::string>{"54", "58", "60"}));
    EXPECT_EQ(pops, 3);
    EXPECT_EQ(Engine::Audio::Headless()->CountPlays("CoinTick"), 0) << "no sound manager, no sound";
}

TEST_F(HUDManagerTest, EveryLandingPlaysTheClaimClipAndAPaymentWithNoCallbackCompletesSilently)
{
    Build(4);
    SoundManager::Build(*m_Scene);
    m_Hud->AnimateCoins(8, *m_Spawn, nullptr);
    Land();
    EXPECT_EQ(m_Storage->CoinsAmount(), 8);
    // Eight coins over four sprites are four landings of 2, and the clip is counted per landing,
    // not per coin.
    EXPECT_EQ(Engine::Audio::Headless()->CountPlays("CoinTick"), 4);
}

TEST_F(HUDManagerTest, SpritesFlyFromTheSpawnToTheCoinIconAndGoBackToThePool)
{
    Build(1);
    // Counted after Build and before the first payment, so a sprite created later instead of taken
    // from the pool would change the number.
    const std::size_t objects = m_Scene->ObjectCount();
    Engine::RectTransform& icon = *m_Hud->m_CoinUpdater->CoinTarget();
    std::vector<float> missBy;
    int credited = 0;
    // Reading the position through m_DummyCoinLerpAnim is unambiguous only because Build(1) allows
    // one sprite a payment: the sprite it points to is the one landing.
    m_Hud->CoinReceiver = [&](int i_Coins) {
        credited += i_Coins;
        const glm::vec3 sprite = m_Hud->m_DummyCoinLerpAnim->GetTransform().Position();
        missBy.push_back(glm::length(sprite - icon.GetTransform().Position()));
    };
    // Three payments in a row send the sprite out and back each time, so a later flight must also
    // start on the spawn and not where the last one ended.
    for (int payment = 0; payment < 3; ++payment) {
        m_Hud->AnimateCoins(3, *m_Spawn, nullptr);
        ASSERT_NE(m_Hud->m_DummyCoinLerpAnim, nullptr);
        const Engine::Transform& sprite = m_Hud->m_DummyCoinLerpAnim->GetTransform();
        EXPECT_EQ(sprite.Parent(), &icon.GetTransform()) << "placed under the icon when no parent is given";
        EXPECT_LT(glm::length(sprite.Position() - m_Spawn->GetTransform().Position()), 1e-3f) << "starts on the spawn";
        Run(0.5);
        EXPECT_GT(glm::length(sprite.Position() - m_Spawn->GetTransform().Position()), 10.0f) << "on its way";
        Land();
    }
    ASSERT_EQ(missBy.size(), 3u);
    for (float miss : missBy)
        EXPECT_LT(miss, 0.5f) << "landed on the icon";
    EXPECT_EQ(credited, 9);
    EXPECT_TRUE(m_Pool->ActiveObjects.Find(ePoolType::CoinUI)->List.empty()) << "every sprite went back";
    EXPECT_EQ(m_Scene->ObjectCount(), objects) << "payments make no objects of their own";
}

TEST_F(HUDManagerTest, OverlappingPaymentsEachCreditTheirOwnAmount)
{
    Build(3);
    int firstDone = 0, secondDone = 0;
    m_Hud->AnimateCoins(10, *m_Spawn, [&] { ++firstDone; });
    // At 0.15 s the third sprite of the first payment still waits for its turn at 0.2 s, so the
    // two payments really overlap. Nothing has landed yet, hence 10 + 2 still to receive.
    Run(0.15);
    m_Hud->AnimateCoins(2, *m_Spawn, [&] { ++secondDone; });
    EXPECT_EQ(m_Hud->FullAmountCoinsToReceive(), 12);
    Land();
    EXPECT_EQ(m_Storage->CoinsAmount(), 12);
    EXPECT_EQ(firstDone, 1);
    EXPECT_EQ(secondDone, 1);
}

TEST_F(HUDManagerTest, CoinsAreCreditedAtOnceWhenNoSpriteCanFly)
{
    Build(3, false);
    Pay(10);
    // Each share is credited when its sprite would have set off: the first 4 inside the call
    // itself, the other 4 and 2 only as the scene runs on.
    EXPECT_EQ(m_Credits, (std::vector<int>{4}));
    Land();
    EXPECT_EQ(m_Credits, (std::vector<int>{4, 4, 2}));
    EXPECT_EQ(m_CallbackAfter, std::vector<int>{3});

    // A hidden HUD pays at once too.
    m_Credits.clear();
    m_CallbackAfter.clear();
    m_Hud->GetGameObject().SetActive(false);
    Pay(5);
    // No step runs after Pay here, so all three shares and the callback must come inside the call,
    // without the delay between coins.
    EXPECT_EQ(m_Credits, (std::vector<int>{2, 2, 1}));
    EXPECT_EQ(m_CallbackAfter, std::vector<int>{3});
}

TEST_F(HUDManagerTest, APaymentOfNothingCreditsNothingAndCallsBackAtOnce)
{
    Build(3);
    // Zero and a negative amount take the same way out. The expected {0} says the callback ran
    // once, with no credit before it.
    for (int amount : {0, -5}) {
        m_CallbackAfter.clear();
        Pay(amount);
        EXPECT_EQ(m_CallbackAfter, std::vector<int>{0}) << amount;
        EXPECT_EQ(m_Hud->SpritesInFlight(), 0);
    }
    Land();
    EXPECT_TRUE(m_Credits.empty());
}

TEST_F(HUDManagerTest, LevelLabelShowsTheStoredLevelAfterEachReset)
{
    Build(3, true, true);
    GameManager& game = *m_Game;
    EXPECT_EQ(m_Hud->m_LevelText->GetText(), "Level 1");
    // Storing a level is followed by a reset before the label is read: the label is filled from
    // the storage when the game resets.
    m_Storage->SetCurrentLevel(7);
    game.ResetLevel();
    EXPECT_EQ(m_Hud->m_LevelText->GetText(), "Level 7");
    m_Storage->SetCurrentLevel(9);
    game.ResetGame();
    EXPECT_EQ(m_Hud->m_LevelText->GetText(), "Level 9");
    // Once the HUD is inactive the reset no longer reaches it, so the label keeps 9 although 3 is
    // stored.
    m_Hud->GetGameObject().SetActive(false);
    m_Storage->SetCurrentLevel(3);
    game.ResetGame();
    EXPECT_EQ(m_Hud->m_LevelText->GetText(), "Level 9") << "a hidden HUD does not listen";
}

TEST_F(HUDManagerTest, LayoutIsBoundAndEverythingAFingerPressesIsLargeEnough)
{
    Build(3);
    ASSERT_NE(m_Hud->m_InputButton, nullptr);
    ASSERT_NE(m_Hud->m_CoinUpdater, nullptr);
    ASSERT_NE(m_Hud->m_LevelText, nullptr);
    ASSERT_NE(m_Hud->m_CoinUpdater->CoinTarget(), nullptr);
    EXPECT_EQ(m_Hud->m_CoinUpdater->CoinTarget()->GetGameObject().Name(), "Coin");
    EXPECT_TRUE(Engine::UiLayout::FindSmallTouchTargets(m_Hud->GetGameObject()).empty());
    // Presses on the counter and the label reach the input button beneath.
    for (const char* name : {"Top Coins", "Level ID", "Coin"}) {
        Engine::GameObject* element = Engine::UiLayout::FindObject(m_Hud->GetGameObject(), name);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(m_Events->ClickAt(Centre(*element->GetComponent<Engine::RectTransform>())),
                  static_cast<Engine::UiBehaviour*>(m_Hud->m_InputButton))
            << name;
    }
}

TEST_F(HUDManagerTest, WorldLabelsKeepOutOfTheCoinCounterAndTheLevelLabelWhileTheyShow)
{
    Build(1);
    Run(0.02);
    const std::vector<Engine::UiRect> areas = m_Hud->LabelKeepOut();
    // The order matters to the checks below: the counter's area comes first, the level label's
    // second.
    ASSERT_EQ(areas.size(), 2u);
    // Half the layout's reference size on a 540x960 screen, y up: the counter is
    // 200x60 pixels, its top edge 30 px below the screen's; the level label 150x45 at
    // the top left.
    EXPECT_FLOAT_EQ(areas[0].Min.x, 170.0f);
    EXPECT_FLOAT_EQ(areas[0].Max().y, 930.0f);
    EXPECT_FLOAT_EQ(areas[0].Size.x, 200.0f);
    EXPECT_FLOAT_EQ(areas[1].Min.x, 20.0f);
    EXPECT_FLOAT_EQ(areas[1].Size.y, 45.0f);

    m_Hud->m_LevelText->GetGameObject().SetActive(false);
    // The list is worked out anew at each call, so hiding the label takes effect without another
    // step.
    EXPECT_EQ(m_Hud->LabelKeepOut().size(), 1u) << "a hidden label keeps nothing";
}
