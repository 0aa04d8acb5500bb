#pragma once
// Queries and settings of the physics world of the current engine: rays,
// overlap spheres, gravity and which layers collide.
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

namespace rw {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody() const;
    Transform* transform() const;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    Physics() = delete;

    static constexpr int kAllLayers = ~0;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest collider hit by the ray within maxDistance on the given
    // layers. A ray that starts inside a collider does not hit that collider.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        RaycastHit* hit = nullptr, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The same into `out` (cleared first), which keeps its room for the next
    // query: for callers that ask every few frames.
    static void OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::vector<Collider*>& out,
                                      int layerMask = kAllLayers,
                                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Whether queries hit triggers when they say UseGlobal (default true).
    static bool queriesHitTriggers;

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);

    // The layer collision matrix (process-wide, like a project setting).
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // Every layer collides with every layer again.
    static void ResetLayerCollisions();

    // Places every body where its Transform is now (queries do this themselves).
    static void SyncTransforms();
    // Builds the bodies of a switched-off hierarchy ahead, out of the world,
    // so that switching it on later (a pooled object) allocates nothing.
    static void PrebuildBodies(GameObject& root);
};

}  // namespace rw
