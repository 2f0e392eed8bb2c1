// The second enemy's controller.
#pragma once

#include "engine/core/Component.h"

class EN_EnemigoIlv : public eng::Component {};
