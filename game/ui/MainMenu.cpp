/*
 * Passes button presses on to the application and the scene loader; the quality hooks use fixed
 * indices, while the start hook loads the index held in a field the scene can set.
 */
#include "game/ui/MainMenu.h"

#include "engine/core/World.h"
#include "engine/services/Application.h"

void MainMenu::Calidad(int nivel) { eng::Application::Get().SetQualityLevel(nivel); }
void MainMenu::exitGame() { eng::Application::Get().Quit(); }
void MainMenu::startGame() { world().LoadScene(level); }

ENG_REGISTER(MainMenu) {
    r.field("level", &MainMenu::level);
    r.method("LowQuality", &MainMenu::LowQuality);
    r.method("MediumQuality", &MainMenu::MediumQuality);
    r.method("UltraQuality", &MainMenu::UltraQuality);
    r.method("exitGame", &MainMenu::exitGame);
    r.method("startGame", &MainMenu::startGame);
}
