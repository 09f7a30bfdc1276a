// The buttons the restaurant shows at the start each own their patch of the screen: two
// features placing a button at the same spot leave one of them unpressable (and a
// press meant for one opens the other).
#include "game/GameScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct ScreenBox {
    const Engine::Button* Button;
    glm::vec2 Min, Max;
};

class HudButtons : public testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override
    {
        Engine::Prefs::DeleteAll();
        Engine::Resources::SetRoot(RESTAURANT_ASSETS_DIR);
        Engine::Application::SetScreen(GetParam().x, GetParam().y, 160.0f);
    }
    void TearDown() override { Engine::Prefs::DeleteAll(); }
    Engine::Scene m_Scene;
};

TEST_P(HudButtons, APressAtEachShownButtonsMiddleReachesIt)
{
    Restaurant::RegisterGameScene();
    ASSERT_TRUE(Engine::SceneManager::LoadScene(m_Scene, Restaurant::GameSceneName));
    m_Scene.Run(3);
    const glm::vec2 screen(GetParam());
    std::vector<ScreenBox> boxes;
    for (const Engine::Button* button : m_Scene.FindObjectsOfType<Engine::Button>()) {
        const Engine::RectTransform* rect = button->GetRectTransform();
        if (!rect || !button->GetGameObject().ActiveInHierarchy()) continue;
        const auto corners = rect->WorldCorners();
        ScreenBox box{button, glm::min(glm::vec2(corners[0]), glm::vec2(corners[2])), glm::max(glm::vec2(corners[0]), glm::vec2(corners[2]))};
        const glm::vec2 size = box.Max - box.Min;
        // Full-screen catchers (the tutorial's touch area) sit under everything on purpose.
        if (size.x * size.y > 0.25f * screen.x * screen.y) continue;
        boxes.push_back(box);
    }
    ASSERT_GE(boxes.size(), 4u) << "the HUD's buttons are found";
    // What a press at each button's middle reaches: the button itself, something drawn
    // over it that is not a small button (a pop-up, the tutorial's touch area), never
    // another small button. Screens hidden by their canvas group take no presses.
    Engine::EventSystem& ui = m_Scene.System<Engine::EventSystem>();
    int reached = 0;
    for (const ScreenBox& box : boxes) {
        const Engine::GameObject* hit = ui.Raycast((box.Min + box.Max) * 0.5f);
        const Engine::Button* other = nullptr;
        for (const Engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t && !other; t = t->Parent())
            if (const auto* b = t->GetGameObject().GetComponent<Engine::Button>(); b && b != box.Button) other = b;
        if (hit && other == nullptr) ++reached;
        const bool smallOther = other && std::any_of(boxes.begin(), boxes.end(), [&](const ScreenBox& b) { return b.Button == other; });
        EXPECT_FALSE(smallOther) << box.Button->GetGameObject().Name() << " is covered by " << other->GetGameObject().Name();
    }
    EXPECT_GE(reached, 4) << "presses reach the HUD's buttons";
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudButtons, testing::Values(glm::ivec2(540, 960), glm::ivec2(1080, 1920)));

} // namespace
