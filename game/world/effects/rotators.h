#pragma once
// Things that turn for the look only: the sky's sun glow round the sky, a
// decoration spinning about its own z axis, and an effect tilted by the
// screen's shape.
#include <string>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace rw {

// Turns the sky material's "_Rotation" with the game clock; skipped at the
// lowest effect level.
class RotateSkyBox final : public Component {
    RW_COMPONENT(RotateSkyBox)

public:
    std::string myMatSky;  // shared sky material
    float speed = 1.0f;    // degrees per second

    void Awake() override;
    void Update() override;
    void Reflect(Reflector& r) override;

private:
    MaterialPtr sky_;
};

// Spins its object about its own z axis, every physics step.
class RotateQuads final : public Component {
    RW_COMPONENT(RotateQuads)

public:
    float speedRotate = 100.0f;  // degrees per second

    void FixedUpdate() override;
    void Reflect(Reflector& r) override { r.Field("speedRotate", speedRotate); }
};

// Turns its object about the vertical axis by the screen's width to height:
// -120 degrees at 480 x 800, towards -135 on narrower screens and -110 on
// wider ones.
class RotateParticleSpeed final : public Component {
    RW_COMPONENT(RotateParticleSpeed)

public:
    float numChange = 15.0f;

    // The angle for a screen of that width to height.
    float AngleFor(float ratio) const;

    void Update() override;
    void Reflect(Reflector& r) override { r.Field("numChange", numChange); }
};

}  // namespace rw
