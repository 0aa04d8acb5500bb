#include "engine/render/shaders.h"

namespace rw::shaders {

#define RW_GLSL_HEADER "#version 330 core\n"

// The curved world: points beyond the bend start move sideways and down with
// the square of their depth in front of the camera.
#define RW_GLSL_BEND                                                   \
    "uniform vec3 uCamPos;\n"                                          \
    "uniform vec3 uCamFwd;\n"                                          \
    "uniform vec4 uBend;\n" /* xBend, yBend, xBias, yBias */           \
    "uniform float uBendStart;\n"                                      \
    "vec3 Bend(vec3 w) {\n"                                            \
    "    float d = max(dot(w - uCamPos, uCamFwd) - uBendStart, 0.0);\n" \
    "    w.x += uBend.x * d * d + uBend.z * d;\n"                      \
    "    w.y -= uBend.y * d * d + uBend.w * d;\n"                      \
    "    return w;\n"                                                  \
    "}\n"

// Distance fog, then height fog. The corners hand on the offset from the
// eye, which varies linearly over a face: its length is taken per pixel (so
// large faces get the right fog in their middle too), and its height gives
// the height fog. Each fog's share is a line in the distance or the height
// above the eye (scale and offset, zero when off), clamped per pixel; the
// lines are worked out once per camera, not per pixel. Needs RW_GLSL_BEND's uCamPos.
#define RW_GLSL_FOG_VERTEX              \
    "out vec3 vFromEye;\n"              \
    "void PassFog(vec3 world) {\n"      \
    "    vFromEye = world - uCamPos;\n" \
    "}\n"

#define RW_GLSL_FOG                                                                   \
    "in vec3 vFromEye;\n"                                                            \
    "uniform vec3 uFogColor;\n"                                                      \
    "uniform vec2 uFogLine;\n" /* share = distance * x + y */                        \
    "uniform vec3 uHFogColor;\n"                                                     \
    "uniform vec2 uHFogLine;\n" /* share = height above the eye * x + y */           \
    "uniform float uHFogStrength;\n"                                                 \
    "vec3 Fog(vec3 c) {\n"                                                           \
    "    c = mix(c, uFogColor, clamp(length(vFromEye) * uFogLine.x + uFogLine.y, 0.0, 1.0));\n" \
    "    float h = clamp(vFromEye.y * uHFogLine.x + uHFogLine.y, 0.0, 1.0);\n"        \
    "    return mix(c, uHFogColor, uHFogStrength * h);\n"                            \
    "}\n"

// Shapes with a picture (TEXTURED defined) and without. The plain program
// neither passes texture coordinates nor samples: a software renderer runs
// both sides of a branch, so a switch on a uniform would still sample every pixel.
#define RW_GLSL_SHAPE_VERTEX                                                     \
    "layout(location = 0) in vec3 aPos;\n"                                       \
    "layout(location = 1) in vec3 aNormal;\n"                                    \
    "layout(location = 2) in vec4 aColor;\n"                                     \
    "layout(location = 3) in vec2 aUv;\n"                                        \
    "uniform mat4 uModel;\n"                                                     \
    "uniform mat3 uNormalMat;\n"                                                 \
    "uniform mat4 uViewProj;\n"                                                  \
    "uniform vec4 uColor;\n"                                                     \
    "uniform vec3 uLightDir;\n"                                                  \
    "uniform vec3 uLightColor;\n"                                                \
    "uniform vec3 uAmbient;\n"                                                   \
    "uniform float uLit;\n"                                                      \
    RW_GLSL_BEND                                                                 \
    RW_GLSL_FOG_VERTEX                                                           \
    "out vec4 vColor;\n"                                                         \
    "#ifdef TEXTURED\n"                                                          \
    "out vec2 vUv;\n"                                                            \
    "#endif\n"                                                                   \
    "void main() {\n"                                                            \
    "    vec3 w = (uModel * vec4(aPos, 1.0)).xyz;\n"                             \
    "    PassFog(w);\n"                                                          \
    /* Faces are flat (every corner carries the face normal), so the light is    \
       the same over a face: lit here, once per corner, not per pixel. */        \
    "    float diffuse = max(dot(normalize(uNormalMat * aNormal), uLightDir), 0.0);\n" \
    "    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);\n" \
    "    vec4 c = aColor * uColor;\n"                                            \
    "    vColor = vec4(c.rgb * light, c.a);\n"                                   \
    "#ifdef TEXTURED\n"                                                          \
    "    vUv = aUv;\n"                                                           \
    "#endif\n"                                                                   \
    "    gl_Position = uViewProj * vec4(Bend(w), 1.0);\n"                        \
    "}\n"

#define RW_GLSL_SHAPE_FRAGMENT                                 \
    "in vec4 vColor;\n"                                        \
    "#ifdef TEXTURED\n"                                        \
    "in vec2 vUv;\n"                                           \
    "uniform sampler2D uTex;\n"                                \
    "#endif\n"                                                 \
    RW_GLSL_FOG                                                \
    "out vec4 oColor;\n"                                       \
    "void main() {\n"                                          \
    "    vec4 c = vColor;\n"                                   \
    "#ifdef TEXTURED\n"                                        \
    "    c *= texture(uTex, vUv);\n"                           \
    "#endif\n"                                                 \
    "    oColor = vec4(Fog(c.rgb), c.a);\n"                    \
    "}\n"

#define RW_GLSL_TEXTURED "#define TEXTURED\n"

const char* const kShapeVertex = RW_GLSL_HEADER RW_GLSL_SHAPE_VERTEX;
const char* const kShapeFragment = RW_GLSL_HEADER RW_GLSL_SHAPE_FRAGMENT;
const char* const kTexturedShapeVertex = RW_GLSL_HEADER RW_GLSL_TEXTURED RW_GLSL_SHAPE_VERTEX;
const char* const kTexturedShapeFragment = RW_GLSL_HEADER RW_GLSL_TEXTURED RW_GLSL_SHAPE_FRAGMENT;

const char* const kSkyVertex = RW_GLSL_HEADER
    "uniform mat4 uInvViewProj;\n"
    "uniform vec3 uCamPos;\n"
    "out vec3 vRay;\n"
    "void main() {\n"
    "    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;\n"
    /* The view ray through this corner, times the far point's w (the same
       positive value all over the far plane): it varies linearly over the
       screen, so it interpolates exactly and each pixel only normalises it. */
    "    vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);\n"
    "    vRay = far.xyz - uCamPos * far.w;\n"
    "    gl_Position = vec4(p, 1.0, 1.0);\n"
    "}\n";

const char* const kSkyFragment = RW_GLSL_HEADER
    "in vec3 vRay;\n"
    "uniform vec3 uTop;\n"
    "uniform vec3 uHorizon;\n"
    "uniform vec3 uBottom;\n"
    "uniform float uExponent;\n"
    "uniform vec3 uSunDir;\n"
    "uniform vec4 uSunColor;\n" /* alpha: strength, 0 for no sun */
    "out vec4 oColor;\n"
    "void main() {\n"
    "    vec3 dir = normalize(vRay);\n"
    "    float t = pow(abs(dir.y), uExponent);\n"
    "    vec3 c = mix(uHorizon, dir.y >= 0.0 ? uTop : uBottom, t);\n"
    /* The glow's 64th power by six squarings, far cheaper than pow(). */
    "    float glow = max(dot(dir, uSunDir), 0.0);\n"
    "    glow *= glow; glow *= glow; glow *= glow; glow *= glow; glow *= glow; glow *= glow;\n"
    "    oColor = vec4(mix(c, uSunColor.rgb, uSunColor.a * glow), 1.0);\n"
    "}\n";

const char* const kDiscVertex = RW_GLSL_HEADER
    "layout(location = 0) in vec3 aPos;\n"
    "layout(location = 1) in vec2 aCorner;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in float aHardness;\n"
    "uniform mat4 uViewProj;\n"
    RW_GLSL_BEND
    RW_GLSL_FOG_VERTEX
    "out vec2 vCorner;\n"
    "out vec4 vColor;\n"
    "out float vHardness;\n"
    "void main() {\n"
    "    vCorner = aCorner;\n"
    "    vHardness = aHardness;\n"
    "    vColor = aColor;\n"
    "    PassFog(aPos);\n"
    "    gl_Position = uViewProj * vec4(Bend(aPos), 1.0);\n"
    "}\n";

const char* const kDiscFragment = RW_GLSL_HEADER
    "in vec2 vCorner;\n"
    "in vec4 vColor;\n"
    "in float vHardness;\n"
    "uniform float uFogged;\n"
    RW_GLSL_FOG
    "out vec4 oColor;\n"
    "void main() {\n"
    "    float r = length(vCorner);\n"
    "    float a = vColor.a * (1.0 - smoothstep(min(vHardness, 0.99), 1.0, r));\n"
    "    if (a <= 0.002) discard;\n"
    "    vec3 c = uFogged > 0.5 ? Fog(vColor.rgb) : vColor.rgb;\n"
    "    oColor = vec4(c, a);\n"
    "}\n";

const char* const kUiVertex = RW_GLSL_HEADER
    "layout(location = 0) in vec2 aPos;\n"
    "layout(location = 1) in vec2 aUv;\n"
    "layout(location = 2) in vec4 aColor;\n"
    "layout(location = 3) in uint aSampling;\n" /* a UiSampling value */
    "uniform vec2 uScreen;\n"
    "out vec2 vUv;\n"
    "out vec4 vColor;\n"
    "flat out uint vSampling;\n"
    "void main() {\n"
    "    vUv = aUv;\n"
    "    vColor = aColor;\n"
    "    vSampling = aSampling;\n"
    "    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);\n"
    "}\n";

const char* const kUiFragment = RW_GLSL_HEADER
    "in vec2 vUv;\n"
    "in vec4 vColor;\n"
    "flat in uint vSampling;\n" /* 0 colour, 1 picture (RGBA), 2 coverage (R8) */
    "uniform sampler2D uPicture;\n"
    "uniform sampler2D uCoverage;\n"
    "out vec4 oColor;\n"
    "void main() {\n"
    "    vec4 c = vColor;\n"
    "    if (vSampling == 1u) c *= texture(uPicture, vUv);\n"
    "    else if (vSampling == 2u) c.a *= texture(uCoverage, vUv).r;\n"
    "    oColor = c;\n"
    "}\n";

}  // namespace rw::shaders
