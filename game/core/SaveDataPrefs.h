// Turns the stored difficulty level, the second-enemy-loose flag and the cellar-return flag into
// the game scene's events when it starts, and offers the scene-bound jumps.
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/CharacterController.h"

class EN_EnemigoIlv;
class EN_VisionIlv;
class EN_Voces;

class SaveDataPrefs : public eng::Component {
public:
    int on = 0;
    eng::Event eventoActivado;
    eng::Ref<eng::Transform> tpPoint;
    eng::Ref<eng::Transform> Player;
    eng::Ref<eng::CharacterController> Jgdr;
    int Unchained = 0;
    int levelGame = 0;
    eng::Event EventDisable;
    eng::Event pract, easy, normls, hard, extr, impos;
    eng::Event additionTImeEvent;
    float timer = 0;
    eng::Ref<eng::SceneObject> IlvAni, Glazki;
    eng::Ref<EN_VisionIlv> enemigoILvV;
    eng::Ref<EN_Voces> voices;
    eng::Ref<eng::AudioSource> enemigoAs;
    eng::Ref<EN_EnemigoIlv> enemigo;
    eng::Event amazonkaDisablenta;
    eng::Event quillethKill;

    void SyncronizeLevelsunch();
    void SynchroneLevels() { Invoke("SyncronizeLevelsunch", 1.0f); }
    void enableIlvella();
    void unchain();
    void On();
    void Off();
    void ClPrefs();
    void finale() { eventoActivado.Invoke(); }
    void toCellar();
    void toMainMenu();
    void reloadScene();
    void TPPlayerToSecretRoof() { StartRoutine(tpCoro()); }
    eng::Routine tpCoro();
    eng::Routine waitrelkf();

private:
    void Start() override;
};

// A general on/off switch kept under a preference key chosen in the scene.
class PrefsStringer : public eng::Component {
public:
    std::string prefsName;
    int status = 0;
    eng::Event on, off, onFirstStart;

    void SynchrPCMobile();
    void On();
    void Off();

private:
    void Start() override { SynchrPCMobile(); }
};
