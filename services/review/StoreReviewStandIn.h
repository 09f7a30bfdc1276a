// A stand-in for the store's in-app review facility. Every request and launch is
// recorded as one line of <data folder>/review.jsonl ({"time", "event", ...}); answers
// come from a worker thread through the main-thread queue, each counted as outstanding
// work with a ticket, so a headless run waits for it and lands it in the same frame on
// every run. A launched flow shows a small dialog ("Enjoying the game? ...") when dialogs
// are on (the window) and ends when it is closed; headless it ends at once.
#pragma once

#include "framework/prompts/StoreReview.h"

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/TicketWorker.h"
#include "engine/ui/Button.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Services {

class JsonlEventLog;

struct StoreReviewOptions {
    // What every request answers; NoError hands a ticket.
    BrindleKit::eReviewErrorCode RequestError = BrindleKit::eReviewErrorCode::NoError;
    // A launched flow shows its dialog and waits for the close button (window runs).
    bool ShowDialog = false;
    // Real seconds a headless loop waits for one answer. [Limit: > 0]
    double ReplyLimitSeconds = 5.0;
};

class StoreReviewStandIn final : public BrindleKit::IReviewService, public std::enable_shared_from_this<StoreReviewStandIn> {
public:
    // i_DataFolder: where review.jsonl goes; empty records nothing on disk.
    StoreReviewStandIn(const std::string& i_DataFolder, Engine::MainThreadQueue& i_Queue, StoreReviewOptions i_Options = {});
    // Joins the worker; answers not yet delivered are dropped.
    ~StoreReviewStandIn() override;
    StoreReviewStandIn(const StoreReviewStandIn&) = delete;
    StoreReviewStandIn& operator=(const StoreReviewStandIn&) = delete;

    std::shared_ptr<BrindleKit::IReviewClient> CreateClient() override;

    // --- used by its clients (main thread) ---
    void Request(std::function<void(BrindleKit::eReviewErrorCode, std::optional<BrindleKit::ReviewTicket>)> i_Answer);
    void Launch(const BrindleKit::ReviewTicket& i_Ticket, std::function<void()> i_Done);

    // Main thread: the dialog's close button (window runs); the launched flow ends.
    void PressClose();
    bool IsDialogShown() const { return m_Dialog.Get() != nullptr; }
    Engine::Button* DialogCloseButton() const { return m_DialogClose.Get(); }

    int RequestCount() const { return m_Requests; }
    int LaunchCount() const { return m_Launches; }
    std::filesystem::path LogPath() const;

    static constexpr const char* DialogTitle = "Enjoying the game?";

private:
    void Post(std::function<void()> i_OnMainThread);
    void Record(std::string_view i_Event, std::string_view i_Fields);

    StoreReviewOptions m_Options;
    Engine::MainThreadQueue* m_Queue;
    std::unique_ptr<JsonlEventLog> m_Log;
    std::uint64_t m_NextTicket = 0;
    int m_Requests = 0;
    int m_Launches = 0;
    Engine::Handle<Engine::GameObject> m_Dialog;
    Engine::Handle<Engine::Button> m_DialogClose;
    std::function<void()> m_DialogDone;

    // Last, so it stops before anything its jobs might reach.
    Engine::TicketWorker m_Worker;
};

} // namespace Services
