#pragma once
// Values every lit shape shares, set by scene content and driven by the game:
// ambient light, distance and height fog, the gradient sky and the bend of the
// curved world.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/material.h"

namespace rw {

struct FogSettings {
    bool enabled = true;
    glm::vec4 color{0.75f, 0.85f, 0.95f, 1.0f};
    float startDistance = 70.0f;  // no fog nearer than this
    float endDistance = 130.0f;   // full fog from here on
};

// Mist that thickens below a height: none above `topHeight`, `density` (0..1)
// of the fog colour at `baseHeight` and below.
struct HeightFogSettings {
    bool enabled = false;
    glm::vec4 color{0.85f, 0.9f, 1.0f, 1.0f};
    float baseHeight = -5.0f;
    float topHeight = 5.0f;
    float density = 0.6f;
};

// The world bends away from the camera: a point d units beyond `startDistance`
// (along the camera's view) moves sideways by xBend·d² + xBias·d and down by
// yBend·d² + yBias·d.
struct BendSettings {
    bool enabled = true;
    float xBend = 0.0f;
    float yBend = 0.0f;
    float xBias = 0.0f;
    float yBias = 0.0f;
    float startDistance = 0.0f;

    // Offset of a point `depth` units in front of the camera (none when off).
    glm::vec3 Offset(float depth) const;
};

class RenderSettings {
public:
    RenderSettings() = delete;

    static glm::vec4 ambientLight;
    static FogSettings fog;
    static HeightFogSettings heightFog;
    static BendSettings bend;
    // Shader "sky": colours "_TopColor", "_HorizonColor", "_BottomColor", float
    // "_Exponent" (how fast the horizon colour gives way), and an optional sun
    // glow "_SunColor" (alpha is its strength) at "_SunHeight" degrees up,
    // turned round the sky by "_Rotation" degrees. No sky: the camera's
    // background colour.
    static MaterialPtr skybox;

    // Back to the defaults above (a new scene, tests).
    static void Reset();
    // Offset that the bend gives a point `depth` units in front of the camera.
    static glm::vec3 BendOffset(float depth);
};

}  // namespace rw
