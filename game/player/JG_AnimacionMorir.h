// The death-scene rig: one entry per kind of killer. The scenes themselves (camera, kill,
// wake-up, endings) come with the death scenes; until then an entry starts nothing.
#pragma once

#include "engine/core/Component.h"

class JG_AnimacionMorir : public eng::Component {
public:
    void Reproducir() {}      // the standard kill
    void Reproducir2() {}     // the quick kill
    void ReproducirIlv() {}   // the second enemy's kill
    void ReproducirHK() {}    // the third enemy's kill
    void ReproducirQuil() {}  // the ghost's kill
};
