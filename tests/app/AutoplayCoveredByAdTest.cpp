// The autoplay's errands know a press under a showing test ad misses: the ad's backdrop
// takes it, as a hit test there finds.
#include "app/autoplay/AutoplayWalk.h"

#include "services/ads/SimulatedAdService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace Engine;
using Restaurant::App::CoveredByAd;

namespace {
Button& ButtonUnder(RectTransform& i_Parent, const char* i_Name)
{
    RectTransform& rect = RectTransform::Create(i_Parent, i_Name);
    rect.Set(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), {0, 0}, {200, 200});
    rect.GetGameObject().AddComponent<Image>();
    return rect.GetGameObject().AddComponent<Button>();
}
} // namespace

TEST(AutoplayCoveredByAd, OnlyWhileAnAdShowsAndNotItsOwnButtons)
{
    Scene scene;
    Canvas& hud = Canvas::Create(scene, "Hud");
    hud.SetScreenSize(540, 960);
    Button& below = ButtonUnder(*hud.GetRectTransform(), "Below");
    EventSystem& events = scene.System<EventSystem>();
    EXPECT_FALSE(CoveredByAd(scene, below)) << "no ad";
    EXPECT_TRUE(events.Click(below));

    // The ad as the service builds it: a top canvas with a full-screen backdrop.
    Canvas& ad = Canvas::Create(scene, "TestAd", 100);
    ad.SetScreenSize(540, 960);
    RectTransform& backdrop = RectTransform::Create(*ad.GetRectTransform(), "Background");
    backdrop.Set({0, 0}, {1, 1}, glm::vec2(0.5f), {0, 0}, {0, 0});
    backdrop.GetGameObject().AddComponent<Image>();
    Button& close = ButtonUnder(*ad.GetRectTransform(), "AdCloseButton");
    ad.GetGameObject().AddComponent<Services::TestAdScreen>().CloseButton = &close;

    struct Case {
        const char* Name;
        const Button* Target;
        bool Covered;
    };
    const Case showing[] = {{"a button below the ad", &below, true}, {"the ad's close button", &close, false}};
    for (const Case& c : showing) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(CoveredByAd(scene, *c.Target), c.Covered);
        // What the hit test says of the same press.
        EXPECT_EQ(events.Click(*c.Target), !c.Covered);
    }

    scene.Destroy(ad.GetGameObject());
    scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(CoveredByAd(scene, below)) << "the ad is gone";
    EXPECT_TRUE(events.Click(below));
}
