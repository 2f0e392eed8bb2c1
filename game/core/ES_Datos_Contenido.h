// The scene's catalogue of skins, powers and golden-egg packs.
#pragma once

#include "engine/core/Component.h"

class ES_Datos_Contenido : public eng::Component {};
