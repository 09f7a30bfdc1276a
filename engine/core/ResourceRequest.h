// A resource's text loaded on another thread: begun now, ready some frames later, read on
// the main thread. Dropping the last reference releases it (once a running read ends).
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class ResourceRequest {
public:
    // Starts reading the named resource (a name as Resources takes it). A refused name is
    // logged here and the request is done at once, empty.
    static std::shared_ptr<ResourceRequest> LoadText(std::string_view i_Name);

    explicit ResourceRequest(std::shared_future<std::optional<std::string>> i_Load) : m_Load(std::move(i_Load)) {}
    bool IsDone() const { return m_Load.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }
    // The text; empty when the resource is missing or refused. Waits while not done.
    const std::optional<std::string>& Result() const { return m_Load.get(); }

private:
    std::shared_future<std::optional<std::string>> m_Load;
};

} // namespace Engine
