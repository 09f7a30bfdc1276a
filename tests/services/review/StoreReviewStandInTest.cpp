// The store review stand-in: answers come later through the main-thread queue, each
// request and launch is a line of review.jsonl, the window's dialog ends the flow when
// closed, and a refused request ends the flow quietly.
#include "services/review/StoreReviewStandIn.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>

namespace {
using BrindleKit::eReviewErrorCode;

class StoreReviewStandInTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::random_device rd;
        m_Dir = std::filesystem::temp_directory_path() / ("review-test-" + std::to_string(rd()));
        std::filesystem::create_directories(m_Dir);
    }
    void TearDown() override
    {
        // The flow and the fixture's hold on the service are let go before their folder is
        // removed.
        m_Flow.reset();
        m_Service.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Dir, ec);
    }
    // Has to run before a test uses m_Client or m_Service. The options are fixed when the service
    // is built, so a test sets them first.
    void Start(Services::StoreReviewOptions i_Options = {})
    {
        m_Service = std::make_shared<Services::StoreReviewStandIn>(m_Dir.string(), m_Queue, i_Options);
        m_Client = m_Service->CreateClient();
    }
    // One frame of the headless loop's queue: outside work waited for, then drained.
    std::size_t Frame()
    {
        // Waiting first gives work outside the main thread time to queue its answer; a drain alone
        // could come too early and find nothing.
        EXPECT_TRUE(m_Queue.WaitForOutstanding());
        return m_Queue.Drain();
    }
    std::vector<nlohmann::json> Lines() const
    {
        std::vector<nlohmann::json> lines;
        std::ifstream in(m_Dir / "review.jsonl");
        // Each line has to be valid JSON by itself, as parse throws on one that is not.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    Engine::Scene m_Scene{1};
    // Declared before the service, client and flow, so it is destroyed after them.
    Engine::MainThreadQueue m_Queue;
    std::filesystem::path m_Dir;
    std::shared_ptr<Services::StoreReviewStandIn> m_Service;
    std::shared_ptr<BrindleKit::IReviewClient> m_Client;
    std::unique_ptr<BrindleKit::ReviewFlow> m_Flow;
};

TEST_F(StoreReviewStandInTest, RequestIsAnsweredOnALaterDrainAndRecorded)
{
    Start();
    int answers = 0;
    std::optional<BrindleKit::ReviewTicket> got;
    m_Client->RequestReviewFlow([&](eReviewErrorCode i_Error, std::optional<BrindleKit::ReviewTicket> i_Ticket) {
        ++answers;
        EXPECT_EQ(i_Error, eReviewErrorCode::NoError);
        got = i_Ticket;
    });
    EXPECT_EQ(answers, 0) << "never inside the request";
    // The answer is either still outstanding or already queued, so the sum is checked and not one
    // of the two.
    EXPECT_EQ(m_Queue.OutstandingCount() + m_Queue.QueuedCount(), 1u) << "counted until it is answered";
    Frame();
    ASSERT_EQ(answers, 1);
    ASSERT_TRUE(got.has_value());
    bool done = false;
    m_Client->LaunchReviewFlow(*got, [&] { done = true; });
    EXPECT_FALSE(done);
    Frame();
    EXPECT_TRUE(done);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "RequestReviewFlow");
    EXPECT_EQ(lines[0]["error"], "NoError");
    // The id in both records has to match the ticket handed to the caller, which ties the launch
    // to its request.
    EXPECT_EQ(lines[0]["ticket"], got->Id);
    EXPECT_EQ(lines[1]["event"], "LaunchReviewFlow");
    EXPECT_EQ(lines[1]["ticket"], got->Id);
    EXPECT_EQ(m_Service->RequestCount(), 1);
}

TEST_F(StoreReviewStandInTest, SharedFlowRunsRequestThenLaunchThenDropsTheTicket)
{
    Start();
    // The service in use is shared by the whole process, so the test sets it back to null at its
    // end; otherwise later tests would find this one.
    BrindleKit::IReviewService::Use(m_Service);
    m_Flow = std::make_unique<BrindleKit::ReviewFlow>();
    ASSERT_TRUE(m_Flow->Start());
    // The request is already under way, and replacing the client must not lose its answer.
    m_Flow->CreateClient(); // its owner woke meanwhile and made a new client
    // This frame delivers the ticket and launches the flow with it; the second one delivers the
    // end of the launch, after which the ticket is dropped.
    Frame();
    EXPECT_TRUE(m_Flow->Ticket().has_value()) << "kept while the flow is launched";
    EXPECT_EQ(m_Service->LaunchCount(), 1);
    Frame();
    EXPECT_FALSE(m_Flow->Ticket().has_value());
    EXPECT_FALSE(m_Flow->IsRunning());
    BrindleKit::IReviewService::Use(nullptr);
}

TEST_F(StoreReviewStandInTest, RefusedRequestEndsTheFlowQuietly)
{
    Services::StoreReviewOptions options;
    options.RequestError = eReviewErrorCode::PlayStoreNotFound;
    Start(options);
    BrindleKit::IReviewService::Use(m_Service);
    m_Flow = std::make_unique<BrindleKit::ReviewFlow>();
    ASSERT_TRUE(m_Flow->Start());
    Frame();
    EXPECT_FALSE(m_Flow->IsRunning());
    EXPECT_EQ(m_Flow->LastError(), eReviewErrorCode::PlayStoreNotFound);
    EXPECT_EQ(m_Service->LaunchCount(), 0);
    EXPECT_EQ(m_Queue.OutstandingCount(), 0u) << "nothing left for a headless loop to wait on";
    const auto lines = Lines();
    // The refused request is the only record, since no launch may follow it.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["error"], "PlayStoreNotFound");
    // Starting again succeeds only if the refusal left the flow idle and not stuck as running.
    EXPECT_TRUE(m_Flow->Start()) << "a later ask may try again";
    BrindleKit::IReviewService::Use(nullptr);
}

TEST_F(StoreReviewStandInTest, DialogShowsTheQuestionAndItsCloseEndsTheFlow)
{
    Services::StoreReviewOptions options;
    options.ShowDialog = true;
    Start(options);
    bool done = false;
    // The ticket is made by hand, so the launch is tried without a request before it.
    m_Client->LaunchReviewFlow({7}, [&] { done = true; });
    ASSERT_TRUE(m_Service->IsDialogShown());
    Engine::Button* close = m_Service->DialogCloseButton();
    ASSERT_NE(close, nullptr);
    // The title is searched from the root above the close button, so it has to belong to the same
    // dialog.
    Engine::GameObject* root = &close->GetTransform().Root().GetGameObject();
    auto* title = Engine::UiLayout::FindElement<Engine::Text>(*root, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), Services::StoreReviewStandIn::DialogTitle);
    // Steps the scene by a single frame to show that time passing does not end the flow; only the
    // press below does.
    m_Scene.Step(1.0f / 60.0f);
    EXPECT_FALSE(done) << "the flow waits for the player";
    ASSERT_TRUE(close->Press());
    EXPECT_FALSE(m_Service->IsDialogShown());
    // The press closes the dialog at once, while the callback is checked only after the queue has
    // run.
    Frame();
    EXPECT_TRUE(done);
    const auto lines = Lines();
    // The launch comes first and the closing of the dialog second.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "ReviewFlowClosed");
}

TEST_F(StoreReviewStandInTest, AnswersAfterTheServiceIsGoneAreDropped)
{
    Start();
    int answers = 0;
    m_Client->RequestReviewFlow([&](eReviewErrorCode, std::optional<BrindleKit::ReviewTicket>) { ++answers; });
    // The first request is still unanswered when the service is let go.
    m_Service.reset();
    m_Queue.Drain();
    m_Client->RequestReviewFlow([&](eReviewErrorCode, std::optional<BrindleKit::ReviewTicket>) { ++answers; });
    m_Queue.Drain();
    // The first answer may or may not get through, but the second request must add none, hence at
    // most 1.
    EXPECT_LE(answers, 1) << "a client outliving its service asks nothing";
    // A dropped answer still has to be taken off the count, or a loop waiting for outstanding work
    // would wait for it in vain.
    EXPECT_EQ(m_Queue.OutstandingCount(), 0u);
}

} // namespace
