/*
 * Builds the primitive shapes as flat-shaded triangles and computes bounding boxes. MakeMesh
 * halves the size and hands it to a builder; box, wedge and quad list their faces, while round
 * shapes become rings that Revolve joins. The builders need not order corners by hand, because
 * AddFace turns each face by an outward direction before AddTriangle or AddQuad appends it. Those
 * two give every face its own vertices and raise the version that GpuMeshCache compares.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace rw {
namespace {

constexpr float kPi = 3.14159265358979f;

struct ShapeName {
    MeshShape shape;
    const char* name;
};
// Read in both directions, by ParseMeshShape and MeshShapeName, so a new shape needs one row here.
constexpr ShapeName kShapeNames[] = {
    {MeshShape::Box, "box"},         {MeshShape::Wedge, "wedge"},
    {MeshShape::Cylinder, "cylinder"}, {MeshShape::Capsule, "capsule"},
    {MeshShape::Sphere, "sphere"},   {MeshShape::Quad, "quad"},
};

// A ring of a surface of revolution about y: its height and its radius as a
// fraction of the full radius.
struct Ring {
    float y;
    float radius;
};

// Adds a face whose corners are given in either order; it is turned so that
// its normal points along `outward`.
void AddFace(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec4& color,
             const glm::vec3& outward) {
    // Swapping two corners reverses the winding, and with it the normal that AddTriangle derives.
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
    m.AddTriangle(a, b, c, color);
}

void AddFace(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, const glm::vec4& color,
             const glm::vec3& outward) {
    if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) {
        // Swapping b and d walks the same outline backwards, a, d, c, b; swapping b and c would
        // make the quad cross itself.
        std::swap(b, d);
    }
    m.AddQuad(a, b, c, d, color);
}

// Convex shapes around the origin: a face points away from the centre.
void AddConvexFace(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                   const glm::vec3& d, const glm::vec4& color) {
    // The face's centre serves as its outward direction, which holds only while the origin lies
    // inside the shape.
    AddFace(m, a, b, c, d, color, (a + b + c + d) * 0.25f);
}

void AddConvexFace(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                   const glm::vec4& color) {
    AddFace(m, a, b, c, color, (a + b + c) / 3.0f);
}

// For each axis, the other two span the face, and the corners go round its outline. The same order
// serves both sides; AddFace reverses whichever one comes out facing inwards.
void BuildBox(Mesh& m, const glm::vec3& h, const glm::vec4& color) {
    const glm::vec3 axes[3] = {{h.x, 0, 0}, {0, h.y, 0}, {0, 0, h.z}};
    for (int a = 0; a < 3; ++a) {
        const glm::vec3 u = axes[(a + 1) % 3];
        const glm::vec3 v = axes[(a + 2) % 3];
        for (float side : {1.0f, -1.0f}) {
            const glm::vec3 c = axes[a] * side;
            AddConvexFace(m, c - u - v, c + u - v, c + u + v, c - u + v, color);
        }
    }
}

void BuildWedge(Mesh& m, const glm::vec3& h, const glm::vec4& color) {
    const glm::vec3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z),
        b3(-h.x, -h.y, h.z), t2(h.x, h.y, h.z), t3(-h.x, h.y, h.z);
    // The wedge's centroid is inside it; the box centre may lie on its slope.
    const glm::vec3 inside(0.0f, -h.y / 3.0f, h.z / 3.0f);
    auto face4 = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        AddFace(m, a, b, c, d, color, (a + b + c + d) * 0.25f - inside);
    };
    auto face3 = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        AddFace(m, a, b, c, color, (a + b + c) / 3.0f - inside);
    };
    face4(b0, b1, b2, b3);  // bottom
    face4(b3, b2, t2, t3);  // high end
    face4(b0, t3, t2, b1);  // slope
    face3(b1, b2, t2);      // sides
    face3(b0, t3, b3);
}

// Joins consecutive rings with flat quads (triangles where a ring has no radius).
void Revolve(Mesh& m, const std::vector<Ring>& rings, const glm::vec3& h, int segments,
             const glm::vec4& color) {
    auto point = [&](const Ring& r, int j) {
        // The modulo makes the last column use the very same angle as the first, so the seam
        // closes without rounding gaps.
        const float phi = 2.0f * kPi * static_cast<float>(j % segments) / segments;
        return glm::vec3(std::cos(phi) * r.radius * h.x, r.y, std::sin(phi) * r.radius * h.z);
    };
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring& r0 = rings[k];
        const Ring& r1 = rings[k + 1];
        // Two identical rings would enclose no area, and a face without area has no normal. This
        // drops the doubled equator of a sphere.
        if (r0.y == r1.y && r0.radius == r1.radius) continue;
        for (int j = 0; j < segments; ++j) {
            const glm::vec3 a = point(r0, j), b = point(r0, j + 1), c = point(r1, j + 1),
                            d = point(r1, j);
            // At a ring of radius 0 two of the corners coincide, so a triangle is added from the
            // three that differ.
            if (r0.radius == 0.0f) AddConvexFace(m, a, c, d, color);
            else if (r1.radius == 0.0f) AddConvexFace(m, a, b, c, color);
            else AddConvexFace(m, a, b, c, d, color);
        }
    }
}

// Rings of two half spheres of height `cap` joined by a straight band of half
// height `band` (a sphere when band is 0).
std::vector<Ring> RoundRings(float cap, float band, int segments) {
    // Steps from pole to equator. With 12 segments this is 3, giving radii 0, 0.5, about 0.87 and
    // 1, and 8 rings once both halves are listed.
    const int half = std::max(1, segments / 4);
    std::vector<Ring> rings;
    // The pole and equator rings are exact, so a sphere's two equators coincide.
    auto ring = [&](int i, float sign) {
        if (i == 0) return Ring{sign * (band + cap), 0.0f};
        if (i == half) return Ring{sign * band, 1.0f};
        const float a = 0.5f * kPi * static_cast<float>(i) / half;
        return Ring{sign * (band + cap * std::cos(a)), std::sin(a)};
    };
    // Runs from the top pole down to the equator, then from the lower equator to the bottom pole.
    // The equator is listed twice so that a capsule gets its straight band between the two.
    for (int i = 0; i <= half; ++i) rings.push_back(ring(i, 1.0f));
    for (int i = half; i >= 0; --i) rings.push_back(ring(i, -1.0f));
    return rings;
}

}  // namespace

// Moves the centre and sums the absolute axis contributions instead of transforming eight corners.
// A box of size 2 turned 45 degrees about y gets an x half extent of 0.707 + 0.707, about 1.41.
// The model matrix must be affine, since w is dropped.
Bounds3 TransformBounds(const Bounds3& local, const glm::mat4& model) {
    const glm::vec3 center = glm::vec3(model * glm::vec4(local.center(), 1.0f));
    const glm::vec3 half = local.size() * 0.5f;
    glm::vec3 extent(0.0f);
    for (int col = 0; col < 3; ++col)
        extent += glm::abs(glm::vec3(model[col])) * half[col];
    return {center - extent, center + extent};
}

Bounds3 Mesh::bounds() const {
    if (vertices.empty()) return {};
    // Starts from a real vertex, not from zero, so a mesh away from the origin does not get a box
    // stretched to reach it.
    Bounds3 b{vertices.front().position, vertices.front().position};
    for (const MeshVertex& v : vertices) {
        b.min = glm::min(b.min, v.position);
        b.max = glm::max(b.max, v.position);
    }
    return b;
}

void Mesh::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                       const glm::vec4& color) {
    // The corners must not lie on one line: the cross product would be zero and could not be
    // normalised.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({a, n, color, {0.0f, 0.0f}});
    vertices.push_back({b, n, color, {1.0f, 0.0f}});
    vertices.push_back({c, n, color, {0.5f, 1.0f}});
    indices.insert(indices.end(), {base, base + 1, base + 2});
    ++version;
}

void Mesh::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                   const glm::vec4& color) {
    // The normal comes from a, b and c alone, so d has to lie in their plane.
    const glm::vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.push_back({a, n, color, {0.0f, 0.0f}});
    vertices.push_back({b, n, color, {1.0f, 0.0f}});
    vertices.push_back({c, n, color, {1.0f, 1.0f}});
    vertices.push_back({d, n, color, {0.0f, 1.0f}});
    // Two triangles share the diagonal from a to c: the first quad of a mesh gives 0, 1, 2 and 0,
    // 2, 3.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    ++version;
}

// Matches the exact lower-case name, and leaves `out` untouched when there is no match.
bool ParseMeshShape(std::string_view name, MeshShape& out) {
    for (const ShapeName& s : kShapeNames) {
        if (name == s.name) {
            out = s.shape;
            return true;
        }
    }
    return false;
}

const char* MeshShapeName(MeshShape shape) {
    for (const ShapeName& s : kShapeNames)
        if (s.shape == shape) return s.name;
    return "box";
}

Mesh MakeMesh(MeshShape shape, const glm::vec3& size, const glm::vec4& color, int segments) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    // Fewer than three segments could not enclose an area.
    segments = std::max(segments, 3);
    switch (shape) {
        case MeshShape::Box: BuildBox(m, h, color); break;
        case MeshShape::Wedge: BuildWedge(m, h, color); break;
        case MeshShape::Cylinder:
            // The four rings give the top cap, the side and the bottom cap; the radius 0 rings
            // turn the caps into triangle fans.
            Revolve(m, {{h.y, 0.0f}, {h.y, 1.0f}, {-h.y, 1.0f}, {-h.y, 0.0f}}, h, segments, color);
            break;
        case MeshShape::Sphere: Revolve(m, RoundRings(h.y, 0.0f, segments), h, segments, color); break;
        case MeshShape::Capsule: {
            // The cap is limited by the smallest half size, so the band never goes negative. A
            // size of (1, 2, 1) gives a cap of 0.5 and a band of 0.5; a size of (2, 1, 2) gives no
            // band at all.
            const float cap = std::min({h.x, h.z, h.y});
            Revolve(m, RoundRings(cap, h.y - cap, segments), h, segments, color);
            break;
        }
        case MeshShape::Quad:
            // The corners as listed face +z; the outward direction makes AddFace turn them towards
            // -z.
            AddFace(m, {-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, color,
                    {0, 0, -1});
            break;
    }
    return m;
}

}  // namespace rw
