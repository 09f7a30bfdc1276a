// Primitive generators and composite building for CPU meshes.
#include "engine/graphics/MeshData.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Returns the new vertex's index for use in triangles. The normal may have any length except zero.
// The white colour leaves a tint unchanged when Append multiplies the two.
std::uint32_t AddVertex(MeshData& o_Mesh, const glm::vec3& i_Position, const glm::vec3& i_Normal)
{
    o_Mesh.Vertices.push_back(MeshVertex{i_Position, glm::normalize(i_Normal), glm::vec4(1.0f)});
    return static_cast<std::uint32_t>(o_Mesh.Vertices.size() - 1);
}

// Adds a triangle wound so that it faces along its vertex normals; the generators below
// then never have to get the order right by hand.
void AddTriangle(MeshData& o_Mesh, std::uint32_t i_A, std::uint32_t i_B, std::uint32_t i_C)
{
    const auto& v = o_Mesh.Vertices;
    // The cross product gives the side the triangle faces in its current order. If that opposes
    // the summed vertex normals, swapping two corners reverses it. All three vertices must already
    // be in the mesh.
    const glm::vec3 face = glm::cross(v[i_B].Position - v[i_A].Position, v[i_C].Position - v[i_A].Position);
    const glm::vec3 normal = v[i_A].Normal + v[i_B].Normal + v[i_C].Normal;
    if (glm::dot(face, normal) < 0.0f) std::swap(i_B, i_C);
    o_Mesh.Indices.insert(o_Mesh.Indices.end(), {i_A, i_B, i_C});
}

// Corners must follow the outline, in either direction, because both triangles share the diagonal
// from A to C.
void AddQuad(MeshData& o_Mesh, std::uint32_t i_A, std::uint32_t i_B, std::uint32_t i_C, std::uint32_t i_D)
{
    AddTriangle(o_Mesh, i_A, i_B, i_C);
    AddTriangle(o_Mesh, i_A, i_C, i_D);
}

// Point on a horizontal circle around the Y axis; angle 0 lies on +X and a quarter turn on +Z.
glm::vec3 Ring(float i_Angle, float i_Radius, float i_Y)
{
    return {i_Radius * std::cos(i_Angle), i_Y, i_Radius * std::sin(i_Angle)};
}

// A fan around a centre vertex. The disc adds its own rim vertices instead of sharing those of a
// side wall, so its flat normal leaves a hard edge.
void AddDisc(MeshData& o_Mesh, int i_Segments, float i_Y, float i_NormalY)
{
    const glm::vec3 normal(0.0f, i_NormalY, 0.0f);
    const std::uint32_t centre = AddVertex(o_Mesh, {0.0f, i_Y, 0.0f}, normal);
    const std::uint32_t first = static_cast<std::uint32_t>(o_Mesh.Vertices.size());
    for (int i = 0; i < i_Segments; ++i)
        AddVertex(o_Mesh,
                  Ring(glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(i_Segments), 0.5f, i_Y),
                  normal);
    const auto n = static_cast<std::uint32_t>(i_Segments);
    // The modulo joins the last rim vertex back to the first: with 8 segments, i = 7 connects rim
    // vertices 7 and 0.
    for (std::uint32_t i = 0; i < n; ++i)
        AddTriangle(o_Mesh, centre, first + i, first + (i + 1) % n);
}

} // namespace

Bounds Bounds::Transformed(const glm::mat4& i_Matrix) const
{
    // Starts as a point at the translation; the loops then add the contribution of each column.
    Bounds out{glm::vec3(i_Matrix[3]), glm::vec3(i_Matrix[3])};
    // Arvo's method: each matrix column widens the box by its extent along that axis.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            const float a = i_Matrix[c][r] * Min[c];
            const float b = i_Matrix[c][r] * Max[c];
            // A negative entry swaps which end is lower, hence min and max: an entry of -2 on the
            // range -0.5..0.5 gives 1 and -1, and the box still grows by -1 and 1.
            out.Min[r] += std::min(a, b);
            out.Max[r] += std::max(a, b);
        }
    return out;
}

Bounds MeshData::LocalBounds() const
{
    // A mesh with no vertices gets default bounds, as there is no first vertex to start from.
    if (Vertices.empty()) return {};
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    Bounds b{Vertices[0].Position, Vertices[0].Position};
    for (const MeshVertex& v : Vertices) {
        b.Min = glm::min(b.Min, v.Position);
        b.Max = glm::max(b.Max, v.Position);
    }
    return b;
}

// Copies the part in, transformed and tinted, and returns this mesh so that calls can be chained.
// The part must be another object, because this mesh's arrays grow while the part's are being
// read.
MeshData& MeshData::Append(const MeshData& i_Part, const glm::mat4& i_Matrix, const Color& i_Tint)
{
    // Taken before any vertex is added: if 24 vertices exist, the part's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(Vertices.size());
    const glm::mat3 linear(i_Matrix);
    const float det = glm::determinant(linear);
    // Normals move by the inverse transpose; a mirroring matrix also flips the winding.
    const glm::mat3 normalMatrix = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    const glm::vec4 tint = i_Tint.ToVec4();
    for (const MeshVertex& v : i_Part.Vertices) {
        MeshVertex out;
        out.Position = glm::vec3(i_Matrix * glm::vec4(v.Position, 1.0f));
        const glm::vec3 n = normalMatrix * v.Normal;
        // A flattening matrix can reduce a normal to zero, which cannot be normalised; the part's
        // own normal is kept then.
        out.Normal = glm::length(n) > 1e-12f ? glm::normalize(n) : v.Normal;
        out.Color = v.Color * tint;
        Vertices.push_back(out);
    }
    // Whole triangles only; one or two leftover indices at the end are ignored.
    for (std::size_t i = 0; i + 2 < i_Part.Indices.size(); i += 3) {
        std::uint32_t a = base + i_Part.Indices[i], b = base + i_Part.Indices[i + 1], c = base + i_Part.Indices[i + 2];
        if (det < 0.0f) std::swap(b, c);
        Indices.insert(Indices.end(), {a, b, c});
    }
    return *this;
}

// Unit cube centred on the origin. Every face has four vertices of its own, 24 in all, because
// corners shared between faces could not hold three different normals.
MeshData MeshData::Box()
{
    MeshData m;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {1.0f, -1.0f}) {
            const glm::vec3 n = axes[axis] * sign;
            // The other two axes span the face: for the Y faces, u is Z and v is X.
            const glm::vec3 u = axes[(axis + 1) % 3];
            const glm::vec3 v = axes[(axis + 2) % 3];
            const glm::vec3 c = n * 0.5f;
            // The four corners go round the face in order, as AddQuad needs; AddTriangle settles
            // the winding for both signs.
            const std::uint32_t a = AddVertex(m, c - u * 0.5f - v * 0.5f, n);
            const std::uint32_t b = AddVertex(m, c + u * 0.5f - v * 0.5f, n);
            const std::uint32_t d = AddVertex(m, c + u * 0.5f + v * 0.5f, n);
            const std::uint32_t e = AddVertex(m, c - u * 0.5f + v * 0.5f, n);
            AddQuad(m, a, b, d, e);
        }
    return m;
}

MeshData MeshData::Cylinder(int i_Segments)
{
    i_Segments = std::max(3, i_Segments);
    MeshData m;
    const auto first = static_cast<std::uint32_t>(m.Vertices.size());
    // Runs one step past the last segment, so the seam has two columns at the same place: 3
    // segments give 4 columns. The side loop can then take the next column without wrapping.
    for (int i = 0; i <= i_Segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(i_Segments);
        const glm::vec3 n = Ring(angle, 1.0f, 0.0f);
        AddVertex(m, Ring(angle, 0.5f, -0.5f), n);
        AddVertex(m, Ring(angle, 0.5f, 0.5f), n);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(i_Segments); ++i) {
        // Bottom and top vertices alternate, so the next column starts two indices later: segment
        // 1 uses 2, 3, 4 and 5.
        const std::uint32_t b0 = first + 2 * i, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        AddQuad(m, b0, t0, t1, b1);
    }
    // The caps come after the wall with vertices of their own, since their normals point along Y
    // and the wall's point outwards.
    AddDisc(m, i_Segments, 0.5f, 1.0f);
    AddDisc(m, i_Segments, -0.5f, -1.0f);
    return m;
}

MeshData MeshData::Sphere(int i_Rings, int i_Segments)
{
    i_Rings = std::max(2, i_Rings);
    i_Segments = std::max(3, i_Segments);
    MeshData m;
    for (int r = 0; r <= i_Rings; ++r) {
        // Goes from 0 at the top pole (+Y) to pi at the bottom one. Two rings is the minimum that
        // leaves a row between the poles.
        const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(i_Rings);
        for (int s = 0; s <= i_Segments; ++s) {
            const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(i_Segments);
            // On a sphere around the origin the unit direction is also the normal; halving it
            // gives a position at radius 0.5.
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            AddVertex(m, n * 0.5f, n);
        }
    }
    // Each row repeats its first vertex at the seam, so the stride is one more than the segment
    // count.
    const auto row = static_cast<std::uint32_t>(i_Segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(i_Rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(i_Segments); ++s) {
            // a and b lie on this row, d and c below them. With 4 segments the row is 5 long, so r
            // = 1, s = 0 gives a = 5, b = 6, c = 11, d = 10.
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            // The pole rows collapse to one point: keep only their non-degenerate triangle.
            if (r != 0) AddTriangle(m, a, b, c);
            if (r + 1 != static_cast<std::uint32_t>(i_Rings)) AddTriangle(m, a, c, d);
        }
    return m;
}

// Unit square on the floor plane. It has one side only, facing +Y.
MeshData MeshData::Plane()
{
    MeshData m;
    const glm::vec3 n(0, 1, 0);
    const std::uint32_t a = AddVertex(m, {-0.5f, 0, -0.5f}, n);
    const std::uint32_t b = AddVertex(m, {0.5f, 0, -0.5f}, n);
    const std::uint32_t c = AddVertex(m, {0.5f, 0, 0.5f}, n);
    const std::uint32_t d = AddVertex(m, {-0.5f, 0, 0.5f}, n);
    AddQuad(m, a, b, c, d);
    return m;
}

MeshData MeshData::Cone(int i_Segments)
{
    i_Segments = std::max(3, i_Segments);
    MeshData m;
    const float step = glm::two_pi<float>() / static_cast<float>(i_Segments);
    for (int i = 0; i < i_Segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = a0 + step, mid = a0 + step * 0.5f;
        // Side normal of a cone of radius 0.5 and height 1: (cos, 0.5, sin).
        const auto sideNormal = [](float i_A) { return glm::vec3(std::cos(i_A), 0.5f, std::sin(i_A)); };
        // Both rim normals follow their own angle, so neighbouring segments agree along the shared
        // edge and the side shades as round.
        const std::uint32_t p0 = AddVertex(m, Ring(a0, 0.5f, -0.5f), sideNormal(a0));
        const std::uint32_t p1 = AddVertex(m, Ring(a1, 0.5f, -0.5f), sideNormal(a1));
        // The tip has no single normal, so each segment gets its own apex vertex with the normal
        // of its middle angle.
        const std::uint32_t apex = AddVertex(m, {0, 0.5f, 0}, sideNormal(mid));
        AddTriangle(m, p0, apex, p1);
    }
    AddDisc(m, i_Segments, -0.5f, -1.0f);
    return m;
}

glm::mat4 ComposeMatrix(const glm::vec3& i_Position, const glm::vec3& i_EulerDegrees, const glm::vec3& i_Scale)
{
    // Read from right to left: scale, then rotate, then move. Scale 2 and position (5, 0, 0)
    // without rotation take the point (1, 0, 0) to (7, 0, 0).
    return glm::translate(glm::mat4(1.0f), i_Position) * glm::mat4_cast(glm::quat(glm::radians(i_EulerDegrees))) *
           glm::scale(glm::mat4(1.0f), i_Scale);
}

} // namespace Engine
