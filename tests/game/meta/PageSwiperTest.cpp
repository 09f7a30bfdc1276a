// The page swiper's maths: the drag follows the finger, a long release turns the page, a
// short one or one past the end settles back.
#include "game/meta/PageSwiper.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Restaurant::Meta::PageSwiper;

// A round width keeps the numbers easy to follow: a share of 0.2 is 200 pixels.
constexpr float kWidth = 1000.0f;
constexpr float kFrame = 1.0f / 60.0f;

class PageSwiperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The size is set before the swiper is made, because its sensitivity is taken from the
        // screen width.
        Engine::Application::SetScreen(static_cast<int>(kWidth), 1800, 160.0f);
        Engine::GameObject* root = Engine::UiLayout::BuildFromText(m_Scene, R"({
            "name": "Canvas", "type": "Canvas", "canvas": { "referenceResolution": [1080, 1920] },
            "children": [ { "name": "Pages", "rect": { "anchor": "stretch" }, "children": [
                { "name": "P0" }, { "name": "P1" }, { "name": "P2" }, { "name": "P3" } ] } ] })",
                                                                   "pages.json");
        ASSERT_NE(root, nullptr);
        Engine::GameObject* pages = Engine::UiLayout::FindObject(*root, "Pages");
        ASSERT_NE(pages, nullptr);
        m_Swiper = &pages->AddComponent<PageSwiper>();
        // The distance the panel moves for one page; the rest positions of 300 and -300 in the
        // tests come from it.
        m_Swiper->panelDiff = 300.0f;
        m_Scene.Step(kFrame);
        // OnSwpie is static and shared by all swipers, so the subscription is tied to this
        // swiper's Life().
        PageSwiper::OnSwpie.Subscribe(m_Swiper->Life(), [this](int i_Direction) { m_Heard.push_back(i_Direction); });
    }
    // The screen size belongs to the whole application, so it is put back for tests that run later
    // in the same process.
    void TearDown() override { Engine::Application::SetScreen(1080, 1920, 160.0f); }

    // A release after the finger moved i_Share of the screen width to the left (negative:
    // to the right).
    void Swipe(float i_Share)
    {
        Engine::PointerEventData e;
        e.PressScreenPosition = glm::vec2(500.0f, 900.0f);
        // A share of 0.2 releases at 500 - 200 = 300, a share of -0.3 at 800.
        e.ScreenPosition = e.PressScreenPosition - glm::vec2(i_Share * kWidth, 0.0f);
        m_Swiper->OnDrag(e);
        m_Swiper->OnEndDrag(e);
    }
    void Settle()
    {
        // Stops after 60 frames, one second, even if the settling never ends; callers check the
        // result themselves.
        for (int i = 0; i < 60 && m_Swiper->IsSettling(); ++i) m_Scene.Step(kFrame);
    }
    float X() const { return m_Swiper->rectTransform->AnchoredPosition().x; }

    Engine::Scene m_Scene{3};
    PageSwiper* m_Swiper = nullptr;
    std::vector<int> m_Heard;
};

TEST_F(PageSwiperTest, CountsItsPagesAndScalesTheDragByTheScreen)
{
    EXPECT_EQ(m_Swiper->totalPages, 3) << "children less one";
    EXPECT_EQ(m_Swiper->currentPage, 1);
    // 1000 / 5 = 200, the divisor that turns finger pixels into panel movement.
    EXPECT_FLOAT_EQ(m_Swiper->sensitivity, kWidth / 5.0f);
    ASSERT_NE(m_Swiper->rectTransform, nullptr);
}

TEST_F(PageSwiperTest, TheDragFollowsTheFingerOnlyTowardsAnExistingPage)
{
    Engine::PointerEventData e;
    e.PressScreenPosition = glm::vec2(500.0f, 900.0f);
    e.ScreenPosition = glm::vec2(300.0f, 900.0f);
    m_Swiper->OnDrag(e);
    // The finger moved 200 pixels to the left, and divided by the sensitivity of 200 that moves
    // the panel by just -1.
    EXPECT_FLOAT_EQ(X(), -200.0f / m_Swiper->sensitivity);
    // Towards the previous page from the first: the panel stays.
    e.ScreenPosition = glm::vec2(700.0f, 900.0f);
    m_Swiper->OnDrag(e);
    EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(PageSwiperTest, ReleasesTurnThePageOrSettleBack)
{
    struct Case {
        int StartPage;
        float Share;
        int Page;
        std::vector<int> Heard;
        float RestX;
    };
    // Each row starts with the panel at 0 whatever its page, so RestX is the movement of this one
    // swipe: turning back from page 2 rests at 300, not at 0.
    const Case cases[] = {
        {1, 0.19f, 1, {}, 0.0f},       // shorter than 20 %: back
        {1, 0.2f, 2, {1}, -300.0f},    // exactly the threshold turns
        {1, 0.5f, 2, {1}, -300.0f},
        {3, 0.5f, 3, {}, 0.0f},        // the last page does not move past
        {2, -0.3f, 1, {-1}, 300.0f},
        {1, -0.3f, 1, {}, 0.0f},       // nothing before the first
        {2, -0.1f, 2, {}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.StartPage << ", share " << c.Share);
        // One swiper serves all rows, so its page, its resting place and the list of heard turns
        // are reset by hand.
        m_Swiper->currentPage = c.StartPage;
        m_Swiper->panelLocation = glm::vec3(0.0f);
        m_Heard.clear();
        Swipe(c.Share);
        EXPECT_EQ(m_Swiper->currentPage, c.Page);
        EXPECT_EQ(m_Heard, c.Heard);
        // The resting place is fixed on release, before any frame runs; the visible position gets
        // there only through Settle.
        EXPECT_FLOAT_EQ(m_Swiper->panelLocation.x, c.RestX);
        Settle();
        EXPECT_FALSE(m_Swiper->IsSettling());
        EXPECT_NEAR(X(), c.RestX, 1e-3f);
    }
}

TEST_F(PageSwiperTest, TheSettleEasesOverItsTime)
{
    Swipe(0.5f);
    const float from = X();
    // Half the easing time: halfway on a smoothstep.
    for (int i = 0; i < 15; ++i) m_Scene.Step(kFrame);
    // A swipe of 500 pixels drags the panel to -500 / 200 = -2.5, so halfway to -300 is -151.25.
    // The 15 frames are a quarter second, half of the easing time.
    EXPECT_NEAR(X(), from + (-300.0f - from) * 0.5f, 1.0f);
    EXPECT_TRUE(m_Swiper->IsSettling());
    Settle();
    EXPECT_NEAR(X(), -300.0f, 1e-3f);
}

} // namespace
