// The cellar, a scene of its own: books and lock pieces hidden at random points, counted on the
// scene's manager, which unlocks the finale once at exactly three pieces and four books, darkens
// the scene with black fog, keeps the cellar flag and offers the jumps out. The code objects show
// the code of the scene's code puzzle; a zone plays the cellar music while the player is inside.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/MathCodecs.h"
#include "engine/ui/Graphic.h"
#include "game/core/ES_Preferencias.h"
#include "game/interaction/OJ_Contenido.h"

class BookPizzaPuzzle;

class SceneCellarManager : public eng::Component {
public:
    static constexpr int kPiezas = 3, kLibros = 4;  // what the unlock needs, exactly
    static constexpr float kNieblaOscura = 0.96f, kNieblaClara = 0.05f;
    static constexpr const char* kSufijo = " found";  // after each count

    eng::Color ownColor{0, 0, 0, 1};  // the fog colour of ChColor
    eng::Ref<eng::Text> CounterDoorLockerPieces, CounterBooks;
    int piecesAmount = 0, booksAmount = 0;
    eng::Event FinalDisblock;  // raised once at exactly three pieces and four books
    int on = 0;                // the value last written to the cellar flag
    bool Escape = true;        // the unlock has not happened yet
    bool startedFin = false;   // the finale has started

    void plusPiecesLock() { Contar(false, nullptr); }
    void SavePrefs() { Bandera(1); }
    void NullPrefs() { Bandera(0); }
    // Normal time, then the menu through the loading screen.
    void toMainMenu();
    // The game scene through the loading screen; the time scale is left as it is.
    void backToHotel();
    void reloadScene();
    void startedFinal() { startedFin = true; }
    void ChColor();

    // One book (or one piece) taken; quien names it on the trace (none: counted by the scene).
    void Contar(bool libro, const eng::Component* quien);

private:
    void Start() override;
    void Update() override;
    void Bandera(int valor);
};

// What every object of the cellar shares: one count on the manager, once, with its sound.
class CellarObject : public IT_RecogibleObjectRandomSpawn {
public:
    eng::Ref<eng::Animator> animator;
    std::string observacion = ES_Roles::FaltaAlgo, observacion2 = ES_Roles::FaltaAlgo;
    eng::Event IEn, IEnBef;
    float delay = 0, delay2 = 0;
    eng::Ref<SceneCellarManager> sceneCellarManager;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    // Counts once: its sound, the taken flag, the count, IEn.
    void Abrir();
    eng::Routine WaitBeforeShow();  // not started
    eng::Routine WaitAnim();        // not started
    bool Tomado() const { return abierto; }

protected:
    virtual bool libro() const { return true; }
    // A press with the hand; the base takes the object.
    virtual void Pulsar() { Abrir(); }
    void Update() override;

    bool abierto = false;
};

class PuzzleBooksCellar : public CellarObject {};

// A lock piece, carrying the wire display that nothing in the cellar fills.
class PuzzleDoorPieces : public CellarObject {
public:
    int wiresAmount = 0;
    eng::Ref<eng::SceneObject> wire1, wire2, wire3, wire4;

protected:
    bool libro() const override { return false; }
    void Update() override;
};

// A book at a fixed place that shows the code from 4 s after the start; the scene counts it.
class RandomObjectSpawn : public CellarObject {
public:
    static constexpr float kEsperaCodigo = 4;

    eng::Ref<BookPizzaPuzzle> bookpixxapuzzle;

    void soijdoij();

protected:
    void Start() override;
    void Pulsar() override;

private:
    bool copiado_ = false;  // the 4 s are over
};

// A randomly placed book that shows the current code, then counts.
class Rannndddooomm : public CellarObject {
public:
    eng::Ref<BookPizzaPuzzle> bookpixxapuzzle;

    void soijdoij();

protected:
    void Pulsar() override;
    void Update() override;
};

// The lock piece at its fixed place: counted without a sound.
class PieceCellarFinal : public IT_Interactivo {
public:
    eng::Ref<eng::Animator> animator;
    eng::Event IEn, IEnBef;
    float delay = 0, delay2 = 0;
    eng::Ref<SceneCellarManager> sceneCellarManager;

    void Interaccionar(Accion_Interaccion accion, bool seSolto) override;
    void Abrir();
    bool Tomado() const { return abierto; }

private:
    void Update() override { VisibleParaMano(!abierto); }
    bool abierto = false;
};

// Plays the cellar music while the player is inside, and on for `seconds` after each exit.
class CellarMusicEnabler : public eng::Component {
public:
    eng::Ref<eng::Animator> animator;
    eng::Ref<eng::AudioSource> audioCellar;
    float seconds = 0;

    eng::Routine waitrr();

    void OnTriggerEnter(eng::Collider* otro) override;
    void OnTriggerExit(eng::Collider* otro) override;
};
