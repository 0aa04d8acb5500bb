#pragma once
// GLSL sources of the renderer's programs (OpenGL 3.3 core).
namespace rw::shaders {

// Lit and unlit shapes: vertex colours, one directional light, fog, height fog, bend;
// the textured pair also multiplies by a picture.
extern const char* const kShapeVertex;
extern const char* const kShapeFragment;
extern const char* const kTexturedShapeVertex;
extern const char* const kTexturedShapeFragment;
// The gradient sky behind everything.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Soft round sprites: particles and blob shadows.
extern const char* const kDiscVertex;
extern const char* const kDiscFragment;
// Interface triangles in screen pixels.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace rw::shaders
