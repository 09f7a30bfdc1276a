// The demo restaurant: composites registered once, then objects placed on the floor.
#include "engine/render/demo/DemoScene.h"

#include "engine/core/GameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshLibrary.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/WorldLabel.h"
#include "engine/render/Overlay.h"

#include <fmt/core.h>

#include <cmath>
#include <string>

namespace Engine {

namespace {

// Composite meshes, each one draw per kind however many are placed.
void RegisterComposites()
{
    // The library is shared between scenes, so one name stands for the whole set: if the chair is
    // there, nothing below runs again. A new composite therefore belongs after this check, inside
    // this function.
    MeshLibrary& lib = MeshLibrary::Shared();
    if (lib.Find("DemoChair")) return;
    // The primitives measure one unit and are centred, so each matrix gives a part's centre and
    // full size. A part of height h stands on the floor when its centre is at h / 2.
    const MeshData box = MeshData::Box();
    // Coarse primitives: the low-poly look, and few triangles for a software GPU.
    const MeshData cyl = MeshData::Cylinder(14);
    const MeshData sphere = MeshData::Sphere(7, 12);
    const MeshData bead = MeshData::Sphere(3, 6);

    MeshData floor;
    const Color tileA = Color::Hex(0xF4E6CB), tileB = Color::Hex(0xE6D1AA);
    // Makes 10 by 13 tiles, each 1 wide and 2 long, covering x from -5 to 5 and z from -6 to 20.
    // The walls in BuildDemoScene are placed against these edges. The & 1 test gives 0 or 1 for
    // negative sums too: x = -5, z = -3 sums to -8, so that corner tile takes tileB.
    for (int x = -5; x < 5; ++x)
        for (int z = -3; z < 10; ++z)
            floor.Append(MeshData::Plane(),
                         ComposeMatrix({static_cast<float>(x) + 0.5f, 0, static_cast<float>(z) * 2.0f + 1.0f}, {},
                                       {1.0f, 1.0f, 2.0f}),
                         ((x + z) & 1) ? tileA : tileB);
    lib.Register("DemoFloor", std::move(floor));

    MeshData chair;
    const Color wood = Color::Hex(0xC98B52), seat = Color::Hex(0xE85D4A);
    // The legs reach from 0 to 0.44 and the seat starts at 0.43, so the parts overlap slightly and
    // no gap shows.
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.2f, 0.2f})
            chair.Append(box, ComposeMatrix({x, 0.22f, z}, {}, {0.07f, 0.44f, 0.07f}), wood);
    chair.Append(box, ComposeMatrix({0, 0.47f, 0}, {}, {0.5f, 0.08f, 0.5f}), seat);
    // The back stands at negative z, so the chair faces positive z; the yaws in BuildDemoScene
    // count on that.
    chair.Append(box, ComposeMatrix({0, 0.8f, -0.22f}, {}, {0.5f, 0.6f, 0.07f}), seat);
    lib.Register("DemoChair", std::move(chair));

    MeshData table;
    // The column ends at 0.72, inside the top (0.685 to 0.755), which hides the joint.
    table.Append(cyl, ComposeMatrix({0, 0.72f, 0}, {}, {1.3f, 0.07f, 1.3f}), Color::Hex(0xF6F1EA));
    table.Append(cyl, ComposeMatrix({0, 0.36f, 0}, {}, {0.12f, 0.72f, 0.12f}), Color::Hex(0x8C8C96));
    table.Append(cyl, ComposeMatrix({0, 0.02f, 0}, {}, {0.6f, 0.04f, 0.6f}), Color::Hex(0x8C8C96));
    lib.Register("DemoTable", std::move(table));

    MeshData counter;
    counter.Append(box, ComposeMatrix({0, 0.45f, 0}, {}, {1.8f, 0.9f, 1.1f}), Color::Hex(0x4E8FD9));
    // The worktop ends at 0.97, the height at which BuildDemoScene puts the showcase food. Change
    // both together.
    counter.Append(box, ComposeMatrix({0, 0.93f, 0}, {}, {1.9f, 0.08f, 1.2f}), Color::Hex(0xF4F4F4));
    counter.Append(box, ComposeMatrix({0, 0.45f, -0.56f}, {}, {1.5f, 0.5f, 0.02f}), Color::Hex(0x7DB3EE));
    lib.Register("DemoCounter", std::move(counter));

    MeshData burger;
    burger.Append(cyl, ComposeMatrix({0, 0.05f, 0}, {}, {0.5f, 0.1f, 0.5f}), Color::Hex(0xE2A04A));
    burger.Append(cyl, ComposeMatrix({0, 0.13f, 0}, {}, {0.54f, 0.04f, 0.54f}), Color::Hex(0x6BC24A));
    burger.Append(cyl, ComposeMatrix({0, 0.19f, 0}, {}, {0.5f, 0.08f, 0.5f}), Color::Hex(0x7A3E1D));
    burger.Append(cyl, ComposeMatrix({0, 0.24f, 0}, {}, {0.52f, 0.03f, 0.52f}), Color::Hex(0xF9D23C));
    // The top bun is a whole sphere from 0.14 to 0.40 whose lower part hides in the layers
    // beneath. The burger's full height of 0.40 sets the step of the player's stack.
    burger.Append(sphere, ComposeMatrix({0, 0.27f, 0}, {}, {0.5f, 0.26f, 0.5f}), Color::Hex(0xE9A444));
    lib.Register("DemoBurger", std::move(burger));

    MeshData person;
    // The body and shoulders get no colour here, unlike the head and eyes; the shirt colour comes
    // from the renderer each person is given.
    person.Append(cyl, ComposeMatrix({0, 0.45f, 0}, {}, {0.55f, 0.9f, 0.45f}));
    person.Append(sphere, ComposeMatrix({0, 0.9f, 0}, {}, {0.55f, 0.4f, 0.45f}));
    person.Append(sphere, ComposeMatrix({0, 1.25f, 0}, {}, {0.42f, 0.42f, 0.42f}), Color::Hex(0xF6CDA8));
    // The eyes sit on the head's surface on the positive z side, which makes that the person's
    // front.
    for (float x : {-0.09f, 0.09f})
        person.Append(bead, ComposeMatrix({x, 1.29f, 0.19f}, {}, glm::vec3(0.06f)), Color::Hex(0x222222));
    lib.Register("DemoPerson", std::move(person));

    MeshData bill;
    bill.Append(box, ComposeMatrix({0, 0.02f, 0}, {}, {0.5f, 0.04f, 0.26f}), Color::Hex(0x56B95B));
    // The patch ends at 0.0435, just above the bill's top at 0.04, so the two surfaces do not
    // flicker against each other.
    bill.Append(box, ComposeMatrix({0, 0.041f, 0}, {}, {0.16f, 0.005f, 0.16f}), Color::Hex(0xA6E3A1));
    lib.Register("DemoBill", std::move(bill));

    MeshData plant;
    plant.Append(cyl, ComposeMatrix({0, 0.25f, 0}, {}, {0.5f, 0.5f, 0.5f}), Color::Hex(0xD9734E));
    plant.Append(sphere, ComposeMatrix({0, 0.8f, 0}, {}, {0.8f, 0.8f, 0.8f}), Color::Hex(0x4FAE5A));
    plant.Append(sphere, ComposeMatrix({0.15f, 1.15f, 0.05f}, {}, {0.5f, 0.5f, 0.5f}), Color::Hex(0x5CC267));
    lib.Register("DemoPlant", std::move(plant));
}

// Position and yaw are local, so with a parent they are relative to it: the showcase food turns
// with its counter.
GameObject& Place(Scene& i_Scene, const std::string& i_Name, const glm::vec3& i_Position, float i_Yaw = 0.0f,
                  Transform* i_Parent = nullptr)
{
    GameObject& go = i_Scene.CreateObject(i_Name, i_Parent);
    go.GetTransform().SetLocalPosition(i_Position);
    go.GetTransform().SetLocalEulerAngles({0, i_Yaw, 0});
    return go;
}

// Returns the renderer so callers can chain its size and shadow radius. Sizes are set there and
// not on the transform, so children keep their own scale and spacing: the plate is flattened to
// 0.03 while the burgers on it are not.
MeshRenderer& Mesh(GameObject& i_Go, std::string_view i_Mesh, const Color& i_Color, bool i_Shadow = false)
{
    MeshRenderer& r = i_Go.AddComponent<MeshRenderer>(i_Mesh, i_Color);
    r.SetCastShadow(i_Shadow);
    return r;
}

// The default fill of -1 lies outside the 0 to 1 range that DemoMotion writes. Customers keep it,
// while the counters start at 0 because their rings are animated.
WorldLabel& Bubble(GameObject& i_Go, const std::string& i_Icon, float i_Height, float i_Fill = -1.0f)
{
    WorldLabel& l = i_Go.AddComponent<WorldLabel>();
    l.SetIcon(i_Icon);
    l.SetSize(0.6f);
    l.SetBackgroundColor(Color::White().WithAlpha(0.95f));
    l.SetWorldOffset({0, i_Height, 0});
    l.SetRingFill(i_Fill);
    return l;
}

// Moves the player around a loop, bobs the customers, fills the timers; the camera keeps
// the gameplay offset over the player.
class DemoMotion : public Component {
  public:
    // Must be filled before the first Update, which uses the player and camera without a null
    // check. BuildDemoScene does so as its last step for this component.
    DemoScene Parts;
    // Borrowed pointers to labels on scene objects; those objects have to stay while this
    // component updates.
    std::vector<WorldLabel*> Timers;
    WorldLabel* Cash = nullptr;

  protected:
    void Update() override
    {
        // Everything below is computed from the absolute time, not added up per frame, so the
        // motion is the same at every frame rate.
        const float t = static_cast<float>(Time::TimeSinceStart());
        Transform& player = Parts.Player->GetTransform();
        // The sideways swing runs at twice the rate of the forward one, so the path is a figure
        // eight: x within 0.8 of 0, z between 4.4 and 5.6.
        player.SetPosition({0.8f * std::sin(t * 0.7f), 0, 5.0f + 0.6f * std::sin(t * 0.35f)});
        player.SetEulerAngles({0, 15.0f * std::sin(t * 0.7f), 0});
        // Read after the player has moved; taken earlier, the camera would trail by one frame.
        const glm::vec3 tracked = player.Position() + glm::vec3(0, 1, 0);
        // Equal steps up and back make the camera look down at 45 degrees.
        Parts.Camera->GetTransform().SetPosition(tracked + glm::vec3(0, 10, -10));
        Parts.Camera->GetTransform().LookAt(tracked);
        // Each ring fills in 2.5 seconds and starts 0.3 ahead of the one before. At t = 2 the
        // second ring is at 0.8 + 0.3 = 1.1, which wraps to 0.1.
        for (std::size_t i = 0; i < Timers.size(); ++i)
            Timers[i]->SetRingFill(std::fmod(t * 0.4f + 0.3f * static_cast<float>(i), 1.0f));
        // Steps twice a second through +10$ to +90$. At t = 3 the count is 6, and 10 * (1 + 6)
        // gives +70$.
        if (Cash) Cash->SetText(fmt::format("+{}$", 10 * (1 + static_cast<int>(t * 2.0f) % 9)));
    }
};

} // namespace

DemoScene BuildDemoScene(Scene& i_Scene, int i_ExtraObjects)
{
    // Comes first because the renderers below refer to these meshes by name.
    RegisterComposites();
    // Lives until the function returns, so everything created below falls within it.
    Scene::BuildScope build(i_Scene);
    DemoScene demo;

    GameObject& lightObject = i_Scene.CreateObject("Light");
    lightObject.AddComponent<Light>();

    // Floor: one checkered mesh, then low walls around it.
    Mesh(Place(i_Scene, "Floor", {0, 0, 0}), "DemoFloor", Color::White());
    const Color wall = Color::Hex(0xF7F3EE), trim = Color::Hex(0xE07A5F);
    // The inner faces meet the floor's edges at x = -5, x = 5 and z = 20. The near end stays open,
    // since the camera looks in from there.
    const struct {
        glm::vec3 Position, Scale;
    } walls[] = {{{0, 1.0f, 20.25f}, {10.5f, 2.0f, 0.5f}},
                 {{-5.25f, 0.6f, 8.5f}, {0.5f, 1.2f, 24.0f}},
                 {{5.25f, 0.6f, 8.5f}, {0.5f, 1.2f, 24.0f}}};
    for (const auto& w : walls) {
        GameObject& go = Place(i_Scene, "Wall", w.Position);
        Mesh(go, "Box", wall).SetLocalScale(w.Scale);
        GameObject& band = Place(i_Scene, "Trim", w.Position + glm::vec3(0, w.Scale.y * 0.5f, 0));
        // Multiplying by zero drops the wall's height before 0.12 is added, so trims are equally
        // thick on high and low walls. The 1.02 makes them overhang a little.
        Mesh(band, "Box", trim).SetLocalScale(w.Scale * glm::vec3(1.02f, 0.0f, 1.02f) + glm::vec3(0, 0.12f, 0));
    }

    // Food counters on the left, each with its showcase food and an order bubble.
    DemoMotion* motion = nullptr;
    GameObject& director = i_Scene.CreateObject("Director");
    // Created before the counters because their loop hands its timers to this component.
    motion = &director.AddComponent<DemoMotion>();
    // The index also selects the showcase model below, so reordering the names means reordering
    // those branches.
    const char* products[] = {"Burger", "Pizza", "Coffee"};
    for (int i = 0; i < 3; ++i) {
        GameObject& counter = Place(i_Scene, "Counter", {-3.3f, 0, 3.0f + 4.0f * static_cast<float>(i)}, 90.0f);
        Mesh(counter, "DemoCounter", Color::White(), true).SetShadowRadius(1.3f);
        GameObject& food = Place(i_Scene, "Showcase", {0, 0.97f, 0}, 0.0f, &counter.GetTransform());
        if (i == 0) Mesh(food, "DemoBurger", Color::White()).SetLocalScale(glm::vec3(1.3f));
        if (i == 1) {
            Mesh(food, "Cylinder", Color::Hex(0xF2B84B)).SetLocalScale({0.9f, 0.06f, 0.9f});
            GameObject& top = Place(i_Scene, "Sauce", {0, 0.04f, 0}, 0.0f, &food.GetTransform());
            Mesh(top, "Cylinder", Color::Hex(0xE04B3A)).SetLocalScale({0.78f, 0.03f, 0.78f});
        }
        if (i == 2) {
            Mesh(food, "Cylinder", Color::Hex(0xFFFFFF)).SetLocalScale({0.32f, 0.36f, 0.32f});
            // Lifts the cup by half its 0.36 height, so the object's origin is at its base. The
            // coffee at 0.365 then lies just above the rim.
            food.GetComponent<MeshRenderer>()->SetLocalOffset({0, 0.18f, 0});
            GameObject& coffee = Place(i_Scene, "Coffee", {0, 0.365f, 0}, 0.0f, &food.GetTransform());
            Mesh(coffee, "Cylinder", Color::Hex(0x6B3B1F)).SetLocalScale({0.27f, 0.01f, 0.27f});
        }
        GameObject& bubble = Place(i_Scene, "Bubble", {0, 0, 0}, 0.0f, &counter.GetTransform());
        motion->Timers.push_back(&Bubble(bubble, products[i], 2.1f, 0.0f));
    }

    // Tables with chairs on the right, customers seated with order bubbles.
    const Color shirts[] = {Color::Hex(0xF2C14E), Color::Hex(0x9B5DE5), Color::Hex(0x00BBF9), Color::Hex(0xF15BB5)};
    const char* orders[] = {"Burger", "Coffee", "Pizza", "Burger"};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at(2.9f, 0, 3.5f + 4.2f * static_cast<float>(i));
        Mesh(Place(i_Scene, "Table", at), "DemoTable", Color::White(), true).SetShadowRadius(0.85f);
        for (int side = 0; side < 2; ++side) {
            // The yaw turns each chair towards the table: the one on the low x side by 90 degrees,
            // the other by -90.
            const float dx = side == 0 ? -1.05f : 1.05f;
            GameObject& chair = Place(i_Scene, "Chair", at + glm::vec3(dx, 0, 0), side == 0 ? 90.0f : -90.0f);
            Mesh(chair, "DemoChair", Color::White(), true).SetShadowRadius(0.42f);
            // Seats one customer per table on alternating sides: side 0, then 1, then 0.
            if ((i + side) % 2 == 0) {
                GameObject& customer =
                    Place(i_Scene, "Customer", at + glm::vec3(dx, 0.3f, 0), side == 0 ? 90.0f : -90.0f);
                Mesh(customer, "DemoPerson", shirts[(i * 2 + side) % 4]);
                GameObject& bubble = Place(i_Scene, "Order", {0, 0, 0}, 0.0f, &customer.GetTransform());
                Bubble(bubble, orders[(i * 2 + side) % 4], 2.15f);
            }
        }
    }

    // Cash dropped by a served table.
    for (int b = 0; b < 5; ++b) {
        GameObject& bill =
            Place(i_Scene, "Cash", {1.4f + 0.12f * static_cast<float>(b % 2), 0.045f * static_cast<float>(b), 5.4f},
                  20.0f * static_cast<float>(b));
        Mesh(bill, "DemoBill", Color::White(), b == 0);
    }

    // An unlock spot with its price.
    GameObject& spot = Place(i_Scene, "UnlockSpot", {-0.5f, 0.01f, 11.5f});
    Mesh(spot, "Box", Color::Hex(0xFFFFFF).WithAlpha(0.85f)).SetLocalScale({2.4f, 0.02f, 2.4f});
    GameObject& spotInner = Place(i_Scene, "SpotFill", {0, 0.012f, 0}, 0.0f, &spot.GetTransform());
    // Shows 35% of a 2.0 square, leaving a 0.2 border on the 2.4 plate. For a share p the depth is
    // 2p and the offset p - 1, which keeps the near edge fixed: 0.7 deep at -0.65 reaches from
    // -1.0 to -0.3.
    Mesh(spotInner, "Box", Color::Hex(0x57C785)).SetLocalScale({2.0f, 0.02f, 2.0f * 0.35f});
    spotInner.GetComponent<MeshRenderer>()->SetLocalOffset({0, 0, -0.65f});
    WorldLabel& price = spot.AddComponent<WorldLabel>();
    price.SetIcon("coin");
    price.SetText("250");
    price.SetSize(0.6f);
    price.SetTextColor(Color::White());
    price.SetOutlineColor(Color::Hex(0x2D2A32));
    price.SetWorldOffset({0, 0.4f, 0});

    // Plants in the corners and a queue of customers at the door.
    for (const glm::vec3 p : {glm::vec3(-4.4f, 0, 19.2f), glm::vec3(4.4f, 0, 19.2f), glm::vec3(-4.4f, 0, -1.0f)})
        Mesh(Place(i_Scene, "Plant", p), "DemoPlant", Color::White(), true).SetShadowRadius(0.5f);
    for (int q = 0; q < 3; ++q) {
        GameObject& waiting = Place(i_Scene, "Queue", {4.3f, 0, 15.6f + 1.2f * static_cast<float>(q)}, 180.0f);
        Mesh(waiting, "DemoPerson", shirts[q % 4], true).SetShadowRadius(0.38f);
    }

    // The player with a plate and a stack of burgers, and the cash label above.
    GameObject& player = Place(i_Scene, "Player", {0, 0, 5});
    Mesh(player, "DemoPerson", Color::Hex(0x3A86FF), true).SetShadowRadius(0.45f);
    GameObject& plate = Place(i_Scene, "Plate", {0, 0.82f, 0.5f}, 0.0f, &player.GetTransform());
    Mesh(plate, "Cylinder", Color::Hex(0xFFFFFF)).SetLocalScale({0.7f, 0.03f, 0.7f});
    for (int s = 0; s < 3; ++s) {
        GameObject& item =
            Place(i_Scene, "Item", {0, 0.02f + 0.36f * static_cast<float>(s), 0}, 0.0f, &plate.GetTransform());
        Mesh(item, "DemoBurger", Color::White()).SetLocalScale(glm::vec3(0.95f));
    }
    GameObject& cashLabel = Place(i_Scene, "PlayerUI", {0, 0, 0}, 0.0f, &player.GetTransform());
    WorldLabel& cash = cashLabel.AddComponent<WorldLabel>();
    cash.SetText("+20$");
    cash.SetSize(0.55f);
    cash.SetTextColor(Color::Hex(0x7CFC5A));
    cash.SetOutlineColor(Color::Hex(0x1E4620));
    cash.SetWorldOffset({0, 3.0f, -0.1f});
    // The text set above lasts only until the first Update replaces it.
    motion->Cash = &cash;

    // Extra load: crates spread over the floor.
    for (int k = 0; k < i_ExtraObjects; ++k) {
        // Rows of 20 across, 48 rows deep, then another layer on top.
        const int column = k % 20, row = (k / 20) % 48, layer = k / (20 * 48);
        const float x = -4.8f + static_cast<float>(column) * 0.5f;
        const float z = -4.0f + static_cast<float>(row) * 0.5f;
        const float y = 0.1f + 0.2f * static_cast<float>(layer);
        GameObject& crate = Place(i_Scene, "Crate", {x, y, z}, static_cast<float>(k * 37 % 90));
        const MeshKind kinds[] = {MeshKind::Box, MeshKind::Cylinder, MeshKind::Sphere, MeshKind::Cone};
        MeshRenderer& r = crate.AddComponent<MeshRenderer>(
            kinds[k % 4], Color::Hex(0x999999 + static_cast<std::uint32_t>(k) * 2654435761u % 0x666666u));
        r.SetLocalScale(glm::vec3(0.18f));
    }

    GameObject& camera = i_Scene.CreateObject("Main Camera");
    Camera& cam = camera.AddComponent<Camera>();
    cam.SetClearColor(Color::Hex(0x8FD3F4));
    demo.Player = &player;
    demo.Camera = &camera;
    // The component gets its own copy, so this has to follow both assignments above.
    motion->Parts = demo;
    // The same view Update computes for a player at (0, 0, 5), so a picture drawn before the first
    // Update is framed alike.
    camera.GetTransform().SetPosition(glm::vec3(0, 11, -5));
    camera.GetTransform().LookAt({0, 1, 5});
    return demo;
}

void DrawDemoHud(Overlay& i_Overlay, int i_Coins, float i_Time)
{
    const glm::vec2 screen = i_Overlay.ScreenSize();
    // Derived from the width alone and used for heights too, so shapes keep their proportions: a
    // 1080-wide screen gives 2. Items at the bottom are measured up from screen.y.
    const float u = screen.x / 540.0f; // layout unit: the 540-wide reference window

    // Coin counter pill at the top.
    const Rect pill{screen.x * 0.5f - 90 * u, 18 * u, 180 * u, 46 * u};
    // A radius of 23 is half the height of 46, which makes the ends fully round.
    i_Overlay.DrawRect(pill, Color::Hex(0x000000, 0.35f), {}, {}, Shape{23 * u, 0});
    i_Overlay.DrawRect(Rect{pill.X + 6 * u, pill.Y + 4 * u, 40 * u, 38 * u}, Color::White(), "coin");
    TextStyle coins;
    coins.Size = 28 * u;
    coins.Align = TextAlign::Left;
    coins.ShadowColor = Color::Hex(0x000000, 0.4f);
    // Starts after a 6-unit margin, the 40-unit coin and a gap of 8; the 60 taken off the width
    // leaves 6 free on the right.
    i_Overlay.DrawText(fmt::format("{}", i_Coins), Rect{pill.X + 54 * u, pill.Y, pill.Width - 60 * u, pill.Height},
                       coins);

    // Side buttons with icons.
    const char* icons[] = {"gift", "trophy", "wheel"};
    for (int i = 0; i < 3; ++i) {
        // Buttons start at 110, 180 and 250 units, leaving 12 between them. A margin of 9 centres
        // the 40-unit icon in 58.
        const Rect b{14 * u, (110 + 70 * static_cast<float>(i)) * u, 58 * u, 58 * u};
        i_Overlay.DrawRect(b, Color::Hex(0xFFFFFF, 0.9f), {}, {}, Shape{14 * u, 0});
        i_Overlay.DrawRect(Rect{b.X + 9 * u, b.Y + 9 * u, 40 * u, 40 * u}, Color::White(), icons[i]);
    }

    // An upgrade button with a fill bar.
    const Rect button{screen.x - 190 * u, screen.y - 96 * u, 170 * u, 62 * u};
    // A darker copy 5 units lower is drawn first, so only its bottom edge shows and gives the
    // button depth.
    i_Overlay.DrawRect(Rect{button.X, button.Y + 5 * u, button.Width, button.Height}, Color::Hex(0x2E7D32), {}, {},
                       Shape{16 * u, 0});
    i_Overlay.DrawRect(button, Color::Hex(0x4CAF50), {}, {}, Shape{16 * u, 0});
    TextStyle label;
    label.Size = 24 * u;
    label.OutlineColor = Color::Hex(0x1B5E20);
    label.OutlineWidth = 2 * u;
    i_Overlay.DrawText("UPGRADES", button, label);
    const Rect bar{button.X + 12 * u, button.Y - 16 * u, button.Width - 24 * u, 10 * u};
    i_Overlay.DrawRect(bar, Color::Hex(0x000000, 0.3f), {}, {}, Shape{5 * u, 0});
    // Drawn over the dark bar of the same size, which shows as the empty part. The sine is mapped
    // to 0 to 1, so time 0 gives a half-full bar.
    i_Overlay.DrawRect(bar, Color::Hex(0xFFD54F), {},
                       Fill{OverlayFill::Horizontal, 0.5f + 0.5f * std::sin(i_Time), false}, Shape{5 * u, 0});

    // The on-screen joystick.
    const glm::vec2 stick(110 * u, screen.y - 120 * u);
    i_Overlay.DrawRect(Rect{stick.x - 70 * u, stick.y - 70 * u, 140 * u, 140 * u}, Color::Hex(0xFFFFFF, 0.25f), {}, {},
                       Shape{70 * u, 0});
    i_Overlay.DrawRect(Rect{stick.x - 70 * u, stick.y - 70 * u, 140 * u, 140 * u}, Color::Hex(0xFFFFFF, 0.6f), {}, {},
                       Shape{70 * u, 4 * u});
    // The knob circles 30 units from the centre and has a radius of 32, so it reaches 62 and stays
    // inside the base of 70.
    const glm::vec2 knob = stick + glm::vec2(std::cos(i_Time), std::sin(i_Time)) * 30.0f * u;
    i_Overlay.DrawRect(Rect{knob.x - 32 * u, knob.y - 32 * u, 64 * u, 64 * u}, Color::Hex(0xFFFFFF, 0.85f), {}, {},
                       Shape{32 * u, 0});
}

} // namespace Engine
