// The review facility's slot and the shared review routine.
#include "framework/prompts/StoreReview.h"

#include "engine/core/Log.h"

namespace BrindleKit {
namespace {
std::shared_ptr<IReviewService>& Slot()
{
    static std::shared_ptr<IReviewService> s_Service;
    return s_Service;
}

const char* ErrorName(eReviewErrorCode i_Code)
{
    switch (i_Code) {
    case eReviewErrorCode::NoError: return "NoError";
    case eReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case eReviewErrorCode::NetworkError: return "NetworkError";
    case eReviewErrorCode::ErrorRequest: return "ErrorRequest";
    }
    return "unknown";
}
} // namespace

void IReviewService::Use(std::shared_ptr<IReviewService> i_Service) { Slot() = std::move(i_Service); }
IReviewService* IReviewService::Current() { return Slot().get(); }

// Shared with the answers in flight, which may outlive the flow's owner.
struct ReviewFlow::State {
    bool Alive = true;
    bool Running = false;
    std::optional<ReviewTicket> Ticket;
    eReviewErrorCode LastError = eReviewErrorCode::NoError;
};

ReviewFlow::ReviewFlow() : m_State(std::make_shared<State>()) {}

ReviewFlow::~ReviewFlow() { m_State->Alive = false; }

void ReviewFlow::CreateClient()
{
    IReviewService* service = IReviewService::Current();
    m_Client = service ? service->CreateClient() : nullptr;
}

bool ReviewFlow::Start()
{
    if (m_State->Running) return false;
    if (!m_Client) CreateClient();
    if (!m_Client) {
        Engine::Log::Debug("review: no review service in this run; nothing asked");
        return false;
    }
    m_State->Running = true;
    // The run launches with the client it asked, even when a new one was made meanwhile.
    m_Client->RequestReviewFlow([state = m_State, client = m_Client](eReviewErrorCode i_Error, std::optional<ReviewTicket> i_Ticket) {
        if (!state->Alive) return;
        if (i_Error != eReviewErrorCode::NoError || !i_Ticket) {
            // The store said no; the player is not bothered and nothing is retried.
            state->LastError = i_Error == eReviewErrorCode::NoError ? eReviewErrorCode::ErrorRequest : i_Error;
            state->Running = false;
            Engine::Log::Debug("review: the request failed ({}); the flow ends", ErrorName(state->LastError));
            return;
        }
        state->Ticket = *i_Ticket;
        client->LaunchReviewFlow(*i_Ticket, [state] {
            if (!state->Alive) return;
            state->Ticket.reset();
            state->Running = false;
        });
    });
    return true;
}

bool ReviewFlow::IsRunning() const { return m_State->Running; }
const std::optional<ReviewTicket>& ReviewFlow::Ticket() const { return m_State->Ticket; }
eReviewErrorCode ReviewFlow::LastError() const { return m_State->LastError; }

} // namespace BrindleKit
