// Resource reads off the main thread.
#include "engine/core/ResourceRequest.h"

#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

namespace Engine {

// Resolves the name on the calling thread, then reads the whole file on another and shares the
// outcome through a future; a refused name gets a future already filled with nullopt, so IsDone is
// true at once.
std::shared_ptr<ResourceRequest> ResourceRequest::LoadText(std::string_view i_Name)
{
    // Checked here, so a refusal is logged on the calling thread.
    const auto path = Resources::PathOf(i_Name);
    if (!path) {
        std::promise<std::optional<std::string>> none;
        none.set_value(std::nullopt);
        return std::make_shared<ResourceRequest>(none.get_future().share());
    }
    // The lambda owns a copy of the path, since the local is gone while the read runs. With a
    // deferred launch, IsDone would stay false until Result ran the read.
    return std::make_shared<ResourceRequest>(std::async(std::launch::async, [path = *path]() -> std::optional<std::string> {
                                                 std::ifstream in(path, std::ios::binary);
                                                 if (!in) return std::nullopt;
                                                 std::ostringstream text;
                                                 text << in.rdbuf();
                                                 // An empty file gives an empty string, not nullopt.
                                                 return text.str();
                                             }).share());
}

} // namespace Engine
