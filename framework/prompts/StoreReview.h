// The store's in-app review facility as the prompts use it: a client that requests a
// review flow (an error code and, on success, a ticket) and launches it with the ticket.
// The facility is outside the game (services/review holds a stand-in); its answers come
// back on the main thread. Nothing is done with the outcome: the store never tells
// whether the player rated.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace BrindleKit {

enum class eReviewErrorCode {
    NoError = 0,
    // The store app is missing or too old.
    PlayStoreNotFound,
    // No connection, or the store did not answer in time.
    NetworkError,
    // The store refused the request (quota, account).
    ErrorRequest,
};

// What a successful request hands over; it launches one flow.
struct ReviewTicket {
    std::uint64_t Id = 0;
};

class IReviewClient {
public:
    virtual ~IReviewClient() = default;
    // The answer runs once, on the main thread, some frames later; a ticket only with
    // NoError.
    virtual void RequestReviewFlow(std::function<void(eReviewErrorCode, std::optional<ReviewTicket>)> i_Answer) = 0;
    // i_Done runs once, on the main thread, when the store's flow is over (whatever the
    // player did, or when the store chose not to show it).
    virtual void LaunchReviewFlow(const ReviewTicket& i_Ticket, std::function<void()> i_Done) = 0;
};

class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual std::shared_ptr<IReviewClient> CreateClient() = 0;

    // The service of this run, set by the program before the scene loads; null: none (no
    // review is ever requested).
    static void Use(std::shared_ptr<IReviewService> i_Service);
    static IReviewService* Current();
};

// The review routine the rate-us prompt and the rate manager share: request a flow; with
// no error keep the ticket and launch it; when that is over drop the ticket. With an error
// it just ends. One run at a time; answers that come after the owner is gone do nothing.
class ReviewFlow {
public:
    ReviewFlow();
    ~ReviewFlow();
    ReviewFlow(const ReviewFlow&) = delete;
    ReviewFlow& operator=(const ReviewFlow&) = delete;

    // Makes the client from the current service (again, when one is made already).
    void CreateClient();
    // Starts a run; false when one is already running or there is no service.
    bool Start();

    bool IsRunning() const;
    // The ticket of the flow being launched, if any.
    const std::optional<ReviewTicket>& Ticket() const;
    // Error of the last request that failed (NoError when none has).
    eReviewErrorCode LastError() const;

private:
    struct State;
    std::shared_ptr<State> m_State;
    std::shared_ptr<IReviewClient> m_Client;
};

} // namespace BrindleKit
