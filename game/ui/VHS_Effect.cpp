/*
 * Feeds the settings of two picture effects into their materials and renders a camera into a
 * texture for the interface. Each effect's Awake registers the shaders and takes a material of its
 * own; after that, Aplicar copies the component's fields into the uniforms at every OnPostRender.
 * The canvas controls only write those fields, so a slider's change shows at the next Aplicar.
 * ST_Capturador shares nothing with the effects: it owns its texture and refills it in Update.
 */
#include "game/ui/VHS_Effect.h"

#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/services/Application.h"

namespace {
constexpr float kAleatorioMaximo = 0.6f;
// Largest change of the drift in one frame, either way; the drift moves both the noise and the
// phase of the sideways wave.
constexpr float kPasoDeriva = 0.03f;
constexpr int kSaltoUnoEn = 150;  // a still tape jumps one frame in this many
constexpr float kSalto = 0.5f;

// Tape: rows slide sideways by a wave whose strength is the distortion, the picture rolls by the
// vertical offset, the red and blue channels part by the colour offset, and noise drifts over it.
const char* const kVHS = R"(
uniform float _VerticalOffset;
uniform float _OffsetDistortion;
uniform float _OffsetColor;
uniform float _Random;
uniform float _Drift;
uniform float _NoiseIntensity;
uniform sampler2D _NoiseTex;
vec3 tape(vec2 uv) {
    uv.y = fract(uv.y + _VerticalOffset);
    uv.x += sin(uv.y * _OffsetDistortion * 0.05 + _Drift * 20.0) * 0.004;
    float r = texture(_MainTex, vec2(uv.x + _OffsetColor, uv.y)).r;
    float g = texture(_MainTex, uv).g;
    float b = texture(_MainTex, vec2(uv.x - _OffsetColor, uv.y)).b;
    vec3 c = vec3(r, g, b);
    // About one noise texel a pixel: tape grain is fine.
    float n = texture(_NoiseTex, fract(uv * _MainTex_TexelSize.zw / 128.0 + vec2(_Random, _Drift))).r;
    return mix(c, vec3(n), _NoiseIntensity * 0.35);
}
)";
// kVHS has no main, so this text works only when appended to it.
const char* const kVHSPlano = R"(
void main() { fragColor = vec4(tape(vUV), 1.0); }
)";
// Tints half of each band of _AdjustLines pixel rows. With 2, the row centres give the fractions
// 0.25 and 0.75, so every second row is tinted; max keeps the divisor at 1 or more.
const char* const kVHSLineas = R"(
uniform vec4 _ScanLinesColor;
uniform float _AdjustLines;
void main() {
    vec3 c = tape(vUV);
    float line = step(0.5, fract(vUV.y * _MainTex_TexelSize.w / max(_AdjustLines, 1.0)));
    fragColor = vec4(mix(c, _ScanLinesColor.rgb, line * 0.35 * _ScanLinesColor.a), 1.0);
}
)";
// Television: the picture is sampled on a coarse grid (the resolution, in rows) and each row is
// darkened toward its edges by the scan hardness.
const char* const kTV = R"(
uniform float _HardScan;
uniform float _Resolution;
void main() {
    float rows = max(_Resolution, 8.0);
    float cols = rows * _MainTex_TexelSize.z / _MainTex_TexelSize.w;
    vec2 cell = vec2(cols, rows);
    vec2 uv = (floor(vUV * cell) + 0.5) / cell;
    vec3 c = texture(_MainTex, uv).rgb;
    float d = fract(vUV.y * rows) - 0.5;
    float scan = exp2(-abs(_HardScan) * d * d * 4.0);
    fragColor = vec4(c * scan, 1.0);
}
)";

// Each effect draws through a material of its own, so two cameras can look different.
std::shared_ptr<eng::Material> propio(const std::shared_ptr<eng::Material>& m, const std::string& shader) {
    // A given material is copied with its parameters; the shader name is used only when there is
    // none.
    auto copia = m ? std::make_shared<eng::Material>(*m) : std::make_shared<eng::Material>(shader);
    return copia;
}
}  // namespace

void Efectos::Registrar() {
    static bool hecho = false;
    if (hecho) return;
    hecho = true;
    std::string comun = kVHS;
    eng::Shader::Register(kShaderVHS, eng::Shader::Kind::Screen, comun + kVHSPlano);
    eng::Shader::Register(kShaderVHSLineas, eng::Shader::Kind::Screen, comun + kVHSLineas);
    eng::Shader::Register(kShaderTV, eng::Shader::Kind::Screen, kTV);
}

void VHS_Effect::Awake() {
    Efectos::Registrar();
    // The base's material and _VHS_Material must stay the same object, or the parameters Aplicar
    // sets would not reach the drawing.
    material = _VHS_Material = propio(_VHS_Material, Efectos::kShaderVHS);
}

void VHS_Effect::Start() { _VHS_Material->SetFloat(Efectos::kDesplazamientoVertical, _verticalOffset); }

void VHS_Effect::Aplicar() {
    using E = Efectos;
    eng::Material& m = *_VHS_Material;
    // Found by name: an unknown shader leaves the pass to be skipped (the renderer warns once).
    m.shader = _scan ? E::kShaderVHSLineas : E::kShaderVHS;
    // These two uniforms exist only in the scan-line shader.
    if (_scan) {
        m.SetColor(E::kColorLineas, _scanLinesColor);
        m.SetFloat(E::kDensidadLineas, _adjustLines);
    }
    m.SetFloat(E::kDistorsion, _OffsetDistortion);
    m.SetFloat(E::kDesplazamientoColor, offsetColor);
    m.SetFloat(E::kAleatorio, eng::Random::Range(0.0f, kAleatorioMaximo));
    m.SetTexture(E::kRuido, _VHSNoise);
    // Reads the last drift back from the material, so it wanders in small steps, whereas _Random
    // takes an unrelated value each frame.
    m.SetFloat(E::kDeriva, m.GetFloat(E::kDeriva) + eng::Random::Range(-kPasoDeriva, kPasoDeriva));
    m.SetFloat(E::kIntensidadRuido, _textureIntensity);
    float v;
    // The jitter keeps the sign of the setting: 0.076 gives a roll between 0 and 0.076 of the
    // picture's height. Only a setting of 0 takes the rare jump, of up to half the height either
    // way.
    if (_verticalOffset > 0) {
        v = _verticalOffset - eng::Random::Range(0.0f, _verticalOffset);
    } else if (_verticalOffset < 0) {
        v = _verticalOffset + eng::Random::Range(0.0f, -_verticalOffset);
    } else {
        v = 0;
        if (eng::Random::Range(0, kSaltoUnoEn) == 1) v = eng::Random::Range(-kSalto, kSalto);
    }
    // Only the uniform gets the jittered value; _verticalOffset stays as set, so the range does
    // not shrink from frame to frame.
    m.SetFloat(E::kDesplazamientoVertical, v);
    offsetColor = m.GetFloat(E::kDesplazamientoColor);
}

void TV_Effect::Awake() {
    Efectos::Registrar();
    material = _TV_Material = propio(_TV_Material, Efectos::kShaderTV);
}

void TV_Effect::Aplicar() {
    _TV_Material->shader = Efectos::kShaderTV;
    // With 4, the edge of a row (d = 0.5) is darkened to exp2(-4), a sixteenth; 0 leaves the rows
    // as they are.
    _TV_Material->SetFloat(Efectos::kDureza, _hardScan);
    // The shader raises anything below 8 to 8, so the default 0 gives a very coarse grid of 8
    // rows.
    _TV_Material->SetFloat(Efectos::kResolucion, _resolution);
}

void ST_Capturador::Awake() {
    ancho = eng::Application::Get().screenWidth();
    alto = eng::Application::Get().screenHeight();
    // A side of 0 becomes 1, so the texture is never empty.
    textura_ = std::make_shared<eng::RenderTexture>(std::max(ancho, 1), std::max(alto, 1));
}

void ST_Capturador::Update() {
    if (!camara) return;
    camara->targetTexture = textura_;
    camara->Render();
    // The target is attached for this one Render only; left in place, it would send the camera's
    // other drawing into the texture as well.
    camara->targetTexture.reset();
    if (imagen) imagen->texture = textura_;
}

ENG_REGISTER(VHS_Effect) {
    r.field("_VHS_Material", &VHS_Effect::_VHS_Material);
    r.field("_VHSNoise", &VHS_Effect::_VHSNoise);
    r.field("_textureIntensity", &VHS_Effect::_textureIntensity);
    r.field("_verticalOffset", &VHS_Effect::_verticalOffset);
    r.field("offsetColor", &VHS_Effect::offsetColor);
    r.field("_OffsetDistortion", &VHS_Effect::_OffsetDistortion);
    r.field("_scan", &VHS_Effect::_scan);
    r.field("_adjustLines", &VHS_Effect::_adjustLines);
    r.field("_scanLinesColor", &VHS_Effect::_scanLinesColor);
}

ENG_REGISTER(TV_Effect) {
    r.field("_TV_Material", &TV_Effect::_TV_Material);
    r.field("_hardScan", &TV_Effect::_hardScan);
    r.field("_resolution", &TV_Effect::_resolution);
}

ENG_REGISTER(VHSCanvasControl) {
    r.field("_vhs", &VHSCanvasControl::_vhs);
    r.method("NoiseTexture", &VHSCanvasControl::NoiseTexture);
    r.method("OffsetColor", &VHSCanvasControl::OffsetColor);
    r.method("OffsetDistortion", &VHSCanvasControl::OffsetDistortion);
    r.method("VerticalOffset", &VHSCanvasControl::VerticalOffset);
}

ENG_REGISTER(TVCanvasControl) {
    r.field("_tv", &TVCanvasControl::_tv);
    r.method("Resolution", &TVCanvasControl::Resolution);
}

ENG_REGISTER(ST_Capturador) {
    r.field("camara", &ST_Capturador::camara);
    r.field("imagen", &ST_Capturador::imagen);
}
