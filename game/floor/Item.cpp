// Pooled food items: where the top of the visible model is.
#include "game/floor/Product.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/MeshRenderer.h"

namespace Restaurant::Floor {

glm::vec3 Item::MaxRendererBound() const
{
    // An item without a model has no height: its top is its own position.
    if (!meshRenderer) return GetTransform().Position();
    return meshRenderer->WorldBounds().Max;
}

} // namespace Restaurant::Floor
