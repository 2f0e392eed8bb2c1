// An enemy's voice lines.
#pragma once

#include "engine/core/Component.h"

class EN_Voces : public eng::Component {};
