// World-space collision shapes (sphere, oriented box) and the overlap, containment and
// ray tests between them. Plain math, no scene: the physics world and the particle
// trigger module both build on it.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <cstdint>

namespace Engine {

// Axis-aligned box in world units.
struct Aabb {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    // Touching boxes overlap.
    bool Overlaps(const Aabb& i_Other) const
    {
        return Min.x <= i_Other.Max.x && Max.x >= i_Other.Min.x && Min.y <= i_Other.Max.y && Max.y >= i_Other.Min.y &&
               Min.z <= i_Other.Max.z && Max.z >= i_Other.Min.z;
    }
    bool IsFinite() const
    {
        return std::isfinite(Min.x) && std::isfinite(Min.y) && std::isfinite(Min.z) && std::isfinite(Max.x) &&
               std::isfinite(Max.y) && std::isfinite(Max.z);
    }
};

enum class ShapeKind : std::uint8_t { Sphere, Box };

// A sphere (Centre, Radius) or an oriented box (Centre, unit Axes, HalfExtents along
// them), all in world units.
struct WorldShape {
    ShapeKind Kind = ShapeKind::Sphere;
    glm::vec3 Centre{0.0f};
    float Radius = 0.0f;
    glm::vec3 Axes[3] = {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)};
    glm::vec3 HalfExtents{0.0f};

    static WorldShape Sphere(const glm::vec3& i_Centre, float i_Radius);
    static WorldShape Box(const glm::vec3& i_Centre, const glm::vec3& i_HalfExtents);

    // A local sphere (centre, radius) placed by a local-to-world matrix; the radius
    // grows with the largest axis scale, so a squashed sphere stays a sphere.
    static WorldShape FromSphere(const glm::mat4& i_LocalToWorld, const glm::vec3& i_Centre, float i_Radius);
    // A local box (centre, full size) placed by a local-to-world matrix: rotation and
    // per-axis scale are taken from the matrix columns.
    static WorldShape FromBox(const glm::mat4& i_LocalToWorld, const glm::vec3& i_Centre, const glm::vec3& i_Size);

    Aabb Bounds() const;
    // The same shape grown about its centre by i_Scale [Limit: >= 0].
    WorldShape Scaled(float i_Scale) const;
    // Inside or on the surface.
    bool Contains(const glm::vec3& i_Point) const;
    // Nearest point of the shape (the point itself when inside).
    glm::vec3 ClosestPoint(const glm::vec3& i_Point) const;
};

// Touching shapes overlap.
bool Overlap(const WorldShape& i_A, const WorldShape& i_B);

// First hit of the ray i_Origin + t * i_Direction (unit) for 0 <= t <= i_MaxDistance.
// A ray that starts inside the shape does not hit it.
bool RaycastShape(const WorldShape& i_Shape, const glm::vec3& i_Origin, const glm::vec3& i_Direction,
                  float i_MaxDistance, float& o_Distance, glm::vec3& o_Normal);

} // namespace Engine
