// What the menu and panel components share: the trace record of a panel shown or hidden
// (docs/trace.md, "panel") and the menu's interface sounds.
#pragma once

#include <memory>

#include "game/core/SD_SonidosMenu.h"

namespace eng {
class SceneObject;
}

void TrazarPanel(const eng::SceneObject* panel, bool mostrado);

// Plays one of the menu sound player's clips; nothing when the scene has no menu sounds.
void SonidoMenu(std::shared_ptr<eng::AudioClip> SD_SonidosMenu::*clip, float volumen);
