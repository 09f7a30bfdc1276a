// A creative's video "streamed from the server": fetched into a file of the data folder
// first, so every video plays from a local file through one path. The download has a
// time-out and a size cap; an error reply is never kept as a video.
#pragma once

#include "engine/core/Handle.h"
#include "engine/http/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ZEP {

class StreamedVideo {
public:
    // Largest video taken [bytes] and the whole download's time-out [ms, real time].
    static constexpr std::uint64_t MaxBytes = 32u << 20;
    static constexpr int TimeoutMs = 30000;

    // i_Ok with the local path, or not with the reason; on the main thread, never inside Fetch.
    using Done = std::function<void(bool i_Ok, const std::string& i_PathOrWhy)>;

    // i_Stem names the two files it takes turns with: <stem>Stream0.mp4 and <stem>Stream1.mp4.
    explicit StreamedVideo(std::string i_Stem) : m_Stem(std::move(i_Stem)) {}

    // This fetcher's cap [bytes] and time-out [ms, real time].
    std::uint64_t maxBytes = MaxBytes;
    int timeoutMs = TimeoutMs;
    // The client may be gone already; the owner's end cancels what is in flight.
    ~StreamedVideo() = default;
    StreamedVideo(const StreamedVideo&) = delete;
    StreamedVideo& operator=(const StreamedVideo&) = delete;

    // Ends the previous fetch without its answer, then fetches i_Url (http, https or file
    // address). Without a client the answer is a failure.
    void Fetch(Engine::HttpClient* i_Http, const std::string& i_Url, std::shared_ptr<const Engine::LifeToken> i_Owner, Done i_Done);
    // The fetch in flight ends without an answer (main thread, while the client lives).
    void Cancel();
    // The fetch in flight keeps going but its answer is dropped; touches no client, so it
    // is safe while the world is torn down.
    void Forget();
    bool IsFetching() const { return m_Request != 0; }

    // The file slot i_Slot (0 or 1) goes to.
    std::string FilePath(int i_Slot) const;

private:
    std::string m_Stem;
    Engine::HttpClient* m_Http = nullptr;
    Engine::HttpRequestId m_Request = 0;
    std::uint64_t m_Generation = 0;
    int m_Slot = 0;
};

} // namespace ZEP
