// Procedural meshes: counts, closed outward-facing surfaces and bounds that
// match the requested size, for every primitive.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

using rw::MakeMesh;
using rw::Mesh;
using rw::MeshShape;

namespace {

struct ShapeCase {
    const char* name;
    MeshShape shape;
    glm::vec3 size;
    int segments;
    size_t triangles;
    bool closed;  // a solid (the quad is a single face)
};

// Box: 6 faces × 2. Wedge: 3 quads + 2 triangles. Cylinder with n segments:
// n side quads and two caps of n triangles. Sphere with n segments: n/4 rings
// per half, so 2 · n/4 bands, triangles at both poles. Capsule: the sphere's
// bands plus the straight band.
const ShapeCase kShapes[] = {
    {"box", MeshShape::Box, {2, 3, 4}, 12, 12, true},
    {"wedge", MeshShape::Wedge, {2, 1, 4}, 12, 8, true},
    {"cylinder", MeshShape::Cylinder, {1, 2, 1}, 8, 8 * 2 + 8 * 2, true},
    {"sphere", MeshShape::Sphere, {1, 1, 1}, 12, 12 * 2 + 12 * 2 * 4, true},
    {"capsule", MeshShape::Capsule, {1, 3, 1}, 12, 12 * 2 + 12 * 2 * 5, true},
    {"quad", MeshShape::Quad, {2, 1, 0}, 12, 2, false},
};

glm::vec3 FaceNormal(const Mesh& m, size_t t) {
    const glm::vec3& a = m.vertices[m.indices[t * 3]].position;
    const glm::vec3& b = m.vertices[m.indices[t * 3 + 1]].position;
    const glm::vec3& c = m.vertices[m.indices[t * 3 + 2]].position;
    return glm::cross(b - a, c - a);
}

glm::vec3 Centroid(const Mesh& m, size_t t) {
    glm::vec3 sum(0.0f);
    for (int k = 0; k < 3; ++k) sum += m.vertices[m.indices[t * 3 + k]].position;
    return sum / 3.0f;
}

// Signed volume by the divergence theorem: positive only when every face
// winds counter-clockwise seen from outside and the surface is closed.
float Volume(const Mesh& m) {
    float v = 0.0f;
    for (size_t t = 0; t < m.triangleCount(); ++t) {
        const glm::vec3& a = m.vertices[m.indices[t * 3]].position;
        const glm::vec3& b = m.vertices[m.indices[t * 3 + 1]].position;
        const glm::vec3& c = m.vertices[m.indices[t * 3 + 2]].position;
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}

}  // namespace

TEST(RenderMesh, PrimitivesHaveTheirCountsBoundsAndOutwardFaces) {
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        const Mesh m = MakeMesh(c.shape, c.size, {1, 0.5f, 0.25f, 1}, c.segments);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        EXPECT_EQ(m.indices.size() % 3, 0u);
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());

        const rw::Bounds3 b = m.bounds();
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(b.size()[k], c.size[k], 1e-4f) << "axis " << k;
            EXPECT_NEAR(b.center()[k], 0.0f, 1e-4f) << "axis " << k;
        }
        for (const rw::MeshVertex& v : m.vertices) {
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
            EXPECT_EQ(v.color, glm::vec4(1, 0.5f, 0.25f, 1));
        }
        // Flat shading: every corner of a triangle carries its face normal.
        for (size_t t = 0; t < m.triangleCount(); ++t) {
            const glm::vec3 n = glm::normalize(FaceNormal(m, t));
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(glm::dot(m.vertices[m.indices[t * 3 + k]].normal, n), 0.999f);
        }
        if (c.closed) {
            EXPECT_GT(Volume(m), 0.0f);
            // Convex around their centroid: each face points away from it.
            const glm::vec3 inside = c.shape == MeshShape::Wedge ? glm::vec3(0, -c.size.y / 6, c.size.z / 6)
                                                                   : glm::vec3(0.0f);
            for (size_t t = 0; t < m.triangleCount(); ++t)
                EXPECT_GT(glm::dot(FaceNormal(m, t), Centroid(m, t) - inside), 0.0f) << "triangle " << t;
        }
    }
}

TEST(RenderMesh, VolumesMatchTheShapes) {
    constexpr float kPi = 3.14159265f;
    EXPECT_NEAR(Volume(MakeMesh(MeshShape::Box, {2, 3, 4}, glm::vec4(1))), 24.0f, 1e-3f);
    EXPECT_NEAR(Volume(MakeMesh(MeshShape::Wedge, {2, 1, 4}, glm::vec4(1))), 4.0f, 1e-3f);
    // Round shapes are faceted: a little under the true volume, never over.
    const float sphere = Volume(MakeMesh(MeshShape::Sphere, {2, 2, 2}, glm::vec4(1), 32));
    EXPECT_LT(sphere, 4.0f / 3.0f * kPi);
    EXPECT_GT(sphere, 0.95f * 4.0f / 3.0f * kPi);
    const float cylinder = Volume(MakeMesh(MeshShape::Cylinder, {2, 1, 2}, glm::vec4(1), 32));
    EXPECT_LT(cylinder, kPi);
    EXPECT_GT(cylinder, 0.97f * kPi);
}

TEST(RenderMesh, WedgeRisesTowardsPlusZAndQuadFacesTheCamera) {
    const Mesh wedge = MakeMesh(MeshShape::Wedge, {2, 1, 4}, glm::vec4(1));
    for (const rw::MeshVertex& v : wedge.vertices) {
        if (v.position.y > 0.0f) {
            EXPECT_FLOAT_EQ(v.position.z, 2.0f);
        }
    }
    const Mesh quad = MakeMesh(MeshShape::Quad, {2, 1, 0}, glm::vec4(1));
    for (const rw::MeshVertex& v : quad.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

TEST(RenderMesh, ShapeNamesRoundTripAndUnknownNamesAreRefused) {
    for (const ShapeCase& c : kShapes) {
        MeshShape s{};
        ASSERT_TRUE(rw::ParseMeshShape(c.name, s)) << c.name;
        EXPECT_EQ(s, c.shape);
        EXPECT_STREQ(rw::MeshShapeName(s), c.name);
    }
    MeshShape s{};
    EXPECT_FALSE(rw::ParseMeshShape("Box", s));
    EXPECT_FALSE(rw::ParseMeshShape("", s));
}

TEST(RenderMesh, FiltersShareEqualPrimitivesAndRebuildWhenTheirFieldsChange) {
    rw::Engine engine;
    auto* a = engine.CreateObject("A")->AddComponent<rw::MeshFilter>();
    auto* b = engine.CreateObject("B")->AddComponent<rw::MeshFilter>();
    EXPECT_EQ(a->mesh(), b->mesh());
    b->size = {2, 1, 1};
    EXPECT_NE(a->mesh(), b->mesh());
    EXPECT_NEAR(b->mesh()->bounds().size().x, 2.0f, 1e-5f);

    auto custom = std::make_shared<const Mesh>(MakeMesh(MeshShape::Quad, {1, 1, 0}, glm::vec4(1)));
    a->SetMesh(custom);
    a->size = {5, 5, 5};
    EXPECT_EQ(a->mesh(), custom);
    a->SetMesh(nullptr);
    EXPECT_NEAR(a->mesh()->bounds().size().x, 5.0f, 1e-5f);

    b->shape = "pyramid";
    EXPECT_THROW(b->mesh(), rw::ContentError);
}
