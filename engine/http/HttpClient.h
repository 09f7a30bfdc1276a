// Asynchronous GET of text, bytes or files over libcurl's multi interface, driven from
// the main thread once a frame: no thread per request, results handed to callbacks on
// the main thread through the main-thread queue.
//
// http, https and file addresses take the same path, so bundled data read by a file
// address and the same data from a server behave alike. Everything that arrives is
// hostile: bodies are capped, redirects are capped and stay on http or https, HTTPS
// checks certificates against the system's CA bundle.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/MainThreadQueue.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

enum class HttpError {
    None,
    TimedOut,         // the request's own time-out passed
    TooLarge,         // the body passed the size cap (or its announced length did)
    HttpStatus,       // the server answered 400 or more
    ConnectionFailed, // no connection, no answer, or the connection dropped mid-body
    TooManyRedirects, // more redirects than the request allows
    BadAddress,       // malformed, or a scheme other than http, https, file
    FileError,        // a file address cannot be read, or the download cannot be written
    Cancelled,        // Cancel was called
};

// A short fixed name of the error ("timed out", "too large", ...).
const char* HttpErrorName(HttpError i_Error);

struct HttpResult {
    HttpError Error = HttpError::None;
    // Why it failed, for the log; empty on success.
    std::string Message;
    // The final HTTP status; 0 for file addresses and when no answer arrived.
    int Status = 0;

    bool Ok() const { return Error == HttpError::None; }
};

struct HttpTextResult : HttpResult {
    std::string Body;
};

struct HttpBytesResult : HttpResult {
    std::vector<std::uint8_t> Body;
};

struct HttpFileResult : HttpResult {
    // Where the file was written (only when Ok).
    std::filesystem::path Path;
    // Bytes written.
    std::uint64_t Size = 0;
};

struct HttpRequestOptions {
    // The whole request, real time [Limit: > 0]. Also how long a headless run waits.
    std::chrono::milliseconds Timeout{10000};
    // Largest body accepted, bytes.
    std::uint64_t MaxBytes = 16u << 20;
    // Redirects followed before giving up [Limit: 0..20].
    int MaxRedirects = 5;
    // When set, the request is cancelled once the owner is destroyed and its callback
    // never runs (typically a component's Life()).
    std::shared_ptr<const LifeToken> Owner;
};

using HttpRequestId = std::uint64_t;

class HttpClient final : public WorkPump {
public:
    using TextCallback = std::function<void(HttpTextResult)>;
    using BytesCallback = std::function<void(HttpBytesResult)>;
    using FileCallback = std::function<void(HttpFileResult)>;

    // Results are posted to io_Queue, which must outlive the client; while a request is
    // in flight it counts as outstanding work there, with its time-out as the deadline.
    explicit HttpClient(MainThreadQueue& io_Queue);
    // Requests still in flight end without their callbacks; partial downloads are removed.
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Main thread. Each starts a GET and returns its id; the callback runs at a drain of
    // the queue after the request ends (never inside the call), also for a bad address.
    HttpRequestId GetText(const std::string& i_Url, const HttpRequestOptions& i_Options, TextCallback i_Done);
    HttpRequestId GetBytes(const std::string& i_Url, const HttpRequestOptions& i_Options, BytesCallback i_Done);
    // Writes the body to a temporary file beside i_Path (its folder is created), renamed
    // to i_Path once complete; on any failure the temporary is removed and i_Path is
    // left as it was.
    HttpRequestId GetFile(const std::string& i_Url, const std::filesystem::path& i_Path,
                          const HttpRequestOptions& i_Options, FileCallback i_Done);

    // Ends a request in flight; its callback gets HttpError::Cancelled. Unknown or
    // finished ids are ignored.
    void Cancel(HttpRequestId i_Id);

    // Main thread, once a frame: moves every transfer on without waiting, hands finished
    // ones to the queue, drops those whose owner is gone, times out late ones.
    void Poll();
    // Requests started and not yet ended.
    std::size_t InFlight() const { return m_Requests.size(); }

    // WorkPump: the queue's wait drives the transfers through these.
    bool IsBusy() const override { return !m_Requests.empty(); }
    void Pump(std::chrono::steady_clock::time_point i_Until) override;
    void Wake() override;

private:
    struct Request;

    HttpRequestId Start(const std::string& i_Url, const HttpRequestOptions& i_Options,
                        std::unique_ptr<Request> io_Request);
    // Classifies a transfer's end, settles its file and hands the result to the queue.
    void Finish(Request& io_Request, int i_Code);
    void Deliver(Request& io_Request, HttpError i_Error, std::string i_Message, int i_Status);
    // Takes the transfer out of libcurl; Erase then forgets the request.
    void Remove(Request& io_Request);
    void Erase(Request& io_Request);

    MainThreadQueue& m_Queue;
    void* m_Multi = nullptr; // CURLM*, made with the first request
    std::vector<std::unique_ptr<Request>> m_Requests;
};

} // namespace Engine
