// The asset loader component.
#include "game/screens/LoadAddress.h"

namespace Restaurant::Screens {

void LoadAddress::LoadAddressables() { opHandle = Engine::ResourceRequest::LoadText(asset_); }

void LoadAddress::OnDestroy() { opHandle.reset(); }

} // namespace Restaurant::Screens
