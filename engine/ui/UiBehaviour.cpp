// Pointer-receiving UI components.
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Fetches the RectTransform through GetComponent on each call, so no pointer is kept here.
RectTransform* UiBehaviour::GetRectTransform() const
{
    return GetComponent<RectTransform>();
}

} // namespace Engine
