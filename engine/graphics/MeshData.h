// Triangle meshes built on the CPU: the primitives, composites and their bounds.
//
// Every primitive fits the unit box centred on its origin: Box 1x1x1, Cylinder radius
// 0.5 and height 1 along Y, Sphere diameter 1, Plane 1x1 in XZ facing +Y, Cone with a
// base of radius 0.5 at y = -0.5 and its apex at y = +0.5. Triangles wind so that
// cross(b - a, c - a) points out of the surface.
#pragma once

#include "engine/graphics/Color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace Engine {

// An axis-aligned box.
struct Bounds {
    glm::vec3 Min{0.0f};
    glm::vec3 Max{0.0f};

    glm::vec3 Center() const { return (Min + Max) * 0.5f; }
    glm::vec3 Size() const { return Max - Min; }
    // The box of this box's eight corners moved by i_Matrix.
    Bounds Transformed(const glm::mat4& i_Matrix) const;
};

struct MeshVertex {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f, 1.0f, 0.0f};
    // Multiplied by the renderer's base colour; white keeps the base colour.
    glm::vec4 Color{1.0f};
};

struct MeshData {
    std::vector<MeshVertex> Vertices;
    std::vector<std::uint32_t> Indices; // three per triangle

    Bounds LocalBounds() const;
    std::size_t TriangleCount() const { return Indices.size() / 3; }

    // Appends i_Part moved by i_Matrix with its vertex colours multiplied by i_Tint:
    // how composites (a chair, a burger) are made of primitives.
    MeshData& Append(const MeshData& i_Part, const glm::mat4& i_Matrix, const Color& i_Tint = Color::White());

    static MeshData Box();
    // i_Segments around the axis [Limit: >= 3].
    static MeshData Cylinder(int i_Segments = 16);
    // i_Rings from pole to pole [Limit: >= 2], i_Segments around [Limit: >= 3].
    static MeshData Sphere(int i_Rings = 8, int i_Segments = 16);
    static MeshData Plane();
    static MeshData Cone(int i_Segments = 16);
};

// A translation, rotation (Euler degrees, as Transform) and scale in one matrix.
glm::mat4 ComposeMatrix(const glm::vec3& i_Position, const glm::vec3& i_EulerDegrees = glm::vec3(0.0f),
                        const glm::vec3& i_Scale = glm::vec3(1.0f));

} // namespace Engine
