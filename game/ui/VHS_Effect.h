// Full-screen looks for a camera's picture: a worn video tape (colour offset, distortion, noise,
// optional scan lines, a jittering vertical offset) and an old television (scan hardness and
// resolution); slider hooks for their settings; and a monitor that shows what a second camera
// sees on an image of the interface.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/PostEffect.h"
#include "engine/ui/Graphic.h"

// The effects' shaders and their parameters (uniform names).
struct Efectos {
    static inline const std::string kShaderVHS = "Hidden/VHS";
    static inline const std::string kShaderVHSLineas = "Hidden/VHSScanLines";
    static inline const std::string kShaderTV = "Hidden/TV";
    static inline const std::string kDesplazamientoVertical = "_VerticalOffset";
    static inline const std::string kColorLineas = "_ScanLinesColor";
    static inline const std::string kDensidadLineas = "_AdjustLines";
    static inline const std::string kDistorsion = "_OffsetDistortion";
    static inline const std::string kDesplazamientoColor = "_OffsetColor";
    static inline const std::string kAleatorio = "_Random";
    static inline const std::string kRuido = "_NoiseTex";
    static inline const std::string kDeriva = "_Drift";
    static inline const std::string kIntensidadRuido = "_NoiseIntensity";
    static inline const std::string kDureza = "_HardScan";
    static inline const std::string kResolucion = "_Resolution";
    // Adds the three shaders to the renderer's table (once).
    static void Registrar();
};

// The picture is drawn through _VHS_Material; its parameters are set afresh for every rendered
// frame of the camera.
class VHS_Effect : public eng::PostEffect {
public:
    std::shared_ptr<eng::Material> _VHS_Material;
    std::shared_ptr<eng::Texture> _VHSNoise;
    float _textureIntensity = 0.713f;
    float _verticalOffset = 0.076f;
    float offsetColor = 0.0108f;
    float _OffsetDistortion = 1210;
    bool _scan = false;
    float _adjustLines = 2;
    eng::Color _scanLinesColor{1, 1, 1, 1};

    // One rendered frame's parameters (the renderer then draws through the material).
    void Aplicar();

private:
    void Awake() override;
    void Start() override;
    void OnPostRender() override { Aplicar(); }
};

class TV_Effect : public eng::PostEffect {
public:
    std::shared_ptr<eng::Material> _TV_Material;
    float _hardScan = 0;
    float _resolution = 0;

    void Aplicar();

private:
    void Awake() override;
    void OnPostRender() override { Aplicar(); }
};

class VHSCanvasControl : public eng::Component {
public:
    eng::Ref<VHS_Effect> _vhs;

    void NoiseTexture(float v) {
        if (_vhs) _vhs->_textureIntensity = v;
    }
    void OffsetColor(float v) {
        if (_vhs) _vhs->offsetColor = v;
    }
    void OffsetDistortion(float v) {
        if (_vhs) _vhs->_OffsetDistortion = v;
    }
    void VerticalOffset(float v) {
        if (_vhs) _vhs->_verticalOffset = v;
    }
};

class TVCanvasControl : public eng::Component {
public:
    eng::Ref<TV_Effect> _tv;

    void Resolution(float v) {
        if (_tv) _tv->_resolution = v;
    }
};

// Draws camara into one off-screen texture of the screen's size (as it was when this was made)
// every frame and shows it on imagen.
class ST_Capturador : public eng::Component {
public:
    eng::Ref<eng::Camera> camara;
    eng::Ref<eng::RawImage> imagen;
    int ancho = 0, alto = 0;

    const std::shared_ptr<eng::RenderTexture>& textura() const { return textura_; }

private:
    void Awake() override;
    void Update() override;
    std::shared_ptr<eng::RenderTexture> textura_;
};
