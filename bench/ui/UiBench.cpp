// Costs of the UI toolkit on a screen the size of the game's: presses, layout, draw list, frames.
//
// The screen: a HUD strip of buttons and a scroll list of N rows, each row an image
// with an icon, two labels and a button (six elements a row), on a 540x960 canvas.
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {
// Builds a scene holding one canvas and times single UI operations on it, with the tree finished
// before the timed loop starts. Each benchmark makes its own instance, and its argument is the row
// count, so the spread between arguments shows how a cost grows with the list. The pointers refer
// to components living in World and are usable only as long as this struct. Two benchmarks differ:
// the idle frame reads an argument of 0 as a scene with no UI, and the resize check fills a scene
// of its own with canvases.
struct Screen {
    Scene World;
    Canvas* Ui = nullptr;
    ScrollView* List = nullptr;
    Button* FirstRowButton = nullptr;

    explicit Screen(int i_Rows)
    {
        Scene::BuildScope scope(World);
        Ui = &Canvas::Create(World, "Hud");
        Ui->SetScreenSize(540, 960);
        RectTransform& root = *Ui->GetRectTransform();
        for (int i = 0; i < 6; ++i) {
            RectTransform& b = RectTransform::Create(root, "HudButton" + std::to_string(i));
            // Button i starts at x = 20 + 170 * i and is 150 wide, which leaves gaps of 20: the
            // first spans 20 to 170, the second starts at 190.
            b.Set({0, 1}, {0, 1}, {0, 1}, {20.0f + 170.0f * static_cast<float>(i), -20}, {150, 150});
            b.GetGameObject().AddComponent<Image>();
            b.GetGameObject().AddComponent<Button>();
        }
        RectTransform& view = RectTransform::Create(root, "List");
        // Stretched over the whole canvas, then shrunk by 80 and 400: 460 x 560 on a 540 x 960
        // canvas, its centre 100 off the middle.
        view.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -100}, {-80, -400});
        view.GetGameObject().AddComponent<Image>();
        view.GetGameObject().AddComponent<RectMask>();
        List = &view.GetGameObject().AddComponent<ScrollView>();
        RectTransform& content = RectTransform::Create(view, "Content");
        // Pinned to the view's top edge and as wide as the view, with no height of its own: the
        // fitted layout below has to supply it.
        content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        LayoutGroup& layout = content.GetGameObject().AddComponent<LayoutGroup>();
        layout.SetSpacing(20);
        layout.SetFitContent(true);
        for (int i = 0; i < i_Rows; ++i) {
            RectTransform& row = RectTransform::Create(content, "Row" + std::to_string(i));
            row.SetSizeDelta({0, 200});
            row.GetGameObject().AddComponent<Image>();
            RectTransform& icon = RectTransform::Create(row, "Icon");
            icon.Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {20, 0}, {160, 160});
            icon.GetGameObject().AddComponent<Image>().SetRaycastTarget(false);
            RectTransform& title = RectTransform::Create(row, "Title");
            title.Set({0, 0.5f}, {1, 1}, {0, 0.5f}, {200, 0}, {-500, 0});
            title.GetGameObject().AddComponent<Text>().SetText("Faster cooking");
            RectTransform& level = RectTransform::Create(row, "Level");
            level.Set({0, 0}, {1, 0.5f}, {0, 0.5f}, {200, 0}, {-500, 0});
            level.GetGameObject().AddComponent<Text>().SetText("Level 3 / 10");
            RectTransform& buy = RectTransform::Create(row, "Buy");
            buy.Set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {260, 160});
            buy.GetGameObject().AddComponent<Image>();
            Button& button = buy.GetGameObject().AddComponent<Button>();
            // Stays null when i_Rows is 0, so a benchmark that dereferences it needs at least one
            // row.
            if (!FirstRowButton) FirstRowButton = &button;
            RectTransform& label = RectTransform::Create(buy, "Label");
            label.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
            label.GetGameObject().AddComponent<Text>().SetText("1200");
        }
        // The rows must exist by now, and the content gets its height before the list receives it:
        // ten rows need at least 10 * 200 + 9 * 20 = 2180.
        layout.Arrange();
        List->SetContent(&content);
    }
};

void BM_ClickRowButton(benchmark::State& state)
{
    Screen screen(static_cast<int>(state.range(0)));
    EventSystem& events = screen.World.System<EventSystem>();
    // The target is the first row at every size, so a rise in time comes from the rest of the tree
    // and not from a different button.
    for (auto _ : state)
        benchmark::DoNotOptimize(events.Click(*screen.FirstRowButton));
    state.counters["elements"] = static_cast<double>(screen.World.ObjectCount());
}
BENCHMARK(BM_ClickRowButton)->Arg(10)->Arg(50)->Arg(200);

void BM_ScrollDragStep(benchmark::State& state)
{
    Screen screen(static_cast<int>(state.range(0)));
    EventSystem& events = screen.World.System<EventSystem>();
    const glm::vec2 start(270, 400);
    // Pressed once outside the loop, so all iterations are moves of a single drag.
    events.PointerDown(0, start);
    float y = 0.0f;
    for (auto _ : state) {
        // Runs 3, 6, up to 303, then falls back to 0, which bounds the travel however many
        // iterations run. With the 20 added below, the pointer stays 20 to 323 away from the press
        // point and never returns to it during the drag.
        y = y > 300.0f ? 0.0f : y + 3.0f;
        events.PointerMove(0, start + glm::vec2(0, 20.0f + y));
    }
    events.PointerUp(0, start);
}
BENCHMARK(BM_ScrollDragStep)->Arg(10)->Arg(50)->Arg(200);

void BM_CanvasLayout(benchmark::State& state)
{
    Screen screen(static_cast<int>(state.range(0)));
    // Nothing is changed between calls, so this is the price of laying out a tree that is already
    // laid out.
    for (auto _ : state)
        screen.Ui->Layout();
}
BENCHMARK(BM_CanvasLayout)->Arg(10)->Arg(50)->Arg(200);

void BM_DrawList(benchmark::State& state)
{
    Screen screen(static_cast<int>(state.range(0)));
    std::vector<UiDrawItem> items;
    for (auto _ : state) {
        // Clearing keeps the capacity, so the vector's growth falls on the early iterations, and
        // the counter after the loop reports one list and not a sum.
        items.clear();
        screen.Ui->CollectDrawItems(items);
        benchmark::DoNotOptimize(items.data());
    }
    state.counters["drawn"] = static_cast<double>(items.size());
}
BENCHMARK(BM_DrawList)->Arg(10)->Arg(50)->Arg(200);

// What an idle UI adds to every frame of a headless run (late-update clamping of the
// list, the resize check), against the same scene step with no UI.
void BM_IdleFrame(benchmark::State& state)
{
    // Returns before a Screen is built, because even one with zero rows would bring the HUD and
    // the list into the baseline.
    if (state.range(0) == 0) {
        Scene empty;
        for (auto _ : state)
            empty.Step(1.0f / 60.0f);
        return;
    }
    Screen screen(static_cast<int>(state.range(0)));
    screen.World.System<EventSystem>();
    for (auto _ : state)
        screen.World.Step(1.0f / 60.0f);
}
BENCHMARK(BM_IdleFrame)->Arg(0)->Arg(50)->Arg(200);

// The event system's late update with N canvases up that follow the application's screen
// (the game keeps a few dozen pop-up canvases): the per-frame resize check.
void BM_ResizeCheck(benchmark::State& state)
{
    Scene world;
    {
        Scene::BuildScope scope(world);
        for (int i = 0; i < state.range(0); ++i) {
            // No screen size is set here, unlike in Screen: these canvases have to keep following
            // the application's.
            Canvas& canvas = Canvas::Create(world, "PopUp" + std::to_string(i), i);
            RectTransform& window = RectTransform::Create(*canvas.GetRectTransform(), "Window");
            window.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -400});
        }
    }
    EventSystem& events = world.System<EventSystem>();
    // Called directly instead of through a scene step, which would add the other systems' work to
    // the figure.
    for (auto _ : state)
        events.LateUpdate();
}
BENCHMARK(BM_ResizeCheck)->Arg(10)->Arg(40);
} // namespace

BENCHMARK_MAIN();
