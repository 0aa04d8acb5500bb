/*
 * Registers the renderer's component types with ComponentRegistry, one Register call per type.
 * Each type's own header is included because the template needs the complete class. A new render
 * component that content should be able to name needs a line here as well.
 */
#include "engine/render/render_components.h"

#include "engine/core/component_registry.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/curved_world.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_environment.h"
#include "engine/render/static_batch.h"

namespace rw {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<MeshFilter>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<BlobShadow>();
    ComponentRegistry::Register<ParticleSystem>();
    ComponentRegistry::Register<RenderEnvironment>();
    ComponentRegistry::Register<StaticBatch>();
    ComponentRegistry::Register<CurvedWorld>();
}

}  // namespace rw
