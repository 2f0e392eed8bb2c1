// The built-in shaders. Surface fragment stages get the common header below (inputs, lights,
// fog) prepended by the renderer, after the version line and the LIGHT_COUNT of the program;
// screen fragment stages get the screen header.
#include "engine/render/Material.h"
#include "engine/render/ShaderSources.h"

namespace eng {

// The normal is not normalised here, because interpolation between vertices shortens it again;
// surfaceNormal() does it per fragment. It has its own matrix, since uModel would tilt normals
// under uneven scale.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorldPos = w.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV;
    gl_Position = uViewProj * w;
}
)";

// The arrays hold 8 lights, so LIGHT_COUNT must not exceed 8. With range 10 and distance 5, r is
// 0.5 and the light keeps (1 - 0.25) squared, about 0.56; at the range it reaches zero smoothly. A
// spot edge of 0.5 fades in up to mix(0.5, 1, 0.2) = 0.6. An edge of -2 gives an upper limit of
// -1.4, below any cosine, so the factor is 1. Linear fog from 0 to 300 leaves 75% of the colour at
// 75 metres.
const char* const kSurfaceHeader = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
out vec4 fragColor;
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec3 _EmissionColor;
uniform float _Time;
uniform vec3 uAmbient;
uniform int uLightCount;      // LIGHT_COUNT: each program is compiled for one count of lights
uniform vec4 uLightPos[8];    // xyz position (w 1), or for a directional light the way to it (w 0)
uniform vec4 uLightColor[8];  // rgb colour times intensity; w range (beyond any distance: directional)
uniform vec4 uLightDir[8];    // xyz spot direction; w cosine of the half angle (-2: not a spot)
uniform int uFogMode;         // 0 off, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 uFogColor;
uniform vec3 uFogParams;      // start, end, density
uniform vec3 uCameraPos;

// One formula for every kind of light, in a loop of known length: the software renderer runs
// both sides of a branch and cannot unroll a loop it does not know the end of. A directional
// light comes out unattenuated and every light that is not a spot outside any cone.
vec3 lighting(vec3 n) {
    vec3 sum = uAmbient;
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec4 p = uLightPos[i];
        vec3 d = p.xyz - vWorldPos * p.w;
        float dist = length(d);
        vec3 l = d / max(dist, 1e-5);
        float r = clamp(dist / max(uLightColor[i].w, 1e-5), 0.0, 1.0);
        float att = (1.0 - r * r) * (1.0 - r * r);
        float edge = uLightDir[i].w;
        att *= smoothstep(edge, mix(edge, 1.0, 0.2), dot(-l, uLightDir[i].xyz));
        sum += uLightColor[i].rgb * att * max(dot(n, l), 0.0);
    }
    return sum;
}

vec3 applyFog(vec3 c) {
    if (uFogMode == 0) return c;
    float d = length(vWorldPos - uCameraPos);
    float f;
    if (uFogMode == 1) f = clamp((uFogParams.y - d) / max(uFogParams.y - uFogParams.x, 1e-5), 0.0, 1.0);
    else if (uFogMode == 2) f = exp(-uFogParams.z * d);
    else f = exp(-(uFogParams.z * d) * (uFogParams.z * d));
    return mix(uFogColor, c, f);
}

vec4 baseColor() { return _Color * texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw); }
vec3 surfaceNormal() {
    vec3 n = normalize(vNormal);
    return gl_FrontFacing ? n : -n;
}
)";

// Needs no vertex attributes, just a draw of three vertices. Ids 0, 1 and 2 give p = (0,0), (2,0)
// and (0,2), which land at (-1,-1), (3,-1) and (-1,3). The part inside the viewport therefore has
// vUV from 0 to 1, and there is no diagonal seam as with two triangles.
const char* const kScreenVertex = R"(#version 330 core
out vec2 vUV;
void main() {
    // One triangle that covers the viewport.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Unlike the surface header this one carries the version line itself. GLSL wants that line first,
// so nothing but white space or comments may be put before it.
const char* const kScreenHeader = R"(#version 330 core
in vec2 vUV;
out vec4 fragColor;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Time;
)";

namespace {
// Emission is added after the lighting, so it shows in the dark, but before the fog, so distance
// still hides it. Alpha is fixed at 1 whatever _Color and the texture hold.
const char* const kStandard = R"(
void main() {
    vec4 b = baseColor();
    fragColor = vec4(applyFog(b.rgb * lighting(surfaceNormal()) + _EmissionColor), 1.0);
}
)";

const char* const kUnlit = R"(
void main() {
    vec4 b = baseColor();
    fragColor = vec4(applyFog(b.rgb + _EmissionColor), 1.0);
}
)";

// Fog changes the colour and leaves alpha alone, so a distant pane takes on the fog colour but
// stays as transparent as it was.
const char* const kTransparent = R"(
void main() {
    vec4 b = baseColor();
    fragColor = vec4(applyFog(b.rgb * lighting(surfaceNormal()) + _EmissionColor), b.a);
}
)";

const char* const kUnlitTransparent = R"(
void main() {
    vec4 b = baseColor();
    fragColor = vec4(applyFog(b.rgb + _EmissionColor), b.a);
}
)";

const char* const kBlit = R"(
void main() { fragColor = texture(_MainTex, vUV); }
)";

// The order of steps matters: exposure scales first, contrast then spreads values around 0.5, and
// saturation and tint work on that result. A contrast of 1.2 turns 0.7 into 0.74. Values may leave
// 0 to 1 on the way, and only the last line clamps them. Exposure 0, contrast 1, saturation 1,
// white tint, vignette 0 and aberration 0 leave a picture within 0 to 1 unchanged.
const char* const kPostVolume = R"(
uniform float _Saturation;
uniform float _Contrast;
uniform float _Exposure;
uniform vec4 _Tint;
uniform float _Vignette;
uniform float _Aberration;
// Drawn at the size of its source: each pixel reads its own texel, unfiltered (every pass over the
// screen is dear in a software renderer); the fringes read between texels.
void main() {
    vec2 c = vUV - 0.5;
    vec4 src = texelFetch(_MainTex, ivec2(gl_FragCoord.xy), 0);
    vec3 col = src.rgb;
    if (_Aberration > 0.0) {
        vec2 shift = c * _Aberration * 0.02;
        col = vec3(texture(_MainTex, vUV + shift).r, src.g, texture(_MainTex, vUV - shift).b);
    }
    col *= exp2(_Exposure);
    col = (col - 0.5) * _Contrast + 0.5;
    float grey = dot(col, vec3(0.299, 0.587, 0.114));
    col = mix(vec3(grey), col, _Saturation) * _Tint.rgb;
    col *= 1.0 - _Vignette * smoothstep(0.2, 0.75, length(c));
    fragColor = vec4(clamp(col, 0.0, 1.0), src.a);
}
)";
}  // namespace

void RegisterBuiltInShaders() {
    // A flag, not a function-local static: Register calls back here.
    static bool done = false;
    if (done) return;
    // Set before the first Register, so that the call coming back from it returns at once instead
    // of recursing.
    done = true;
    Shader::Register("Standard", Shader::Kind::Surface, kStandard);
    Shader::Register("Unlit", Shader::Kind::Surface, kUnlit);
    // The two stages that write their own alpha pass the extra true; the opaque ones leave that
    // argument at its default.
    Shader::Register("Transparent", Shader::Kind::Surface, kTransparent, true);
    Shader::Register("Unlit/Transparent", Shader::Kind::Surface, kUnlitTransparent, true);
    Shader::Register("Hidden/Blit", Shader::Kind::Screen, kBlit);
    Shader::Register("Hidden/PostVolume", Shader::Kind::Screen, kPostVolume);
}

}  // namespace eng
