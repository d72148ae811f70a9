/*
 * Holds the GLSL text for the mesh, sky, particle and UI programs. Each vertex stage hands its
 * results on through v_ variables, so a name, type or flat qualifier changed in one half must
 * change in the other. Meshes read geometry from attributes; the rest build corners from
 * gl_VertexID. A mesh instance's a_lights holds up to four indices into the 16-entry lamp arrays
 * and stops at the first negative one, so used entries must come first and each lamp's range must
 * be above zero. Pattern layers are kind minus one, and 1.9922 is 255/128, undoing the halved
 * storage: a stored 128 multiplies by 1.
 */
#include "desktop/render/shader_sources.h"

namespace tiptoe {

// GLSL ES has no implicit int-to-float conversion: every float literal below has a decimal point.

const ShaderBodies kMeshShader{"mesh", R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_colour;
layout(location = 7) in vec4 a_emissive;
layout(location = 8) in vec4 a_material;
layout(location = 9) in vec4 a_lights;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraPosition;
uniform vec3 u_ambient;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColour;
uniform vec4 u_fog;
uniform vec4 u_pointPositionRange[16];
uniform vec3 u_pointColour[16];
out vec3 v_world;
out vec3 v_normal;
out vec3 v_local;
out vec3 v_baseLight;
out float v_clear;
out vec4 v_colour;
out vec3 v_emissive;
flat out vec3 v_material;
// The mesh's lamps, one per component: the offset to each over its reach (a straight line in
// world space, so interpolating it across a triangle is exact) and each one's colour.
out vec4 v_toLampX;
out vec4 v_toLampY;
out vec4 v_toLampZ;
flat out vec4 v_lampR;
flat out vec4 v_lampG;
flat out vec4 v_lampB;
void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  // The inverse transpose of rotation times scale: each local axis divided by its squared scale.
  vec3 squared = vec3(dot(a_model0.xyz, a_model0.xyz), dot(a_model1.xyz, a_model1.xyz), dot(a_model2.xyz, a_model2.xyz));
  v_normal = mat3(model) * (a_normal / max(squared, vec3(1e-8)));
  v_world = world.xyz;
  v_local = a_position;
  // The ambient (a little more from above than below, so unlit boxes keep their shape), the moon
  // and the fog change little across a face: worked out per vertex, they cost the pixels nothing.
  vec3 n = normalize(v_normal);
  v_baseLight = u_ambient * (0.75 + 0.25 * n.y) + u_lightColour * max(dot(n, -u_lightDirection), 0.0);
  v_clear = exp(-u_fog.a * length(world.xyz - u_cameraPosition));
  v_colour = a_colour;
  v_emissive = a_emissive.rgb;
  // A place without a lamp sits beyond its reach with no colour: it adds nothing, and the pixels
  // need no loop, no break and no look-up into the lamp arrays.
  vec4 x = vec4(2.0);
  vec4 y = vec4(0.0);
  vec4 z = vec4(0.0);
  vec4 r = vec4(0.0);
  vec4 g = vec4(0.0);
  vec4 b = vec4(0.0);
  float lamps = 0.0;
  for (int k = 0; k < 4; ++k) {
    if (a_lights[k] < 0.0) break;
    int i = int(a_lights[k] + 0.5);
    vec3 d = (u_pointPositionRange[i].xyz - world.xyz) / u_pointPositionRange[i].w;
    x[k] = d.x;
    y[k] = d.y;
    z[k] = d.z;
    r[k] = u_pointColour[i].r;
    g[k] = u_pointColour[i].g;
    b[k] = u_pointColour[i].b;
    lamps += 1.0;
  }
  v_toLampX = x;
  v_toLampY = y;
  v_toLampZ = z;
  v_lampR = r;
  v_lampG = g;
  v_lampB = b;
  v_material = vec3(a_material.xy, lamps);
  gl_Position = u_viewProjection * world;
}
)",
                              R"(
in vec3 v_world;
in vec3 v_normal;
in vec3 v_local;
in vec3 v_baseLight;
in float v_clear;
in vec4 v_colour;
in vec3 v_emissive;
flat in vec3 v_material;
in vec4 v_toLampX;
in vec4 v_toLampY;
in vec4 v_toLampZ;
flat in vec4 v_lampR;
flat in vec4 v_lampG;
flat in vec4 v_lampB;
uniform vec4 u_fog;
layout(location = 0) out vec4 o_colour;

uniform mediump sampler2DArray u_patterns;
uniform vec2 u_patternPeriod[6];
// The pattern's multiplier at a point of a face: planar coordinates on the face's dominant axis,
// in world units, so neighbouring boxes carry on the same pattern.
vec3 Pattern(int kind, float size, vec3 n, vec3 base) {
  if (kind < 1 || kind > 6) return base;
  vec3 a = abs(n);
  vec2 p = a.y >= a.x && a.y >= a.z ? v_world.xz : (a.x >= a.z ? v_world.zy : v_world.xy);
  vec2 uv = p / (size * u_patternPeriod[kind - 1]);
  return base * texture(u_patterns, vec3(uv, float(kind - 1))).rgb * 1.9922;
}
void main() {
  int kind = int(v_material.x + 0.5);
  float alpha = v_colour.a;
  vec3 n = normalize(v_normal);
  if (kind == 7) {
    // A soft shadow under furniture: the plane's middle darkest, nothing at its rim.
    vec2 q = abs(v_local.xz) / 5.0;
    float inside = (1.0 - smoothstep(0.35, 1.0, q.x)) * (1.0 - smoothstep(0.35, 1.0, q.y));
    o_colour = vec4(v_colour.rgb, alpha * inside);
    return;
  }
  vec3 base = Pattern(kind, v_material.y, n, v_colour.rgb);
  vec3 light = v_baseLight;
  if (v_material.z > 0.5) {
    // All four lamps at once: t² is the squared distance over the reach, the falloff (1 − t²)².
    vec4 t2 = v_toLampX * v_toLampX + v_toLampY * v_toLampY + v_toLampZ * v_toLampZ;
    vec4 facing = max(n.x * v_toLampX + n.y * v_toLampY + n.z * v_toLampZ, 0.0) * inversesqrt(max(t2, 1e-8));
    vec4 falloff = 1.0 - min(t2, 1.0);
    vec4 w = falloff * falloff * facing;
    light += vec3(dot(w, v_lampR), dot(w, v_lampG), dot(w, v_lampB));
  }
  vec3 colour = base * light + v_emissive;
  o_colour = vec4(mix(u_fog.rgb, colour, v_clear), alpha);
}
)"};

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole
// screen without a diagonal seam. Depth equals w, so the sky sits on the far plane and a plain
// less-than test against a cleared depth of 1 would reject it. The inverse matrix must leave out
// the camera's translation, or far.xyz / far.w would not be a pure direction. Ground colour is
// full once up reaches -0.25. About one star cell in 125 passes the 0.992 threshold, and (h -
// 0.992) * 110 then gives a brightness from 0 to 0.88. The moon's direction must have unit length,
// since its disc compares cosines: about 2 degrees in radius with a soft edge.
const ShaderBodies kSkyShader{"sky", R"(
out vec2 v_ndc;
void main() {
  vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  v_ndc = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)",
                             R"(
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform float u_rotation;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_moonDirection;
uniform float u_moon;
uniform float u_stars;
layout(location = 0) out vec4 o_colour;
float Hash(vec3 p) {
  p = fract(p * vec3(0.1031, 0.1030, 0.0973));
  p += dot(p, p.yxz + 33.33);
  return fract((p.x + p.y) * p.z);
}
void main() {
  vec4 far = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  float up = dir.y;
  vec3 colour = up >= 0.0 ? mix(u_horizon, u_zenith, pow(up, 0.6)) : mix(u_horizon, u_ground, min(1.0, -up * 4.0));
  // Stars turn with the sky's rotation; the moon stays where the directional light comes from.
  float c = cos(u_rotation);
  float s = sin(u_rotation);
  vec3 turned = vec3(c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z);
  vec3 cellPosition = turned * 90.0;
  float h = Hash(floor(cellPosition));
  float star = step(0.992, h) * smoothstep(0.3, 0.0, length(fract(cellPosition) - 0.5)) * smoothstep(0.0, 0.2, up);
  colour += u_stars * star * (h - 0.992) * 110.0 * vec3(0.85, 0.88, 1.0);
  float moonAngle = dot(dir, u_moonDirection);
  colour += u_moon * smoothstep(0.9990, 0.9994, moonAngle) * vec3(0.9, 0.9, 0.8);
  colour += u_moon * pow(max(moonAngle, 0.0), 64.0) * 0.08 * vec3(0.6, 0.7, 1.0);
  o_colour = vec4(colour, 1.0);
}
)"};

// Vertices 0 to 3 become the corners (-1,-1), (1,-1), (-1,1) and (1,1), the order a triangle strip
// needs. The fourth component of a_positionSize is the full width, hence the 0.5, and this holds
// only while the camera's right and up vectors have unit length. Both glows reach zero beyond r =
// 1, so the square's corners, at r = 1.41, stay invisible. At r = 0.5 kind 0 gives 0.35 and the
// others 0.47; the exponential is still 0.05 at the rim, where step cuts it off. The glow goes
// into alpha alone, so the blend must multiply colour by source alpha.
const ShaderBodies kParticleShader{"particle", R"(
layout(location = 0) in vec4 a_positionSize;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec4 a_kind;
uniform mat4 u_viewProjection;
uniform vec3 u_cameraRight;
uniform vec3 u_cameraUp;
out vec2 v_corner;
flat out vec4 v_colour;
flat out float v_kind;
void main() {
  vec2 corner = vec2(float(gl_VertexID % 2), float(gl_VertexID / 2)) * 2.0 - 1.0;
  vec3 world = a_positionSize.xyz + (u_cameraRight * corner.x + u_cameraUp * corner.y) * (0.5 * a_positionSize.w);
  v_corner = corner;
  v_colour = a_colour;
  v_kind = a_kind.x;
  gl_Position = u_viewProjection * vec4(world, 1.0);
}
)",
                                  R"(
in vec2 v_corner;
flat in vec4 v_colour;
flat in float v_kind;
layout(location = 0) out vec4 o_colour;
void main() {
  float r = length(v_corner);
  // Flashes have a hard bright core; flames are soft all through.
  float glow = v_kind < 0.5 ? pow(max(1.0 - r, 0.0), 1.5) : exp(-3.0 * r * r) * step(r, 1.0);
  o_colour = vec4(v_colour.rgb, v_colour.a * glow);
}
)"};

// Rectangles are x, y, width and height in pixels with y upwards, as pixel 0 maps to -1. Distances
// are in pixels too, so Coverage blends over one pixel: d = 0 gives 0.5. Outlines lie wholly
// inside the shape: a stroke of 4 covers distances -4 to 0. The code tests run in ascending order,
// each relying on those before it, except glyphs, taken early. A program built with UI_SHAPE
// ignores v_shape.x, so quads must be sorted to match; UI_FILL 1 draws radial fills whole. A
// radial fill with origin 0 and amount 0.25 covers the quarter from bottom to left.
const ShaderBodies kUiShader{"ui", R"(
layout(location = 0) in vec4 a_rect;
layout(location = 1) in vec4 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_fill;
uniform vec2 u_screen;
out vec2 v_local;
out vec2 v_uv;
flat out vec4 v_colour;
flat out vec4 v_shape;
flat out vec4 v_fill;
flat out vec2 v_size;
void main() {
  vec2 corner = vec2(float(gl_VertexID % 2), float(gl_VertexID / 2));
  vec2 pixel = a_rect.xy + corner * a_rect.zw;
  v_local = corner;
  v_uv = mix(a_uv.xy, a_uv.zw, corner);
  v_colour = a_colour;
  v_shape = a_shape;
  v_fill = a_fill;
  v_size = a_rect.zw;
  gl_Position = vec4(pixel / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)",
                            R"(
in vec2 v_local;
in vec2 v_uv;
flat in vec4 v_colour;
flat in vec4 v_shape;
flat in vec4 v_fill;
flat in vec2 v_size;
uniform sampler2D u_atlas;
layout(location = 0) out vec4 o_colour;

const float kTau = 6.2831853;

// Signed distances in pixels, negative inside.
float Box(vec2 p, vec2 halfSize, float radius) {
  vec2 q = abs(p) - halfSize + radius;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float Ellipse(vec2 p, vec2 halfSize) {
  return (length(p / halfSize) - 1.0) * min(halfSize.x, halfSize.y);
}
float Segment(vec2 p, vec2 a, vec2 b) {
  vec2 pa = p - a;
  vec2 ba = b - a;
  return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}
// An equilateral triangle pointing up with inscribed radius r/2.
float Triangle(vec2 p, float r) {
  const float k = 1.7320508;
  p.x = abs(p.x) - r;
  p.y = p.y + r / k;
  if (p.x + k * p.y > 0.0) p = vec2(p.x - k * p.y, -k * p.x - p.y) / 2.0;
  p.x -= clamp(p.x, -2.0 * r, 0.0);
  return -length(p) * sign(p.y);
}
float Star(vec2 p, float r, float inner) {
  const vec2 k1 = vec2(0.809016994, -0.587785252);
  const vec2 k2 = vec2(-0.809016994, -0.587785252);
  p.x = abs(p.x);
  p -= 2.0 * max(dot(k1, p), 0.0) * k1;
  p -= 2.0 * max(dot(k2, p), 0.0) * k2;
  p.x = abs(p.x);
  p.y -= r;
  vec2 ba = inner * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
  float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
  return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Coverage(float d) { return clamp(0.5 - d, 0.0, 1.0); }

// Software rasterisers run every branch of a shader for every pixel, so the pass builds one
// program per shape and fill kind with UI_SHAPE and UI_FILL defined, and the compiler drops the
// rest. Without them this is the one program that draws every quad.
#ifndef UI_FILL
#define UI_FILL 2
#endif

float ShapeAlpha(vec2 p, vec2 halfSize) {
#ifdef UI_SHAPE
  float code = float(UI_SHAPE);
#else
  float code = v_shape.x;
#endif
  float side = min(halfSize.x, halfSize.y);
  float radius = min(v_shape.y, side);
  float stroke = max(v_shape.z, 1.0);
  if (code < 0.5) return 1.0;
  // Glyphs are most of the quads: they skip the shapes' tests.
  if (code > 13.5) return texture(u_atlas, v_uv).r;
  if (code < 1.5) return Coverage(Box(p, halfSize, radius));
  if (code < 2.5) return Coverage(Ellipse(p, halfSize));
  if (code < 3.5) return Coverage(abs(Ellipse(p, halfSize) + stroke * 0.5) - stroke * 0.5);
  if (code < 4.5) return Coverage(abs(Box(p, halfSize, radius) + stroke * 0.5) - stroke * 0.5);
  if (code < 5.5) {
    float r = side * 0.6;
    return Coverage(min(Segment(p, vec2(-r), vec2(r)), Segment(p, vec2(-r, r), vec2(r, -r))) - stroke * 0.5);
  }
  if (code < 6.5) {
    vec2 a = vec2(-0.6, 0.0) * side;
    vec2 b = vec2(-0.15, -0.45) * side;
    vec2 c = vec2(0.65, 0.5) * side;
    return Coverage(min(Segment(p, a, b), Segment(p, b, c)) - stroke * 0.5);
  }
  if (code < 7.5) {
    // Points right, turned anticlockwise by quarter turns: turn the point the other way.
    for (int i = 0; i < 4; ++i) {
      if (float(i) + 0.5 > v_shape.w) break;
      p = vec2(p.y, -p.x);
    }
    return Coverage(Triangle(vec2(-p.y, p.x), side * 0.8));
  }
  if (code < 8.5) return Coverage(Star(p, side * 0.95, 0.45));
  if (code < 9.5) {
    float core = Ellipse(p, halfSize * 0.55);
    return max(Coverage(core), 0.6 * exp(-max(core, 0.0) / (side * 0.15)));
  }
  if (code < 10.5) return smoothstep(0.35, 1.0, length(v_local * 2.0 - 1.0) / 1.2);
  if (code < 11.5) {
    vec2 bar = vec2(side * 0.14, side * 0.7);
    return Coverage(min(Box(p - vec2(side * 0.3, 0.0), bar, 1.0), Box(p + vec2(side * 0.3, 0.0), bar, 1.0)));
  }
  if (code < 12.5) {
    vec2 bar = vec2(side * 0.75, stroke * 0.5);
    float d = min(Box(p, bar, 1.0), min(Box(p - vec2(0.0, side * 0.5), bar, 1.0), Box(p + vec2(0.0, side * 0.5), bar, 1.0)));
    return Coverage(d);
  }
  if (code < 13.5) {
    float angle = atan(p.y, p.x);
    float rim = side * (0.78 + 0.2 * smoothstep(-0.2, 0.2, cos(angle * 8.0)));
    return Coverage(max(length(p) - rim, side * 0.32 - length(p)));
  }
  return 1.0;
}

// 0…1 of the pixel inside the filled part. UI_FILL: 0 no fill, 1 up to straight fills, 2 all.
float FillAlpha(vec2 p) {
#if UI_FILL == 0
  return 1.0;
#endif
  float method = v_fill.x;
  float amount = v_fill.y;
  float origin = v_fill.z;
  if (method < 0.5 || amount >= 1.0) return 1.0;
  if (method < 1.5) {
    float x = origin < 0.5 ? v_local.x : 1.0 - v_local.x;
    return clamp((amount - x) * v_size.x + 0.5, 0.0, 1.0);
  }
  if (method < 2.5) {
    float y = origin < 0.5 ? v_local.y : 1.0 - v_local.y;
    return clamp((amount - y) * v_size.y + 0.5, 0.0, 1.0);
  }
#if UI_FILL == 1
  return 1.0;
#endif
  // Clockwise from the bottom (0), right (1), top (2) or left (3).
  float start = (origin - 1.0) * kTau * 0.25;
  float turned = mod(start - atan(p.y, p.x), kTau);
  return turned <= amount * kTau ? 1.0 : 0.0;
}

void main() {
  vec2 halfSize = max(v_size * 0.5, vec2(0.5));
  vec2 p = (v_local - 0.5) * v_size;
  float alpha = ShapeAlpha(p, halfSize) * FillAlpha(p);
  o_colour = vec4(v_colour.rgb, v_colour.a * alpha);
}
)"};

}  // namespace tiptoe
