// The HTTP client on libcurl's multi interface: one easy handle per request, caps
// enforced in the header and body callbacks, results posted to the main-thread queue.
#include "engine/http/HttpClient.h"

#include "engine/core/Log.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace Engine {
namespace {
using Clock = std::chrono::steady_clock;

// Ids are unique in the process, so temporaries of two clients never collide.
std::atomic<std::uint64_t> s_NextId{1};

// Start calls this before it makes its multi handle. The once flag is shared by the whole process,
// so several clients, even on different threads, run the global set-up a single time.
void InitCurlOnce()
{
    static std::once_flag s_Once;
    std::call_once(s_Once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* Multi(void* i_Multi) { return static_cast<CURLM*>(i_Multi); }

// The scheme of an address in lower case, or empty when it has none.
std::string SchemeOf(const std::string& i_Url)
{
    const auto end = i_Url.find("://");
    if (end == std::string::npos || end == 0) return {};
    std::string scheme = i_Url.substr(0, end);
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char above 0x7f can be.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// Why an address is refused before any transfer starts; empty when it may be fetched.
std::string RefusalOf(const std::string& i_Url)
{
    // Bytes of 0x80 and above pass this test. It runs before the scheme test, so an address
    // failing both is reported for its characters.
    if (std::any_of(i_Url.begin(), i_Url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; }))
        return "address holds spaces or control characters";
    const std::string scheme = SchemeOf(i_Url);
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return "scheme '" + scheme + "' is not http, https or file";
    return {};
}

// What a libcurl result means to the caller.
HttpError Classify(CURLcode i_Code)
{
    // Finish asks here only after its own flags. A callback that stops a transfer makes libcurl
    // report a write error, which would land in the default case and read as a failed connection.
    switch (i_Code) {
    case CURLE_OK: return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT: return HttpError::TimedOut;
    case CURLE_TOO_MANY_REDIRECTS: return HttpError::TooManyRedirects;
    case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT: return HttpError::BadAddress;
    case CURLE_FILE_COULDNT_READ_FILE:
    case CURLE_READ_ERROR: return HttpError::FileError;
    default: return HttpError::ConnectionFailed;
    }
}
} // namespace

// One transfer, from Start to Deliver. libcurl keeps raw pointers to this object for its
// callbacks, its private pointer and its error buffer, so it must neither move nor die while Easy
// is live. That is why the client holds each one through its own unique_ptr, whose target stays
// put when the list grows, and why Remove comes before Erase.
struct HttpClient::Request {
    enum class Kind { Text, Bytes, File };

    HttpRequestId Id = 0;
    Kind What = Kind::Text;
    std::string Url;
    CURL* Easy = nullptr;
    std::uint64_t MaxBytes = 0;
    Clock::time_point Deadline{};
    std::weak_ptr<const LifeToken> Owner;
    // Tells a request made without an owner from one whose owner has died; the weak pointer alone
    // is empty in both cases.
    bool HasOwner = false;
    // Held only once Start has handed the request to libcurl. Deliver uses this to choose between
    // completing the ticket and posting straight to the queue.
    WorkTicket Ticket;

    // Gathers the body for both text and bytes requests; a file request writes to File instead and
    // leaves this empty.
    std::string Body;
    std::FILE* File = nullptr;
    std::filesystem::path Path, Temporary;
    // Body bytes accepted so far, whatever the kind. It is checked against MaxBytes and becomes
    // the Size of a finished download.
    std::uint64_t Received = 0;

    // Set by the callbacks when they stop the transfer.
    bool OverCap = false;
    bool WriteFailed = false;
    // The failing status that OnHeader saw, or 0. Finish tests it first, because the libcurl code
    // alone would only say that a callback stopped the transfer.
    int ErrorStatus = 0;
    char ErrorText[CURL_ERROR_SIZE] = {};

    TextCallback OnText;
    BytesCallback OnBytes;
    FileCallback OnFile;

    // An owner counts as gone when its token is destroyed or when the token still exists but is no
    // longer Alive.
    bool OwnerGone() const
    {
        if (!HasOwner) return false;
        const auto owner = Owner.lock();
        return !owner || !owner->Alive;
    }

    // Closes and removes a partial download.
    void DiscardFile()
    {
        // May be called in any state: File and Temporary are each checked, so it does nothing for
        // text requests or after a successful rename. Removal errors are dropped, since the
        // request already has its outcome.
        if (File) std::fclose(File);
        File = nullptr;
        if (!Temporary.empty()) {
            std::error_code ec;
            std::filesystem::remove(Temporary, ec);
        }
    }

    // libcurl calls this once per header line, and again for each response in a chain of
    // redirects. A 302 is below 400 and passes, so the status that decides is that of whichever
    // response fails.
    static std::size_t OnHeader(char* i_Data, std::size_t i_Size, std::size_t i_Count, void* i_Request)
    {
        auto& self = *static_cast<Request*>(i_Request);
        const std::size_t size = i_Size * i_Count;
        // The blank line ends a response's headers: a failing status ends the request
        // here, before any body is taken (libcurl itself treats a 404 as success).
        const bool end = size <= 2 && (size == 0 || i_Data[0] == '\r' || i_Data[0] == '\n');
        if (end) {
            long status = 0;
            curl_easy_getinfo(self.Easy, CURLINFO_RESPONSE_CODE, &status);
            if (status >= 400) {
                self.ErrorStatus = static_cast<int>(status);
                return 0;
            }
        }
        return size;
    }

    // Returning a count other than the one received makes libcurl abort the transfer. The flag set
    // just before tells Finish the real reason.
    static std::size_t OnBody(char* i_Data, std::size_t i_Size, std::size_t i_Count, void* i_Request)
    {
        auto& self = *static_cast<Request*>(i_Request);
        const std::size_t size = i_Size * i_Count;
        // The chunk is tested before it is stored, so the cap is never exceeded, even when the
        // server announced no length. With a cap of 10 and 8 bytes received, a chunk of 2 is taken
        // and a chunk of 3 ends the request.
        if (self.Received + size > self.MaxBytes) {
            self.OverCap = true;
            return 0;
        }
        self.Received += size;
        if (self.What == Kind::File) {
            if (std::fwrite(i_Data, 1, size, self.File) != size) {
                self.WriteFailed = true;
                return 0;
            }
        } else {
            self.Body.append(i_Data, size);
        }
        return size;
    }
};

const char* HttpErrorName(HttpError i_Error)
{
    switch (i_Error) {
    case HttpError::None: return "none";
    case HttpError::TimedOut: return "timed out";
    case HttpError::TooLarge: return "too large";
    case HttpError::HttpStatus: return "HTTP status";
    case HttpError::ConnectionFailed: return "connection failed";
    case HttpError::TooManyRedirects: return "too many redirects";
    case HttpError::BadAddress: return "bad address";
    case HttpError::FileError: return "file error";
    case HttpError::Cancelled: return "cancelled";
    }
    return "unknown";
}

HttpClient::HttpClient(MainThreadQueue& io_Queue) : m_Queue(io_Queue) {}

HttpClient::~HttpClient()
{
    // Without a multi handle no request was ever listed, since Start creates the handle before it
    // adds to the list, and no pump was attached.
    if (!m_Multi) return;
    m_Queue.DetachPump(this);
    // Each easy handle leaves the multi handle before it is freed, and the multi handle goes last,
    // as libcurl requires. Nothing is delivered from here. Results queued earlier can still run,
    // because their actions do not refer to the client.
    for (auto& request : m_Requests) {
        curl_multi_remove_handle(Multi(m_Multi), request->Easy);
        curl_easy_cleanup(request->Easy);
        request->DiscardFile();
    }
    m_Requests.clear();
    curl_multi_cleanup(Multi(m_Multi));
}

HttpRequestId HttpClient::GetText(const std::string& i_Url, const HttpRequestOptions& i_Options, TextCallback i_Done)
{
    auto request = std::make_unique<Request>();
    request->What = Request::Kind::Text;
    request->OnText = std::move(i_Done);
    return Start(i_Url, i_Options, std::move(request));
}

HttpRequestId HttpClient::GetBytes(const std::string& i_Url, const HttpRequestOptions& i_Options, BytesCallback i_Done)
{
    auto request = std::make_unique<Request>();
    request->What = Request::Kind::Bytes;
    request->OnBytes = std::move(i_Done);
    return Start(i_Url, i_Options, std::move(request));
}

HttpRequestId HttpClient::GetFile(const std::string& i_Url, const std::filesystem::path& i_Path,
                                  const HttpRequestOptions& i_Options, FileCallback i_Done)
{
    auto request = std::make_unique<Request>();
    request->What = Request::Kind::File;
    request->OnFile = std::move(i_Done);
    request->Path = i_Path;
    return Start(i_Url, i_Options, std::move(request));
}

// Every path returns an id, including refusals, whose error arrives through the queue like any
// other result. A refused request never enters the list and is freed on return, so a later Cancel
// with its id finds nothing.
HttpRequestId HttpClient::Start(const std::string& i_Url, const HttpRequestOptions& i_Options,
                                std::unique_ptr<Request> io_Request)
{
    Request& request = *io_Request;
    request.Id = s_NextId++;
    request.Url = i_Url;
    request.MaxBytes = i_Options.MaxBytes;
    request.Owner = i_Options.Owner;
    request.HasOwner = i_Options.Owner != nullptr;
    // At least 1 ms, because libcurl reads a timeout of 0 as no limit. The same value sets the
    // deadline that Poll checks and the one given to BeginWork.
    const auto timeout = std::max(i_Options.Timeout, std::chrono::milliseconds(1));
    request.Deadline = Clock::now() + timeout;

    if (const std::string refusal = RefusalOf(i_Url); !refusal.empty()) {
        Deliver(request, HttpError::BadAddress, refusal, 0);
        return request.Id;
    }
    if (request.What == Request::Kind::File) {
        std::error_code ec;
        // The error code is ignored here: if the directory is still missing, the fopen below fails
        // and reports it.
        if (request.Path.has_parent_path()) std::filesystem::create_directories(request.Path.parent_path(), ec);
        // The download grows beside its target, so the final rename stays within one directory and
        // the target name never shows a partial body. For "a.bin", process 42 and request 7 this
        // gives "a.bin.part42-7".
        request.Temporary = request.Path;
        request.Temporary += ".part" + std::to_string(::getpid()) + "-" + std::to_string(request.Id);
        request.File = std::fopen(request.Temporary.c_str(), "wb");
        if (!request.File) {
            // Nothing was created, so the name is cleared to leave nothing to remove.
            request.Temporary.clear();
            Deliver(request, HttpError::FileError, "cannot create a file beside " + request.Path.string(), 0);
            return request.Id;
        }
    }

    if (!m_Multi) {
        InitCurlOnce();
        m_Multi = curl_multi_init();
        // Attached only now, so Wake from another thread never sees the handle half made.
        m_Queue.AttachPump(this);
    }
    CURL* easy = curl_easy_init();
    request.Easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.Url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(&request));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.ErrorText);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a process
    // with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Request::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, static_cast<void*>(&request));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Request::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, static_cast<void*>(&request));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    // An announced length over the cap fails before the body starts.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::uint64_t>(
                                                          request.MaxBytes, static_cast<std::uint64_t>(LLONG_MAX))));
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    // The lower bound matters: libcurl takes -1 as unlimited redirects, so a negative option
    // becomes 0, meaning none are followed.
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(std::clamp(i_Options.MaxRedirects, 0, 20)));
#if LIBCURL_VERSION_NUM >= 0x075500
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // A file address is accepted only as the one first asked for; a redirect may lead to http or
    // https alone.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
#else
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS | CURLPROTO_FILE));
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS, static_cast<long>(CURLPROTO_HTTP | CURLPROTO_HTTPS));
#endif
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "restaurant-engine/1");

    // Taken after the last early return, so refused requests never hold a ticket.
    request.Ticket = m_Queue.BeginWork(timeout);
    curl_multi_add_handle(Multi(m_Multi), easy);
    m_Requests.push_back(std::move(io_Request));
    return request.Id;
}

// Moves the body and the callback out of the request, so it may run once per request. The action
// owns all it needs, which lets the caller erase the request straight afterwards.
void HttpClient::Deliver(Request& io_Request, HttpError i_Error, std::string i_Message, int i_Status)
{
    std::function<void()> action;
    auto wrap = [&](auto i_Result, auto i_Callback) {
        i_Result.Error = i_Error;
        i_Result.Message = i_Error == HttpError::None ? std::string() : "GET " + io_Request.Url + ": " + i_Message;
        i_Result.Status = i_Status;
        // The owner is checked again when the result runs: it may go between here and the drain.
        action = [owner = io_Request.Owner, hasOwner = io_Request.HasOwner, result = std::move(i_Result),
                  callback = std::move(i_Callback)]() mutable {
            if (hasOwner) {
                const auto life = owner.lock();
                if (!life || !life->Alive) return;
            }
            if (callback) callback(std::move(result));
        };
    };
    switch (io_Request.What) {
    case Request::Kind::Text: {
        HttpTextResult result;
        // A failed request hands over an empty body, even if part of it had arrived.
        if (i_Error == HttpError::None) result.Body = std::move(io_Request.Body);
        wrap(std::move(result), std::move(io_Request.OnText));
        break;
    }
    case Request::Kind::Bytes: {
        HttpBytesResult result;
        if (i_Error == HttpError::None) result.Body.assign(io_Request.Body.begin(), io_Request.Body.end());
        wrap(std::move(result), std::move(io_Request.OnBytes));
        break;
    }
    case Request::Kind::File: {
        HttpFileResult result;
        if (i_Error == HttpError::None) {
            result.Path = io_Request.Path;
            result.Size = io_Request.Received;
        }
        wrap(std::move(result), std::move(io_Request.OnFile));
        break;
    }
    }
    if (io_Request.Ticket.IsHeld()) io_Request.Ticket.Complete(std::move(action));
    else m_Queue.Post(std::move(action));
}

// Settles the outcome, releases the libcurl handle, completes or discards the file, then delivers
// and erases. The request is destroyed by the last step, so callers must not touch it afterwards.
void HttpClient::Finish(Request& io_Request, int i_Code)
{
    const auto code = static_cast<CURLcode>(i_Code);
    long status = 0;
    // Must come before Remove, which frees the handle that holds the status. It stays 0 when no
    // HTTP response came, as with a file address.
    curl_easy_getinfo(io_Request.Easy, CURLINFO_RESPONSE_CODE, &status);
    HttpError error = HttpError::None;
    std::string message;
    if (io_Request.ErrorStatus != 0) {
        status = io_Request.ErrorStatus;
        error = HttpError::HttpStatus;
        message = "HTTP status " + std::to_string(status);
    } else if (io_Request.OverCap || code == CURLE_FILESIZE_EXCEEDED) {
        error = HttpError::TooLarge;
        message = "body over " + std::to_string(io_Request.MaxBytes) + " bytes";
    } else if (io_Request.WriteFailed) {
        error = HttpError::FileError;
        message = "cannot write " + io_Request.Temporary.string();
    } else if (code != CURLE_OK) {
        error = Classify(code);
        message = io_Request.ErrorText[0] ? io_Request.ErrorText : curl_easy_strerror(code);
    } else if (status >= 400) {
        error = HttpError::HttpStatus;
        message = "HTTP status " + std::to_string(status);
    }
    Remove(io_Request);

    if (io_Request.What == Request::Kind::File) {
        if (error == HttpError::None) {
            // Closing flushes the buffered bytes, so a full disk may show only now; the rename
            // therefore waits for a clean close. File is set to null even on failure, since a
            // stream may not be closed twice.
            const bool closed = std::fclose(io_Request.File) == 0;
            io_Request.File = nullptr;
            std::error_code ec;
            if (closed) std::filesystem::rename(io_Request.Temporary, io_Request.Path, ec);
            if (!closed || ec) {
                error = HttpError::FileError;
                message = "cannot move the download into " + io_Request.Path.string() + (ec ? ": " + ec.message() : "");
            } else {
                io_Request.Temporary.clear();
            }
        }
        // After success both members are empty and this does nothing; after any error, including a
        // failed rename, it removes the partial file.
        io_Request.DiscardFile();
    }
    Deliver(io_Request, error, std::move(message), static_cast<int>(status));
    Erase(io_Request);
}

void HttpClient::Remove(Request& io_Request)
{
    if (!io_Request.Easy) return;
    curl_multi_remove_handle(Multi(m_Multi), io_Request.Easy);
    curl_easy_cleanup(io_Request.Easy);
    io_Request.Easy = nullptr;
}

void HttpClient::Erase(Request& io_Request)
{
    const auto it = std::find_if(m_Requests.begin(), m_Requests.end(),
                                 [&](const std::unique_ptr<Request>& r) { return r.get() == &io_Request; });
    if (it != m_Requests.end()) m_Requests.erase(it);
}

// An id that is unknown or already finished is ignored. Otherwise the callback still gets a
// result, with the Cancelled error, unless its owner is gone by then.
void HttpClient::Cancel(HttpRequestId i_Id)
{
    const auto it = std::find_if(m_Requests.begin(), m_Requests.end(),
                                 [&](const std::unique_ptr<Request>& r) { return r->Id == i_Id; });
    if (it == m_Requests.end()) return;
    Request& request = **it;
    Remove(request);
    request.DiscardFile();
    Deliver(request, HttpError::Cancelled, "cancelled", 0);
    Erase(request);
}

void HttpClient::Poll()
{
    // A listed request also proves that the multi handle exists, so this covers the time before
    // the first Start.
    if (m_Requests.empty()) return;
    int running = 0;
    curl_multi_perform(Multi(m_Multi), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(m_Multi), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The handle and code are copied out first, because the message is no longer valid once
        // Finish removes the handle from the multi handle.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        char* request = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
        if (request) Finish(*reinterpret_cast<Request*>(request), code);
    }

    // Requests whose owner is gone end without a word; late ones time out here even when
    // libcurl has not noticed yet.
    const Clock::time_point now = Clock::now();
    // Gathered first and ended afterwards, because Finish and Erase both shrink the list being
    // walked. Transfers that completed in this call have already left it, so a result arriving
    // right at the deadline still counts.
    std::vector<Request*> ended;
    for (const auto& request : m_Requests)
        if (request->OwnerGone() || now >= request->Deadline) ended.push_back(request.get());
    for (Request* request : ended) {
        // Tested before the deadline, so a request that is both late and ownerless ends silently,
        // its ticket released rather than completed.
        if (request->OwnerGone()) {
            Remove(*request);
            request->DiscardFile();
            request->Ticket.Release();
            Erase(*request);
        } else {
            Finish(*request, CURLE_OPERATION_TIMEDOUT);
        }
    }
}

void HttpClient::Pump(std::chrono::steady_clock::time_point i_Until)
{
    if (m_Requests.empty()) return;
    // Rounded up so that 0.4 ms left waits 1 ms instead of 0, which would spin until the time
    // came. A moment already past gives a negative count, clamped to 0 for a poll without waiting.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(i_Until - Clock::now()).count();
    const int timeout = static_cast<int>(std::clamp<decltype(wait)>(wait, 0, INT_MAX));
    // Returns early on socket activity, when libcurl has a timer due, or when Wake is called; Poll
    // then does the actual work.
    curl_multi_poll(Multi(m_Multi), nullptr, 0, timeout, nullptr);
    Poll();
}

void HttpClient::Wake()
{
    // curl_multi_wakeup is the libcurl call meant for use from another thread; it ends a
    // curl_multi_poll in progress, or makes the next one return at once.
    if (m_Multi) curl_multi_wakeup(Multi(m_Multi));
}

} // namespace Engine
