// World labels stay inside the picture and off the HUD's areas.
#include "engine/render/LabelPlacement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Engine::PlaceLabelBox;
using Engine::Rect;

constexpr glm::vec2 kScreen{540.0f, 960.0f};
constexpr float Margin = 4.0f;
// The HUD's coin counter at the top of a 540x960 picture.
const Rect Coins{170.0f, 30.0f, 200.0f, 60.0f};

struct PlacementCase {
    const char* Name;
    Rect Box;
    std::vector<Rect> KeepOut;
    glm::vec2 Shift;
};

class LabelPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(LabelPlacement, MovesTheBoxByTheShortestWayThatStaysInside)
{
    const PlacementCase& c = GetParam();
    const glm::vec2 shift = PlaceLabelBox(c.Box, kScreen, c.KeepOut, Margin);
    EXPECT_FLOAT_EQ(shift.x, c.Shift.x) << c.Name;
    EXPECT_FLOAT_EQ(shift.y, c.Shift.y) << c.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LabelPlacement,
    ::testing::Values(
        PlacementCase{"clear of everything stays put", Rect{100, 400, 80, 40}, {Coins}, {0, 0}},
        PlacementCase{"past the right edge comes back inside", Rect{500, 400, 80, 40}, {}, {-44, 0}},
        PlacementCase{"past the left and top edges comes back inside", Rect{-30, -10, 80, 40}, {}, {34, 14}},
        PlacementCase{"past the bottom edge comes back inside", Rect{100, 950, 80, 40}, {}, {0, -34}},
        // Below the counter is 10 px away, above it would leave the picture.
        PlacementCase{"under the counter's lower edge goes below it", Rect{200, 60, 80, 40}, {Coins}, {0, 34}},
        // Sticking 10 px into the counter's right edge: out to the right is shortest.
        PlacementCase{"over the counter's right edge goes right", Rect{360, 70, 80, 40}, {Coins}, {14, 0}},
        PlacementCase{"wider than the picture pins its left edge", Rect{-100, 400, 800, 40}, {}, {104, 0}},
        PlacementCase{"an empty keep-out area is ignored", Rect{100, 400, 80, 40}, {Rect{100, 400, 0, 0}}, {0, 0}},
        // Out of the counter to the right (14 px) lands on a second box at its side;
        // below that one (44 px) is next.
        PlacementCase{"out of one box into another keeps going",
             Rect{360, 50, 60, 30},
             {Coins, Rect{370, 30, 166, 60}},
             {14, 44}}),
    [](const auto& i_Info) {
        std::string name = i_Info.param.Name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });
} // namespace
