// A small asset loader a control or event of the scene can start: it loads its one asset
// in the background and keeps the load until it is destroyed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/ResourceRequest.h"

#include <memory>
#include <string>
#include <vector>

namespace Restaurant::Screens {

class LoadAddress : public Engine::Component {
public:
    // Not used.
    std::string key;
    // The load in progress or done; empty before LoadAddressables and after release.
    std::shared_ptr<Engine::ResourceRequest> opHandle;
    // Not used.
    std::vector<std::string> _Particles;
    // The asset loaded: a resource name below assets/.
    std::string asset_;

    // Starts loading asset_ and keeps the load in opHandle; nothing further happens when
    // it completes. A load already kept is released first.
    void LoadAddressables();

protected:
    // Releases the load.
    void OnDestroy() override;
};

} // namespace Restaurant::Screens
