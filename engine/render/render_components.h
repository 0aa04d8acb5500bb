#pragma once
// Makes the renderer's components known to content files.
namespace rw {

// Camera, Light, MeshFilter, MeshRenderer, BlobShadow, ParticleSystem,
// RenderEnvironment, StaticBatch, CurvedWorld.
void RegisterRenderComponents();

}  // namespace rw
