// Named scenes, resources and application requests.
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include <pthread.h>
#include <sched.h>

using namespace Engine;

namespace {
class Marker : public Component {
public:
    // Shared by all markers and kept between tests, so a test sets it to 0 before counting.
    static inline int Awakened = 0;

protected:
    void Awake() override { ++Awakened; }
};
} // namespace

TEST(SceneManager, AsyncLoadRunsOneStepAFrameAndHoldsHooksUntilActivation)
{
    Scene scene;
    Marker::Awakened = 0;
    GameObject& keeper = scene.CreateObject("keeper");
    // Persistent objects survive a scene load; "old" lacks the flag and must disappear.
    keeper.SetPersistent(true);
    scene.CreateObject("old");
    // Each step makes one object with one Marker, so the three steps should end in three Awake
    // calls.
    auto step = [](Scene& s) { s.CreateObject("part").AddComponent<Marker>(); };
    SceneManager::Register("Async", SceneDefinition{{step, step, step}});

    auto op = SceneManager::LoadSceneAsync(scene, "Async");
    ASSERT_TRUE(op);
    // Must be set before the first frame, or the load could activate by itself once its steps are
    // done.
    op->AllowSceneActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        scene.Step(1.0f / 60);
        progress.push_back(op->Progress());
    }
    // The three steps share the first 0.9 of the progress: 0.3, 0.6, then 0.9. Frames four and
    // five have no step left and stay there.
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[4], 0.9f) << "held at 0.9 until activation is allowed";
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Marker::Awakened, 0);
    EXPECT_EQ(scene.FindObject("old"), nullptr) << "the previous scene's objects are gone";
    EXPECT_NE(scene.FindObject("keeper"), nullptr);

    bool completed = false;
    // The callback can still be set here, because the load is being held and has not completed.
    op->Completed = [&] { completed = true; };
    op->AllowSceneActivation = true;
    scene.Step(1.0f / 60);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(Marker::Awakened, 3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Async");
    // An unknown name gives an empty operation here, and false from the direct load below.
    EXPECT_FALSE(SceneManager::LoadSceneAsync(scene, "Missing"));
    EXPECT_FALSE(SceneManager::LoadScene(scene, "Missing"));
}

TEST(Resources, ReadsBelowTheRootAndRefusesNamesThatClimbOut)
{
    const auto root = std::filesystem::temp_directory_path() / "restaurant-resources-test";
    std::filesystem::create_directories(root / "config");
    std::ofstream(root / "config" / "a.json") << R"({"x": 1})";
    std::ofstream(root / "config" / "bad.json") << "{ not json";
    Resources::SetRoot(root.string());
    EXPECT_EQ(Resources::LoadText("config/a.json").value_or(""), R"({"x": 1})");
    EXPECT_TRUE(Resources::Exists("config/a.json"));
    // The names come back without their directory, and the comparison also fixes their order.
    EXPECT_EQ(Resources::List("config"), (std::vector<std::string>{"a.json", "bad.json"}));
    // The third name starts inside the root but climbs two levels from "config", ending above it.
    // The empty name is refused as well.
    for (const char* name : {"../etc/passwd", "/etc/passwd", "config/../../x", ""})
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
    EXPECT_FALSE(Resources::LoadText("config/missing.json").has_value());
    std::filesystem::remove_all(root);
}

TEST(Application, OpenUrlPassesWebAndFileAddressesOnlyWithoutControlCharacters)
{
    std::vector<std::string> opened;
    // Takes the place of the real opener, so the test starts no browser and can see exactly which
    // addresses got through.
    Application::SetUrlOpener([&](const std::string& i_Url) { opened.push_back(i_Url); });
    struct Case {
        const char* Url;
        bool Allowed;
    };
    // The address with the line break has a permitted scheme, so only the control character can be
    // the reason it is refused.
    for (const Case c : {Case{"https://example.org/store", true}, Case{"file:///data", true},
                         Case{"market://details?id=x", true}, Case{"javascript:alert(1)", false},
                         Case{"https://x\n--flag", false}, Case{"no scheme", false}})
        EXPECT_EQ(Application::OpenURL(c.Url), c.Allowed) << c.Url;
    EXPECT_EQ(opened.size(), 3u);
    // The opener holds a reference to the local list, so it has to be removed before the test
    // returns.
    Application::SetUrlOpener({});
}

TEST(Application, UsableProcessorsFollowTheThreadsPinning)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    // A process id of 0 means the calling thread, whose mask is the one the count should follow.
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(Application::UsableProcessorCount(), static_cast<unsigned>(CPU_COUNT(&all)));

    // Pinned to one of them on a thread of its own, so this thread's mask is untouched.
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    unsigned pinned = 0;
    // Joined in the same statement, so the result is written before it is read and the captured
    // locals outlive the thread.
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        // If pinning fails, pinned stays 0 and the check below reports it.
        if (pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0) pinned = Application::UsableProcessorCount();
    }).join();
    EXPECT_EQ(pinned, 1u);
}
