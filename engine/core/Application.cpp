// Application facts kept for the process.
#include "engine/core/Application.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <thread>

#include <sched.h>

namespace Engine {
namespace {
// Process-wide facts and requests live in one AppState, which the Application and DateTimeSource
// functions reach through State(); only the processor count asks the system instead. The first
// call to State() also registers a reset hook with Scene, which clears the opener, the opened
// addresses, the pause and quit flags and the test clock, and leaves the other fields alone. No
// lock guards the fields. Getters that return a reference point into this state, so a later setter
// changes what the holder sees.
struct AppState {
    std::string DataPath = ".";
    std::string Version = "0.1.0";
    std::string ProductName = "Restaurant";
    std::string CompanyName;
    std::string DeviceId;
    bool Development = false;
    RuntimePlatform Platform = RuntimePlatform::Headless;
    NetworkReachability Reachability = NetworkReachability::NotReachable;
    bool Paused = false;
    bool QuitRequested = false;
    int Width = 1080, Height = 1920;
    float Dpi = 420.0f;
    std::function<void(const std::string&)> Opener;
    std::vector<std::string> Opened;
    std::function<DateTimeSource::TimePoint()> Now;
    std::chrono::seconds DeviceOffset{0};
};

AppState& State()
{
    static AppState s_State;
    // What a world asked of the platform (its opener and the addresses opened, a pause, a
    // quit, a test's clock) ends with it; the device facts the executable sets stay.
    static const bool s_Hooked = [] {
        // Registered while the static bool is initialised, hence once however often State() is
        // called. s_State is static, so the hook can use it without a capture.
        Scene::AddResetHook([] {
            s_State.Opener = {};
            s_State.Opened.clear();
            s_State.Paused = false;
            s_State.QuitRequested = false;
            s_State.Now = {};
        });
        return true;
    }();
    (void)s_Hooked;
    return s_State;
}
} // namespace

const std::string& Application::PersistentDataPath() { return State().DataPath; }
void Application::SetPersistentDataPath(std::string i_Path) { State().DataPath = std::move(i_Path); }
const std::string& Application::Version() { return State().Version; }
void Application::SetVersion(std::string i_Version) { State().Version = std::move(i_Version); }
const std::string& Application::ProductName() { return State().ProductName; }
void Application::SetProductName(std::string i_Name) { State().ProductName = std::move(i_Name); }
const std::string& Application::CompanyName() { return State().CompanyName; }
void Application::SetCompanyName(std::string i_Name) { State().CompanyName = std::move(i_Name); }

const std::string& Application::DeviceUniqueIdentifier()
{
    std::string& id = State().DeviceId;
    // Worked out on first use and then kept, so a product name set later does not change it.
    // Setting an empty id makes the next call work it out again.
    if (id.empty()) {
        std::string machine;
        std::ifstream file("/etc/machine-id");
        // If the file cannot be opened, machine stays empty and the id depends on the product name
        // alone.
        if (file) std::getline(file, machine);
        // FNV-1a over the machine id and the product: stable here, meaningless elsewhere.
        std::uint64_t hash = 14695981039346656037ull;
        for (const std::string* part : {&machine, &State().ProductName})
            for (const char c : *part) {
                // The cast keeps bytes above 127 from being sign-extended, which would flip the
                // upper bits of the hash.
                hash ^= static_cast<unsigned char>(c);
                hash *= 1099511628211ull;
            }
        // Padded to 16 hex digits, so the id has the same length whatever the hash: 255 would give
        // 00000000000000ff.
        id = fmt::format("{:016x}", hash);
    }
    return id;
}
void Application::SetDeviceUniqueIdentifier(std::string i_Id) { State().DeviceId = std::move(i_Id); }
bool Application::IsDevelopmentBuild() { return State().Development; }
void Application::SetDevelopmentBuild(bool i_Development) { State().Development = i_Development; }
RuntimePlatform Application::Platform() { return State().Platform; }
void Application::SetPlatform(RuntimePlatform i_Platform) { State().Platform = i_Platform; }
NetworkReachability Application::InternetReachability() { return State().Reachability; }
void Application::SetInternetReachability(NetworkReachability i_Reachability) { State().Reachability = i_Reachability; }

bool Application::OpenURL(const std::string& i_Url)
{
    const auto colon = i_Url.find(':');
    // An address without a colon gets an empty scheme, which is not on the list and so is refused.
    std::string scheme = colon == std::string::npos ? std::string() : i_Url.substr(0, colon);
    // Schemes ignore case, so "HTTPS:" passes as "https:". The lambda takes unsigned char because
    // tolower is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool allowed = scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "market" ||
                         scheme == "itms-apps" || scheme == "file";
    // Refuses control characters, such as line breaks and tabs, anywhere in the address; bytes
    // from 0x80 up pass.
    const bool clean = std::none_of(i_Url.begin(), i_Url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    if (!allowed || !clean) {
        Log::Warning("refused to open address with scheme '{}'", scheme);
        return false;
    }
    // Recorded before the opener runs, and also when none is set. The result true therefore means
    // the address was accepted, not that something opened it.
    State().Opened.push_back(i_Url);
    if (State().Opener) State().Opener(i_Url);
    else Log::Info("open address: {}", i_Url);
    return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> i_Opener) { State().Opener = std::move(i_Opener); }
const std::vector<std::string>& Application::OpenedUrls() { return State().Opened; }

bool Application::IsPaused() { return State().Paused; }
void Application::SetPaused(bool i_Paused) { State().Paused = i_Paused; }

void Application::Quit() { State().QuitRequested = true; }
bool Application::IsQuitRequested() { return State().QuitRequested; }
void Application::ClearQuitRequest() { State().QuitRequested = false; }

int Application::ScreenWidth() { return State().Width; }
int Application::ScreenHeight() { return State().Height; }
float Application::ScreenDpi() { return State().Dpi; }

unsigned Application::UsableProcessorCount()
{
    // hardware_concurrency counts the machine's processors, not those this thread may use.
    cpu_set_t set;
    CPU_ZERO(&set);
    // Pid 0 means the calling thread. The call can fail, for instance where the kernel's processor
    // mask is larger than cpu_set_t, and then the machine's count is used; that may be 0 when
    // unknown, hence the max.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}
void Application::SetScreen(int i_Width, int i_Height, float i_Dpi)
{
    State().Width = i_Width;
    State().Height = i_Height;
    State().Dpi = i_Dpi;
}

DateTimeSource::TimePoint DateTimeSource::Now()
{
    // A clock given to Set replaces the whole sum, so the device offset moves only the system
    // clock.
    return State().Now ? State().Now() : std::chrono::system_clock::now() + State().DeviceOffset;
}

void DateTimeSource::Set(std::function<TimePoint()> i_Now) { State().Now = std::move(i_Now); }

void DateTimeSource::SetDeviceOffset(std::chrono::seconds i_Offset) { State().DeviceOffset = i_Offset; }

std::chrono::seconds DateTimeSource::DeviceOffset() { return State().DeviceOffset; }

} // namespace Engine
