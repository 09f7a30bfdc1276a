// The joystick: steering from presses and drags in reference pixels, keys, hiding.
#include "InputTestScene.h"

#include "engine/core/Application.h"

#include <cmath>
#include <limits>

namespace InputTest {
namespace {

using Engine::JoystickKey;

// Checks how presses, drags and keys turn into a steering value. The tests feed the joystick
// directly and read the value straight after, without stepping the scene. Drags are given in
// screen pixels with y down, while the steering has y up, so an upward drag is negative on the way
// in and positive on the way out. The fixture sets half a screen pixel per reference pixel, which
// is why the radius is multiplied by Scale throughout, except where a test follows the
// application's screen instead.
class JoystickTest : public InputFixture {};

struct DragCase {
    glm::vec2 Pixels; // screen pixels, y down
    glm::vec2 Value;  // x right, y up
};

TEST_F(JoystickTest, DragVectorOverTheRadiusSteersWithinTheUnitCircle)
{
    const float r = Engine::Joystick::DefaultRadius * Scale;
    // The far drag has length 10r, so it is divided by 10 and keeps its direction: (-6, 8) becomes
    // (-0.6, 0.8). A half drag still reads 0.5, so the dead zone cuts off small values without
    // rescaling the rest.
    const DragCase cases[] = {
        {{0.0f, -r}, {0.0f, 1.0f}},              // full up
        {{0.0f, r * 0.5f}, {0.0f, -0.5f}},       // half down
        {{r * 0.3f, -r * 0.4f}, {0.3f, 0.4f}},   // part way up and right
        {{-r * 6.0f, -r * 8.0f}, {-0.6f, 0.8f}}, // far beyond the radius: clamped to length 1
        {{r * 0.02f, 0.0f}, {0.0f, 0.0f}},       // inside the dead zone
    };
    for (const DragCase& c : cases) {
        Drag(c.Pixels);
        EXPECT_NEAR(m_Joystick->Value().x, c.Value.x, 1e-5f) << c.Pixels.x << "," << c.Pixels.y;
        EXPECT_NEAR(m_Joystick->Value().y, c.Value.y, 1e-5f) << c.Pixels.x << "," << c.Pixels.y;
        EXPECT_LE(m_Joystick->Magnitude(), 1.0f + 1e-6f);
        m_Joystick->PointerUp();
    }
}

TEST_F(JoystickTest, AppearsWhereThePointerGoesDownAndVanishesOnRelease)
{
    EXPECT_FALSE(m_Joystick->IsPressed());
    m_Joystick->PointerDrag({100.0f, 100.0f});
    EXPECT_EQ(m_Joystick->Value(), glm::vec2(0.0f)) << "a drag without a press steers nothing";

    m_Joystick->PointerDown({120.0f, 800.0f});
    EXPECT_TRUE(m_Joystick->IsPressed());
    EXPECT_EQ(m_Joystick->BaseScreenPosition(), glm::vec2(120.0f, 800.0f));
    EXPECT_EQ(m_Joystick->Value(), glm::vec2(0.0f)) << "no deflection where it appears";
    m_Joystick->PointerDrag({120.0f + 400.0f, 800.0f});
    EXPECT_NEAR(m_Joystick->Value().x, 1.0f, 1e-6f);
    // The finger is 400 pixels from the base, but the knob goes only one radius out in that
    // direction.
    EXPECT_EQ(m_Joystick->KnobScreenPosition(), glm::vec2(120.0f + Engine::Joystick::DefaultRadius * Scale, 800.0f))
        << "the knob stays on the rim";

    m_Joystick->PointerUp();
    EXPECT_FALSE(m_Joystick->IsPressed());
    EXPECT_EQ(m_Joystick->Value(), glm::vec2(0.0f));
}

TEST_F(JoystickTest, RadiusIsInReferencePixelsScaledToTheScreenWidth)
{
    // The application's screen is static and outlives this test, so its values are kept and put
    // back at the end. The checks in between are not fatal ones, so the restore runs even when
    // they fail.
    const int width = Engine::Application::ScreenWidth();
    const int height = Engine::Application::ScreenHeight();
    const float dpi = Engine::Application::ScreenDpi();
    m_Joystick->SetPixelsPerReferencePixel(0.0f); // follow the application's screen
    Engine::Application::SetScreen(1080 * 2, 1920 * 2, 400.0f);
    m_Joystick->PointerDown({0.0f, 0.0f});
    m_Joystick->PointerDrag({Engine::Joystick::DefaultRadius, 0.0f});
    // A width of 2160 gives two screen pixels per reference pixel, so a drag of DefaultRadius
    // screen pixels covers half the radius. Going back to 1080 below makes the same held drag a
    // full one.
    EXPECT_NEAR(m_Joystick->Value().x, 0.5f, 1e-6f) << "twice the pixels per reference pixel";
    Engine::Application::SetScreen(1080, 1920, 400.0f);
    EXPECT_NEAR(m_Joystick->Value().x, 1.0f, 1e-6f);
    Engine::Application::SetScreen(width, height, dpi);
}

TEST_F(JoystickTest, KeysCombineWithThePointerAndOppositesCancel)
{
    m_Joystick->SetKey(JoystickKey::Up, true);
    EXPECT_EQ(m_Joystick->Value(), glm::vec2(0.0f, 1.0f));
    m_Joystick->SetKey(JoystickKey::Right, true);
    EXPECT_NEAR(m_Joystick->Value().x, std::sqrt(0.5f), 1e-6f) << "diagonals are not faster";
    EXPECT_NEAR(m_Joystick->Magnitude(), 1.0f, 1e-6f);
    m_Joystick->SetKey(JoystickKey::Left, true);
    // Left and right add up to zero, which leaves up alone at full length.
    EXPECT_EQ(m_Joystick->Value(), glm::vec2(0.0f, 1.0f));
    m_Joystick->ReleaseKeys();
    EXPECT_EQ(m_Joystick->Value(), glm::vec2(0.0f));

    m_Joystick->SetKey(JoystickKey::Down, true);
    Drag(Up(0.5f));
    // The key gives -1 and the drag +0.5, and the sum is taken before clamping.
    EXPECT_NEAR(m_Joystick->Value().y, -0.5f, 1e-6f);
    Drag({Engine::Joystick::DefaultRadius * Scale, 0.0f});
    EXPECT_NEAR(m_Joystick->Magnitude(), 1.0f, 1e-6f) << "pointer and keys together stay within the circle";
}

// A held joystick read every frame must follow any change of what its steering comes from.
TEST_F(JoystickTest, SteeringFollowsEveryChangeWhileHeld)
{
    struct Change {
        const char* What;
        // A plain function pointer, so the lambdas below cannot capture; they reach Up because it
        // is static.
        void (*Apply)(Engine::Joystick&);
        float Y; // the steering's y afterwards, from half way up
    };
    // The drag stays at half the default radius unless the change moves it. Halving the radius
    // makes that a full deflection, doubling the pixel scale makes it a quarter, and a dead zone
    // of 0.6 swallows it.
    const Change changes[] = {
        {"the same drag again", [](Engine::Joystick&) {}, 0.5f},
        {"a smaller radius", [](Engine::Joystick& j) { j.SetRadius(Engine::Joystick::DefaultRadius * 0.5f); }, 1.0f},
        {"a wider dead zone", [](Engine::Joystick& j) { j.SetDeadZone(0.6f); }, 0.0f},
        {"more pixels per reference pixel", [](Engine::Joystick& j) { j.SetPixelsPerReferencePixel(Scale * 2.0f); }, 0.25f},
        {"a key held against the drag", [](Engine::Joystick& j) { j.SetKey(JoystickKey::Down, true); }, -0.5f},
        {"a longer drag", [](Engine::Joystick& j) { j.PointerDrag(j.BaseScreenPosition() + Up(0.75f)); }, 0.75f},
        {"a release", [](Engine::Joystick& j) { j.PointerUp(); }, 0.0f},
    };
    for (const Change& c : changes) {
        // Settings and keys outlast a release, so they are put back before the next case.
        m_Joystick->SetRadius(Engine::Joystick::DefaultRadius);
        m_Joystick->SetDeadZone(0.05f);
        m_Joystick->SetPixelsPerReferencePixel(Scale);
        m_Joystick->ReleaseKeys();
        Drag(Up(0.5f));
        // Reading the value before the change matters: a steering value remembered from this read
        // must not survive the change.
        ASSERT_NEAR(m_Joystick->Value().y, 0.5f, 1e-6f) << c.What;
        c.Apply(*m_Joystick);
        EXPECT_NEAR(m_Joystick->Value().y, c.Y, 1e-6f) << c.What;
        EXPECT_EQ(m_Joystick->Value().x, 0.0f) << c.What;
        m_Joystick->PointerUp();
    }
}

TEST_F(JoystickTest, HiddenJoystickLetsGoAndIgnoresPresses)
{
    Drag(Up(1.0f));
    m_Joystick->SetKey(JoystickKey::Left, true);
    // Hiding has to drop the held pointer and the held key together, or the character would go on
    // walking.
    m_Joystick->GetGameObject().SetActive(false);
    EXPECT_FALSE(m_Joystick->IsPressed());
    EXPECT_EQ(m_Joystick->Value(), glm::vec2(0.0f));
    m_Joystick->PointerDown({10.0f, 10.0f});
    EXPECT_FALSE(m_Joystick->IsPressed());
    m_Joystick->GetGameObject().SetActive(true);
    Drag(Up(1.0f));
    EXPECT_TRUE(m_Joystick->IsPressed());
}

TEST_F(JoystickTest, BadPointsAndSettingsAreRefusedAndTheOldStateKept)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    m_Joystick->PointerDown({nan, 3.0f});
    EXPECT_FALSE(m_Joystick->IsPressed());
    Drag(Up(0.5f));
    m_Joystick->PointerDrag({std::numeric_limits<float>::infinity(), 0.0f});
    EXPECT_NEAR(m_Joystick->Value().y, 0.5f, 1e-6f);
    m_Joystick->SetRadius(-4.0f);
    // NaN compares false with everything, so a check for negative radii alone would let it
    // through.
    m_Joystick->SetRadius(nan);
    EXPECT_EQ(m_Joystick->Radius(), Engine::Joystick::DefaultRadius);
    m_Joystick->SetDeadZone(2.0f);
    EXPECT_EQ(m_Joystick->DeadZone(), 0.05f);
}

} // namespace
} // namespace InputTest
