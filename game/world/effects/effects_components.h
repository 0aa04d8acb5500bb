#pragma once
// Makes the world's look components known to content files.
namespace rw {

// CurvedController, ChangeHeightFog, ShadowFixed, ChangeLightFence,
// RotateSkyBox, RotateQuads, RotateParticleSpeed, DestroyParticle,
// AutoDisableMe, DisableMe, ColorBGWinLose.
void RegisterEffectsComponents();

}  // namespace rw
