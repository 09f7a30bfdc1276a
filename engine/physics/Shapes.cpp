// Sphere and oriented-box tests: separating axes for box pairs, closest points otherwise.
#include "engine/physics/Shapes.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Boxes with nearly parallel edges make the cross-product axes of the separating-axis
// test degenerate; this slack keeps them from reporting a false separation.
constexpr float k_ParallelSlack = 1e-6f;


// Dotting with the unit axes gives the offset from the centre along each axis, still in world
// units, so the result compares directly with HalfExtents.
glm::vec3 ToLocal(const WorldShape& i_Box, const glm::vec3& i_Point)
{
    const glm::vec3 d = i_Point - i_Box.Centre;
    return {glm::dot(d, i_Box.Axes[0]), glm::dot(d, i_Box.Axes[1]), glm::dot(d, i_Box.Axes[2])};
}

bool SphereSphere(const WorldShape& i_A, const WorldShape& i_B)
{
    const glm::vec3 d = i_A.Centre - i_B.Centre;
    const float r = i_A.Radius + i_B.Radius;
    // Comparing squares avoids a square root, and <= counts touching as overlap: radii 1 and 2
    // with centres 3 apart give 9 <= 9.
    return glm::dot(d, d) <= r * r;
}

bool SphereBox(const WorldShape& i_Sphere, const WorldShape& i_Box)
{
    // A sphere centre inside the box is its own closest point, so d is zero and the pair overlaps
    // even at radius 0.
    const glm::vec3 d = i_Sphere.Centre - i_Box.ClosestPoint(i_Sphere.Centre);
    return glm::dot(d, d) <= i_Sphere.Radius * i_Sphere.Radius;
}

// Separating-axis test of two oriented boxes: the 3 + 3 face normals and the 9 edge
// cross products, written out with the rotation of B expressed in A's frame.
bool BoxBox(const WorldShape& i_A, const WorldShape& i_B)
{
    float r[3][3];
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(i_A.Axes[i], i_B.Axes[j]);
            absR[i][j] = std::fabs(r[i][j]) + k_ParallelSlack;
        }
    const glm::vec3 d = i_B.Centre - i_A.Centre;
    const float t[3] = {glm::dot(d, i_A.Axes[0]), glm::dot(d, i_A.Axes[1]), glm::dot(d, i_A.Axes[2])};
    const glm::vec3& a = i_A.HalfExtents;
    const glm::vec3& b = i_B.HalfExtents;

    // A's face normals: A reaches just its half extent, while B's reach is the sum of its half
    // extents projected on the axis. With half extents of 1 and B turned 45 degrees about Y, rb is
    // about 1.414, so the boxes separate along A's X once the centres are more than about 2.414
    // apart. One separating axis is enough to return.
    for (int i = 0; i < 3; ++i) {
        const float ra = a[i];
        const float rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        if (std::fabs(t[i]) > ra + rb) return false;
    }
    // B's face normals: the roles swap, and column j of r projects the centre offset from A's
    // frame onto B's axis.
    for (int j = 0; j < 3; ++j) {
        const float ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const float rb = b[j];
        if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
    }
    // Axis A_i x B_j, for i, j in 0..2; (i1, i2) and (j1, j2) are the other two indices.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The cross product is not normalised: dist, ra and rb all carry its length, so the
            // comparison holds without a square root. The edges that form the axis are
            // perpendicular to it and add nothing, which leaves two terms for each box.
            const float ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const float rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const float dist = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::fabs(dist) > ra + rb) return false;
        }
    }
    return true;
}

float LengthSquared(const glm::vec4& i_Column)
{
    const glm::vec3 c(i_Column);
    return glm::dot(c, c);
}

} // namespace

WorldShape WorldShape::Sphere(const glm::vec3& i_Centre, float i_Radius)
{
    WorldShape s;
    s.Kind = ShapeKind::Sphere;
    s.Centre = i_Centre;
    s.Radius = i_Radius;
    return s;
}

WorldShape WorldShape::Box(const glm::vec3& i_Centre, const glm::vec3& i_HalfExtents)
{
    WorldShape s;
    s.Kind = ShapeKind::Box;
    s.Centre = i_Centre;
    s.HalfExtents = i_HalfExtents;
    return s;
}

WorldShape WorldShape::FromSphere(const glm::mat4& i_LocalToWorld, const glm::vec3& i_Centre, float i_Radius)
{
    // The columns' lengths are the axis scales. Taking the maximum of the squares needs only one
    // root: scales 1, 2 and 3 turn a radius of 0.5 into 1.5.
    const float scale = std::sqrt(
        std::max({LengthSquared(i_LocalToWorld[0]), LengthSquared(i_LocalToWorld[1]), LengthSquared(i_LocalToWorld[2])}));
    return Sphere(glm::vec3(i_LocalToWorld * glm::vec4(i_Centre, 1.0f)), i_Radius * scale);
}

WorldShape WorldShape::FromBox(const glm::mat4& i_LocalToWorld, const glm::vec3& i_Centre, const glm::vec3& i_Size)
{
    // The half extents start at zero and are filled in below, once each column's length is known.
    WorldShape s = Box(glm::vec3(i_LocalToWorld * glm::vec4(i_Centre, 1.0f)), glm::vec3(0.0f));
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 column(i_LocalToWorld[i]);
        const float length = glm::length(column);
        // A zero scale flattens the box along that axis; any unit axis will do then.
        if (length > 1e-12f) s.Axes[i] = column / length;
        // Halves the full size and applies the axis scale: size 2 at scale 3 gives 3. The absolute
        // value keeps the extent non-negative for a negative size, as the clamp in ClosestPoint
        // and the comparisons in Contains need.
        s.HalfExtents[i] = 0.5f * std::fabs(i_Size[i]) * length;
    }
    return s;
}

Aabb WorldShape::Bounds() const
{
    glm::vec3 extent;
    if (Kind == ShapeKind::Sphere) {
        extent = glm::vec3(Radius);
    } else {
        // Each box axis adds its absolute world components times its half extent, which reaches
        // the farthest corner without visiting all eight. A cube of half extent 1 turned 45
        // degrees about Y reaches about 1.414 in X.
        extent = glm::abs(Axes[0]) * HalfExtents[0] + glm::abs(Axes[1]) * HalfExtents[1] +
                 glm::abs(Axes[2]) * HalfExtents[2];
    }
    return {Centre - extent, Centre + extent};
}

WorldShape WorldShape::Scaled(float i_Scale) const
{
    WorldShape s = *this;
    s.Radius *= i_Scale;
    s.HalfExtents *= i_Scale;
    return s;
}

glm::vec3 WorldShape::ClosestPoint(const glm::vec3& i_Point) const
{
    if (Kind == ShapeKind::Sphere) {
        const glm::vec3 d = i_Point - Centre;
        const float distance = glm::length(d);
        // The second test guards the division below when the radius is negative and the point lies
        // on the centre.
        if (distance <= Radius || distance <= 0.0f) return i_Point;
        return Centre + d * (Radius / distance);
    }
    // Clamping each local coordinate on its own gives the nearest point of the box and leaves an
    // inside point unchanged.
    const glm::vec3 local = glm::clamp(ToLocal(*this, i_Point), -HalfExtents, HalfExtents);
    return Centre + Axes[0] * local.x + Axes[1] * local.y + Axes[2] * local.z;
}

bool WorldShape::Contains(const glm::vec3& i_Point) const
{
    if (Kind == ShapeKind::Sphere) {
        const glm::vec3 d = i_Point - Centre;
        return glm::dot(d, d) <= Radius * Radius;
    }
    const glm::vec3 local = glm::abs(ToLocal(*this, i_Point));
    return local.x <= HalfExtents.x && local.y <= HalfExtents.y && local.z <= HalfExtents.z;
}

bool Overlap(const WorldShape& i_A, const WorldShape& i_B)
{
    // SphereBox takes the sphere first, so the box-sphere case below swaps its arguments.
    if (i_A.Kind == ShapeKind::Sphere) return i_B.Kind == ShapeKind::Sphere ? SphereSphere(i_A, i_B) : SphereBox(i_A, i_B);
    return i_B.Kind == ShapeKind::Sphere ? SphereBox(i_B, i_A) : BoxBox(i_A, i_B);
}

bool RaycastShape(const WorldShape& i_Shape, const glm::vec3& i_Origin, const glm::vec3& i_Direction,
                  float i_MaxDistance, float& o_Distance, glm::vec3& o_Normal)
{
    // Starting on the surface counts as inside too. The code below relies on the origin being
    // outside, and the outputs are written only on a hit.
    if (i_Shape.Contains(i_Origin)) return false;
    if (i_Shape.Kind == ShapeKind::Sphere) {
        const glm::vec3 m = i_Origin - i_Shape.Centre;
        // With a unit direction the hit solves t*t + 2*b*t + c = 0. A sphere of radius 1 centred 5
        // ahead gives b = -5, c = 24, disc = 1 and t = 4, the nearer root.
        const float b = glm::dot(m, i_Direction);
        const float c = glm::dot(m, m) - i_Shape.Radius * i_Shape.Radius;
        if (b > 0.0f) return false; // pointing away from a sphere it is outside of
        const float disc = b * b - c;
        if (disc < 0.0f) return false;
        const float t = -b - std::sqrt(disc);
        if (t < 0.0f || t > i_MaxDistance) return false;
        o_Distance = t;
        o_Normal = glm::normalize(i_Origin + i_Direction * t - i_Shape.Centre);
        return true;
    }
    const glm::vec3 o = ToLocal(i_Shape, i_Origin);
    const glm::vec3 d{glm::dot(i_Direction, i_Shape.Axes[0]), glm::dot(i_Direction, i_Shape.Axes[1]),
                      glm::dot(i_Direction, i_Shape.Axes[2])};
    // tMin to tMax is the stretch of the ray inside every slab handled so far. From local (-5, 0,
    // 0) along +X with half extents of 1, X gives 4 to 6, so the hit is at 4 with the normal along
    // -X.
    float tMin = 0.0f;
    float tMax = i_MaxDistance;
    int entryAxis = -1;
    float entrySign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = i_Shape.HalfExtents[i];
        // A ray parallel to the slab would divide by nearly zero; it misses if it starts outside
        // the slab, and otherwise this axis sets no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(o[i]) > h) return false;
            continue;
        }
        float t1 = (-h - o[i]) / d[i];
        float t2 = (h - o[i]) / d[i];
        float sign = -1.0f; // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The latest entry decides the hit face. The first axis that is not parallel is taken even
        // if its entry lies behind the origin, so that a face is set; a later entry beyond tMin
        // replaces it.
        if (t1 > tMin || entryAxis < 0) {
            if (t1 > tMin) tMin = t1;
            entryAxis = i;
            entrySign = sign;
        }
        tMax = std::min(tMax, t2);
        // An empty stretch is a miss. As tMax began at i_MaxDistance, this also rejects boxes out
        // of range.
        if (tMin > tMax) return false;
    }
    // Reached with no axis only if every direction component is close to zero.
    if (entryAxis < 0) return false;
    o_Distance = tMin;
    o_Normal = i_Shape.Axes[entryAxis] * entrySign;
    return true;
}

} // namespace Engine
