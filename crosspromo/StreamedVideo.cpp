// Fetching a creative's video into the data folder.
#include "crosspromo/StreamedVideo.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <filesystem>

namespace ZEP {

// Downloads one video at a time into two alternating files and hands the path or the reason of
// failure to a callback. Fetch begins with Cancel, and both Cancel and Forget raise m_Generation,
// so the answer of a superseded request is recognised and dropped.
std::string StreamedVideo::FilePath(int i_Slot) const
{
    return (std::filesystem::path(Engine::Application::PersistentDataPath()) / (m_Stem + "Stream" + std::to_string(i_Slot) + ".mp4"))
        .string();
}

void StreamedVideo::Cancel()
{
    // Raised before the client is told, so that even an answer delivered during the cancel is
    // ignored.
    ++m_Generation;
    if (m_Request != 0 && m_Http) m_Http->Cancel(m_Request);
    m_Request = 0;
}

void StreamedVideo::Forget()
{
    ++m_Generation;
    m_Request = 0;
}

void StreamedVideo::Fetch(Engine::HttpClient* i_Http, const std::string& i_Url, std::shared_ptr<const Engine::LifeToken> i_Owner,
                          Done i_Done)
{
    Cancel();
    if (!i_Http) {
        Engine::Log::Warning("ZEP: no HTTP client; the video '{}' cannot be fetched", i_Url);
        i_Done(false, "no HTTP client");
        return;
    }
    m_Http = i_Http;
    // The other file: the one just played may still be open.
    m_Slot = 1 - m_Slot;
    Engine::HttpRequestOptions options;
    options.MaxBytes = maxBytes;
    options.Timeout = std::chrono::milliseconds(timeoutMs);
    options.Owner = std::move(i_Owner);
    // Taken after Cancel has raised it: a first fetch captures 1, a second one makes the member 2,
    // and the first answer no longer matches.
    const std::uint64_t generation = m_Generation;
    m_Request = i_Http->GetFile(i_Url, FilePath(m_Slot), options,
                                [this, generation, url = i_Url, done = std::move(i_Done)](Engine::HttpFileResult i_Result) {
                                    if (generation != m_Generation) return;
                                    // Cleared before done runs, so the callback sees IsFetching as
                                    // false and can start another fetch without cancelling this
                                    // finished one.
                                    m_Request = 0;
                                    if (!i_Result.Ok()) {
                                        const std::string why =
                                            i_Result.Message.empty() ? Engine::HttpErrorName(i_Result.Error) : i_Result.Message;
                                        Engine::Log::Warning("ZEP: the video '{}' could not be fetched: {}", url, why);
                                        return done(false, why);
                                    }
                                    done(true, i_Result.Path.string());
                                });
}

} // namespace ZEP
