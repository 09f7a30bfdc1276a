// Cost of painting the UI each frame: a HUD (coin counter, six buttons with icons and
// labels, a radial timer) and a list of N rows (panel, icon, two labels, a buy button
// with its label), turned into overlay quads on a 540x960 screen. No GPU: the quads are
// what the renderer uploads.
#include "engine/core/Scene.h"
#include "engine/render/FontCache.h"
#include "engine/render/IconSet.h"
#include "engine/render/Overlay.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Engine;

namespace {

// Passes one point for both anchors and the pivot, so the rect keeps i_Size whatever its parent's
// size, and i_Position is the offset of that point from the same point of the parent.
RectTransform& Element(RectTransform& i_Parent, const std::string& i_Name, glm::vec2 i_Anchor, glm::vec2 i_Position,
                       glm::vec2 i_Size)
{
    RectTransform& rect = RectTransform::Create(i_Parent, i_Name);
    rect.Set(i_Anchor, i_Anchor, i_Anchor, i_Position, i_Size);
    return rect;
}

Image& AddImage(RectTransform& i_Rect, const char* i_Sprite)
{
    Image& image = i_Rect.GetGameObject().AddComponent<Image>();
    image.SetSprite(i_Sprite);
    return image;
}

Text& AddText(RectTransform& i_Parent, const std::string& i_String, float i_Size)
{
    RectTransform& rect = RectTransform::Create(i_Parent, "Label");
    // Anchors at opposite corners with no offset and no extra size: the label covers its parent
    // exactly, so callers size the parent and not the text.
    rect.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text& text = rect.GetGameObject().AddComponent<Text>();
    text.SetText(i_String);
    text.SetFontSize(i_Size);
    return text;
}

// Member order matters: Fonts and Icons are built on Atlas, and Quads on all three. Members are
// constructed from top to bottom and destroyed in reverse, so moving Atlas down would hand out a
// reference to an unbuilt object.
struct Screen {
    SpriteAtlas Atlas{2048};
    FontCache Fonts{Atlas, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    IconSet Icons{Atlas, "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"};
    Overlay Quads{Atlas, Fonts, Icons};
    Scene World;

    explicit Screen(int i_Rows)
    {
        // Lives to the end of the constructor, so every object below is created inside the scope.
        Scene::BuildScope scope(World);
        Canvas& canvas = Canvas::Create(World, "Hud");
        canvas.SetScreenSize(540, 960);
        RectTransform& root = *canvas.GetRectTransform();
        RectTransform& coins = Element(root, "Top Coins", {0.5f, 1}, {0, -40}, {360, 110});
        AddImage(coins, "panel");
        AddImage(Element(coins, "Coin", {0, 0.5f}, {10, 0}, {90, 90}), "coin");
        AddText(coins, "12345", 64);
        for (int i = 0; i < 6; ++i) {
            // Left edges fall at 30, 200, 370, 540, 710 and 880; a width of 150 leaves 20 between
            // neighbours.
            RectTransform& button = Element(root, "Button" + std::to_string(i), {0, 0},
                                            {30.0f + 170.0f * static_cast<float>(i), 40}, {150, 150});
            AddImage(button, "button_round");
            AddImage(Element(button, "Icon", {0.5f, 0.6f}, {0, 0}, {90, 90}), i % 2 ? "Burger" : "gift");
            AddText(button, "Shop", 32);
        }
        Image& timer = AddImage(Element(root, "Timer", {1, 1}, {-100, -200}, {120, 120}), "circle");
        // The fill amount of 0.4 belongs to this type, which the other images here do not set.
        timer.SetType(ImageType::Filled);
        timer.SetFillAmount(0.4f);

        RectTransform& list = Element(root, "List", {0.5f, 0.5f}, {0, 0}, {960, 1200});
        list.GetGameObject().AddComponent<RectMask>();
        for (int i = 0; i < i_Rows; ++i) {
            // The top edge of row i lies 110 + 220 * i below the top of the list. Row 4 spans 990
            // to 1190 and still fits the height of 1200; row 5 starts at 1210, so it and later
            // rows lie wholly outside the mask.
            RectTransform& row = Element(list, "Row" + std::to_string(i), {0.5f, 1},
                                         {0, -110.0f - 220.0f * static_cast<float>(i)}, {920, 200});
            AddImage(row, "panel");
            AddImage(Element(row, "Icon", {0, 0.5f}, {100, 0}, {150, 150}), "Pizza");
            AddText(Element(row, "Title", {0.5f, 0.7f}, {0, 0}, {400, 70}), "Faster chefs", 48);
            AddText(Element(row, "Level", {0.5f, 0.3f}, {0, 0}, {400, 60}), "Level 3", 36);
            RectTransform& buy = Element(row, "Buy", {1, 0.5f}, {-130, 0}, {220, 120});
            AddImage(buy, "button_round");
            AddText(buy, "1500", 44);
        }
    }
};

void BM_PaintUi(benchmark::State& i_State)
{
    Screen screen(static_cast<int>(i_State.range(0)));
    UiPainter painter(screen.Quads);
    for (auto _ : i_State) {
        // Without this the quads of all iterations would pile up, and the count reported after the
        // loop would grow with the iteration count instead of describing one frame.
        screen.Quads.Clear();
        painter.Paint(screen.World);
        benchmark::DoNotOptimize(screen.Quads.QuadCount());
    }
    i_State.counters["graphics"] = static_cast<double>(painter.ItemsPainted());
    i_State.counters["quads"] = static_cast<double>(screen.Quads.QuadCount());
}
// 0 rows gives the HUD alone, 5 rows just fill the list, and with 20 rows 15 of them lie below the
// mask.
BENCHMARK(BM_PaintUi)->Arg(0)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
