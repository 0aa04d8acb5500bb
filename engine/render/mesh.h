#pragma once
// Triangle meshes in CPU memory, and the procedural primitives the content is
// built from. Faces are flat shaded: each face has its own vertices carrying
// the face normal, so low-poly shapes read clearly under one light.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace rw {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 color;
    glm::vec2 uv;
};

struct Bounds3 {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// The box holding `local` placed by `model`.
Bounds3 TransformBounds(const Bounds3& local, const glm::mat4& model);

class Mesh {
public:
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside

    size_t triangleCount() const { return indices.size() / 3; }
    Bounds3 bounds() const;
    // Bumped by every builder; the renderer re-uploads when it changes.
    uint64_t version = 1;

    // Appends a flat triangle or quad (corners counter-clockwise from outside).
    void AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                     const glm::vec4& color);
    void AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                 const glm::vec4& color);
};

using MeshPtr = std::shared_ptr<const Mesh>;

// The primitive shapes, centred on the origin (the wedge and quad as noted).
enum class MeshShape { Box, Wedge, Cylinder, Capsule, Sphere, Quad };

// Shape by its content name ("box", "wedge", "cylinder", "capsule", "sphere",
// "quad"); false for an unknown name.
bool ParseMeshShape(std::string_view name, MeshShape& out);
const char* MeshShapeName(MeshShape shape);

// `size` is the bounding box of the shape. Round shapes use `segments` around
// their axis (at least 3; spheres and capsules also use segments / 2 rings).
// The wedge is a ramp rising from its -z end (height 0) to its +z end (full
// height); the quad lies in the x-y plane facing -z (towards a default camera).
Mesh MakeMesh(MeshShape shape, const glm::vec3& size, const glm::vec4& color, int segments = 12);

}  // namespace rw
