// The store review stand-in.
#include "services/review/StoreReviewStandIn.h"

#include "services/analytics/JsonlEventLog.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiLayout.h"

#include <fmt/format.h>

#include <chrono>
#include <utility>

namespace Services {
using BrindleKit::eReviewErrorCode;
using BrindleKit::ReviewTicket;

namespace {

// What a store's review sheet looks like: a question, five stars and a way out.
constexpr const char* DialogLayout = R"json({
  "name": "StoreReviewDialog",
  "type": "Canvas",
  "canvas": { "sortOrder": 110, "referenceResolution": [1080, 1920], "match": 0 },
  "children": [
    { "name": "Dim", "type": "Image", "rect": { "anchor": "stretch" }, "image": { "color": "#00000090" } },
    { "name": "Sheet", "type": "Image", "rect": { "anchor": "bottom", "position": [0, 60], "size": [1000, 620] },
      "image": { "sprite": "panel_round", "color": "#FFFFFF" },
      "children": [
        { "name": "Title", "type": "Text", "rect": { "anchor": "top", "position": [0, -50], "size": [900, 110] },
          "text": { "text": "Enjoying the game?", "fontSize": 64, "bold": true, "color": "#202124" } },
        { "name": "Body", "type": "Text", "rect": { "anchor": "top", "position": [0, -170], "size": [900, 150] },
          "text": { "text": "Tap a star to rate it on the store. (Store review stand-in: nothing is sent.)",
                    "fontSize": 40, "wrap": true, "color": "#5F6368" } },
        { "name": "Stars", "type": "Rect", "rect": { "anchor": "center", "position": [0, -70], "size": [700, 120] },
          "layout": { "axis": "horizontal", "spacing": 20 },
          "children": [
            { "name": "S1", "type": "Image", "rect": { "size": [120, 120] }, "image": { "sprite": "star", "color": "#BDC1C6" } },
            { "name": "S2", "type": "Image", "rect": { "size": [120, 120] }, "image": { "sprite": "star", "color": "#BDC1C6" } },
            { "name": "S3", "type": "Image", "rect": { "size": [120, 120] }, "image": { "sprite": "star", "color": "#BDC1C6" } },
            { "name": "S4", "type": "Image", "rect": { "size": [120, 120] }, "image": { "sprite": "star", "color": "#BDC1C6" } },
            { "name": "S5", "type": "Image", "rect": { "size": [120, 120] }, "image": { "sprite": "star", "color": "#BDC1C6" } }
          ] },
        { "name": "ReviewCloseButton", "type": "Button", "rect": { "anchor": "bottom", "position": [0, 40], "size": [360, 130] },
          "image": { "sprite": "button_round", "color": "#1A73E8" },
          "children": [ { "name": "Label", "type": "Text", "rect": { "anchor": "stretch" },
                          "text": { "text": "Not now", "fontSize": 50, "color": "#FFFFFF" } } ] }
      ] }
  ]
})json";

// The name written to the log. The switch has no default, so a compiler can warn when an
// enumerator is added; a value outside the enum falls through to "Unknown".
const char* ErrorText(eReviewErrorCode i_Code)
{
    switch (i_Code) {
    case eReviewErrorCode::NoError: return "NoError";
    case eReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case eReviewErrorCode::NetworkError: return "NetworkError";
    case eReviewErrorCode::ErrorRequest: return "ErrorRequest";
    }
    return "Unknown";
}

class Client final : public BrindleKit::IReviewClient {
public:
    explicit Client(std::weak_ptr<StoreReviewStandIn> i_Service) : m_Service(std::move(i_Service)) {}
    void RequestReviewFlow(std::function<void(eReviewErrorCode, std::optional<ReviewTicket>)> i_Answer) override
    {
        // The locked pointer keeps the service alive until the call returns.
        if (auto service = m_Service.lock()) service->Request(std::move(i_Answer));
    }
    void LaunchReviewFlow(const ReviewTicket& i_Ticket, std::function<void()> i_Done) override
    {
        if (auto service = m_Service.lock()) service->Launch(i_Ticket, std::move(i_Done));
    }

private:
    std::weak_ptr<StoreReviewStandIn> m_Service;
};

} // namespace

StoreReviewStandIn::StoreReviewStandIn(const std::string& i_DataFolder, Engine::MainThreadQueue& i_Queue, StoreReviewOptions i_Options)
    : m_Options(i_Options), m_Queue(&i_Queue)
{
    // An empty data folder means no log at all: m_Log stays null, Record returns at once and
    // LogPath gives an empty path.
    if (!i_DataFolder.empty()) m_Log = std::make_unique<JsonlEventLog>("review", std::filesystem::path(i_DataFolder));
}

StoreReviewStandIn::~StoreReviewStandIn()
{
    if (m_Log) m_Log->Flush();
}

// weak_from_this works only when a shared_ptr owns the service; otherwise the reference is empty
// and the client's calls do nothing.
std::shared_ptr<BrindleKit::IReviewClient> StoreReviewStandIn::CreateClient() { return std::make_shared<Client>(weak_from_this()); }

std::filesystem::path StoreReviewStandIn::LogPath() const { return m_Log ? m_Log->Path() : std::filesystem::path(); }

// i_Fields is JSON member text without the outer braces, as Append takes it, so callers must
// supply the quotes themselves; it may be empty.
void StoreReviewStandIn::Record(std::string_view i_Event, std::string_view i_Fields)
{
    if (!m_Log) return;
    m_Log->Append(i_Event, i_Fields);
    // A request is rare; written at once so a killed run keeps it.
    m_Log->Flush();
}

void StoreReviewStandIn::Post(std::function<void()> i_OnMainThread)
{
    // A limit of zero or less falls back to 5 seconds. The value goes through a double duration so
    // that fractions such as 2.5 s survive until it is cut to the clock's ticks.
    const auto limit = std::chrono::duration_cast<Engine::MainThreadQueue::Clock::duration>(
        std::chrono::duration<double>(m_Options.ReplyLimitSeconds > 0 ? m_Options.ReplyLimitSeconds : 5.0));
    // The store answers on its own thread; the answer is handed to the main thread there.
    m_Worker.Push([queue = m_Queue, action = std::move(i_OnMainThread)]() mutable { queue->Post(std::move(action)); },
                   m_Queue->BeginWork(limit));
}

void StoreReviewStandIn::Request(std::function<void(eReviewErrorCode, std::optional<ReviewTicket>)> i_Answer)
{
    ++m_Requests;
    const eReviewErrorCode error = m_Options.RequestError;
    std::optional<ReviewTicket> ticket;
    // Only a successful request uses up a ticket number, so failures leave no gaps between
    // tickets.
    if (error == eReviewErrorCode::NoError) ticket = ReviewTicket{++m_NextTicket};
    // Ticket 0 in the log stands for none: a failed request gives, for example,
    // "error":"NetworkError","ticket":0. The line is written before the answer is posted, so the
    // log has the request even if the answer is never delivered.
    Record("RequestReviewFlow", fmt::format("\"error\":\"{}\",\"ticket\":{}", ErrorText(error), ticket ? ticket->Id : 0));
    // Error and ticket are captured by value, so the answer reports this request even if others
    // follow before it runs.
    Post([answer = std::move(i_Answer), error, ticket] {
        if (answer) answer(error, ticket);
    });
}

// Ends in one of two ways: without a dialog the completion is posted straight away, otherwise it
// is kept in m_DialogDone until PressClose hands it on. The launch is counted and logged in both
// cases.
void StoreReviewStandIn::Launch(const ReviewTicket& i_Ticket, std::function<void()> i_Done)
{
    ++m_Launches;
    Record("LaunchReviewFlow", fmt::format("\"ticket\":{}", i_Ticket.Id));
    // A sheet needs a scene to be built in, so without a current one the flow ends as if the
    // dialog were switched off.
    if (!m_Options.ShowDialog || !Engine::Scene::HasCurrent()) {
        Post(std::move(i_Done));
        return;
    }
    // One sheet at a time, as a store shows it: a second launch ends the first.
    if (m_Dialog.Get()) PressClose();
    // Stored only after an earlier sheet has been closed: PressClose posts and empties
    // m_DialogDone, so storing it sooner would complete the new launch together with the old one.
    m_DialogDone = std::move(i_Done);
    Engine::GameObject* dialog = Engine::UiLayout::BuildFromText(Engine::Scene::Current(), DialogLayout, "store review dialog");
    if (!dialog) {
        // The flow still completes when the layout cannot be built. The exchange empties the
        // member, so a later PressClose cannot run the same completion again.
        Post(std::exchange(m_DialogDone, nullptr));
        return;
    }
    // A handle rather than a pointer: the scene owns the dialog and may destroy it, after which
    // Get gives null.
    m_Dialog = dialog->GetHandle();
    if (auto* close = Engine::UiLayout::FindElement<Engine::Button>(*dialog, "ReviewCloseButton")) {
        m_DialogClose = close->GetHandle<Engine::Button>();
        // The subscription is bound to the button's life, and the weak reference keeps the handler
        // from holding the service; a click after the service has gone does nothing.
        close->OnClick.Subscribe(close->Life(), [weak = weak_from_this()] {
            if (auto service = weak.lock()) service->PressClose();
        });
    }
}

// Shared by the button's click and by a Launch that replaces an open sheet. It ends the flow in
// order: sheet removed, handles cleared, closing logged, completion posted.
void StoreReviewStandIn::PressClose()
{
    if (Engine::GameObject* dialog = m_Dialog.Get()) dialog->GetScene().Destroy(*dialog);
    // Cleared at once, so the next Launch sees no open sheet, whenever the scene actually removes
    // the object.
    m_Dialog = {};
    m_DialogClose = {};
    Record("ReviewFlowClosed", "");
    // Taken out of the member before posting, so closing twice runs the completion once. It goes
    // through the worker and the queue like the other answers, so the caller is not called back
    // from inside the click.
    if (m_DialogDone) Post(std::exchange(m_DialogDone, nullptr));
}

} // namespace Services
