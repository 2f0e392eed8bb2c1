// The secret light follows the cellar-return flag: on from the first frame while the flag is 1,
// raised again every frame. Putting it out writes the light's own key, which the first frame
// does not read, so it comes back at the next start while the flag stays 1.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class SecretLightPref : public eng::Component {
public:
    int on = 0;
    eng::Event encender;
    eng::Event apagar;  // kept for the scene files; never raised

    void Off();

private:
    void Start() override;
    void Update() override;
};

// Fog presets of the harder levels, through the renderer's fog.
class FogEnabler : public eng::Component {
public:
    void fogExtreme();
    void fogImpossible();
};

namespace eng {
class WindZone;
}

// Scales every listed wind zone's radius, strengths and pulse by the factor; each call scales again.
class WindZoneController : public eng::Component {
public:
    std::vector<eng::Ref<eng::WindZone>> windZones;
    float valor = 1;

    void Aplicar();
};
