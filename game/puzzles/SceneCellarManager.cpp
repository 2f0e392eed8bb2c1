/*
 * Keeps the cellar's tally of books and pieces and runs the objects that feed it. A press on an
 * object ends in its `Abrir`, which reports to the manager's `Contar`; the manager's `Update`
 * writes both totals to the screen and raises FinalDisblock once when they are complete.
 * Code-showing objects take their text from the pizza puzzle, one after a delay and the other
 * every frame. The manager also sets the fog, saves the return flag and changes scenes, while a
 * trigger zone starts and stops the music.
 */
#include "game/puzzles/SceneCellarManager.h"

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_EscenaCargando.h"
#include "game/puzzles/BookPizzaPuzzle.h"
#include "game/puzzles/EventTriggerEnterExit.h"
#include "game/puzzles/PZ_Capitulo.h"
#include "game/ui/UI_Canvas.h"

namespace {
// The totals are read at the time of the call, so callers change them first.
void Registrar(const char* accion, const SceneCellarManager& m, nlohmann::json extra = nlohmann::json::object()) {
    extra["action"] = accion;
    extra["books"] = m.booksAmount;
    extra["pieces"] = m.piecesAmount;
    eng::Trace::Record("cellar", std::move(extra));
}
}  // namespace

// ---- the manager ---------------------------------------------------------------------------

void SceneCellarManager::Start() {
    auto& s = world().system<eng::RenderSystem>().settings;
    s.fogDensity = kNieblaOscura;
    s.fogColor = eng::Color(0, 0, 0, 1);
    // Entering the cellar clears the saved return flag, so a value left by an earlier visit does
    // not carry over.
    Bandera(0);
}

void SceneCellarManager::Update() {
    if (CounterDoorLockerPieces) CounterDoorLockerPieces->text = std::to_string(piecesAmount) + kSufijo;
    if (CounterBooks) CounterBooks->text = std::to_string(booksAmount) + kSufijo;
    // `Escape` is the one-shot latch: it must be true for the unlock and is cleared before the
    // event, so later frames with the same totals do nothing. Both totals must match exactly, and
    // all books with one piece short is not enough.
    if (piecesAmount == kPiezas && booksAmount == kLibros && Escape) {
        Escape = false;
        Registrar("unlock", *this);
        FinalDisblock.Invoke();
    }
}

void SceneCellarManager::Contar(bool libro, const eng::Component* quien) {
    // The conditional picks which counter to increment, and the trace follows with the new total:
    // a book taken at 2 is recorded as 3.
    ++(libro ? booksAmount : piecesAmount);
    Registrar("take", *this,
              {{"kind", libro ? "book" : "piece"}, {"object", quien ? eng::json(quien->object()->path()) : nullptr}});
}

// Saved at once rather than left for later, so the flag is already stored if a scene change
// follows.
void SceneCellarManager::Bandera(int valor) {
    on = valor;
    auto& prefs = eng::Preferences::Get();
    prefs.SetInt(ES_Preferencias::RegresoSotano, on);
    prefs.Save();
}

void SceneCellarManager::toMainMenu() {
    // Puts time back to normal speed before leaving, in case the scene was slowed or paused.
    world().time().timeScale = 1;
    ES_EscenaCargando::Ir(ES_Escenas::Menu);
}

void SceneCellarManager::backToHotel() { ES_EscenaCargando::Ir(ES_Escenas::Juego); }

void SceneCellarManager::reloadScene() { ES_EscenaCargando::Recargar(world()); }

// Swaps the black fog from `Start` for the scene's own colour and the other density; it lasts
// until something writes the settings again.
void SceneCellarManager::ChColor() {
    auto& s = world().system<eng::RenderSystem>().settings;
    s.fogColor = ownColor;
    s.fogDensity = kNieblaClara;
}

// ---- the objects ---------------------------------------------------------------------------

void CellarObject::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    // Acts on the pick-up press and not on its release, so one press calls `Pulsar` once. What a
    // press means is left to each class.
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    Pulsar();
}

void CellarObject::Abrir() {
    // The guard makes sound, tally and event happen once per object.
    if (abierto) return;
    PZ_Capitulo::Sonar(libro() ? &Sonidos::pickUpItemCellar : &Sonidos::magicPickLock, transform()->position(), 0.3f);
    // Set before the manager and the listeners are called, so a listener that calls `Abrir` again
    // returns at the guard and nothing is counted twice.
    abierto = true;
    if (sceneCellarManager) sceneCellarManager->Contar(libro(), this);
    IEn.Invoke();
}

void CellarObject::Update() { VisibleParaMano(!abierto); }

// `Abrir` starts neither this routine nor `WaitAnim`; both are registered by name for the scene to
// run.
eng::Routine CellarObject::WaitBeforeShow() {
    co_await eng::WaitSeconds(delay);
    IEnBef.Invoke();
}

eng::Routine CellarObject::WaitAnim() {
    co_await eng::WaitSeconds(delay2);
    if (animator) animator->Play(ES_Roles::EstadoAbierto);
}

void PuzzleDoorPieces::Update() {
    CellarObject::Update();
    eng::SceneObject* cables[] = {wire1.get(), wire2.get(), wire3.get()};
    // The count minus one is the index, so 2 activates wire2; zero and four fall outside the range
    // and leave the array alone.
    if (wiresAmount >= 1 && wiresAmount <= 3 && cables[wiresAmount - 1]) cables[wiresAmount - 1]->SetActive(true);
    if (wiresAmount != 4) return;
    if (wire4) wire4->SetActive(true);
    // Finishes without going through `Abrir`: IEn is raised, but the manager's tally does not
    // change and no pickup sound plays.
    IEn.Invoke();
    abierto = true;
    VisibleParaMano(false);
    UI_Canvas::Observar(observacion2);
    // Resetting the count keeps this block from running again on the next frame.
    wiresAmount = 0;
}

void RandomObjectSpawn::Start() {
    // Its own first frame: it stays where the scene put it.
    bookpixxapuzzle = world().FindObjectOfType<BookPizzaPuzzle>();
    // The method is scheduled by name, so renaming it means changing this string and its
    // registration too.
    Invoke("soijdoij", kEsperaCodigo);
}

// The flag is set even when no puzzle was found; the text then stays as the scene wrote it.
void RandomObjectSpawn::soijdoij() {
    copiado_ = true;
    if (bookpixxapuzzle) observacion = bookpixxapuzzle->Codigo();
}

void RandomObjectSpawn::Pulsar() {
    // Once it shows the code, it shows the current one: a code drawn again must not leave it stale.
    if (copiado_) soijdoij();
    UI_Canvas::Observar(observacion);
}

void Rannndddooomm::soijdoij() {
    if (bookpixxapuzzle) observacion = bookpixxapuzzle->Codigo();
}

// Copies the code every frame, so a press needs no refresh of its own.
void Rannndddooomm::Update() {
    CellarObject::Update();
    soijdoij();
}

void Rannndddooomm::Pulsar() {
    // The text is shown on its own account, before `Abrir`, whose guard would otherwise decide
    // whether it appears.
    UI_Canvas::Observar(observacion);
    Abrir();
}

void PieceCellarFinal::Interaccionar(Accion_Interaccion accion, bool seSolto) {
    if (accion != Accion_Interaccion::Recoger || seSolto) return;
    Abrir();
}

// Counts as a piece, never as a book. This class is not a CellarObject, so it keeps its own guard
// and plays no sound here.
void PieceCellarFinal::Abrir() {
    if (abierto) return;
    if (sceneCellarManager) sceneCellarManager->Contar(false, this);
    IEn.Invoke();
    abierto = true;
}

// ---- the music zone ------------------------------------------------------------------------

void CellarMusicEnabler::OnTriggerEnter(eng::Collider* otro) {
    // Other colliders are ignored, so objects moving through the zone do not touch the music.
    if (!EsJugador(otro)) return;
    if (audioCellar) audioCellar->Play();
    if (animator) animator->SetInteger(ES_Roles::ParametroEstado, 1);
}

void CellarMusicEnabler::OnTriggerExit(eng::Collider* otro) {
    if (!EsJugador(otro)) return;
    // Leaving changes the animator at once, while the music plays on for `seconds` before `waitrr`
    // stops it.
    StartRoutine(waitrr());
    if (animator) animator->SetInteger(ES_Roles::ParametroEstado, 0);
}

eng::Routine CellarMusicEnabler::waitrr() {
    co_await eng::WaitSeconds(seconds);
    if (audioCellar) audioCellar->Stop();
}

// ---- registration --------------------------------------------------------------------------

ENG_REGISTER(SceneCellarManager) {
    r.field("ownColor", &SceneCellarManager::ownColor);
    r.field("CounterDoorLockerPieces", &SceneCellarManager::CounterDoorLockerPieces);
    r.field("CounterBooks", &SceneCellarManager::CounterBooks);
    r.field("piecesAmount", &SceneCellarManager::piecesAmount);
    r.field("booksAmount", &SceneCellarManager::booksAmount);
    r.field("FinalDisblock", &SceneCellarManager::FinalDisblock);
    r.field("on", &SceneCellarManager::on);
    r.field("Escape", &SceneCellarManager::Escape);
    r.field("startedFin", &SceneCellarManager::startedFin);
    r.method("plusPiecesLock", &SceneCellarManager::plusPiecesLock);
    r.method("SavePrefs", &SceneCellarManager::SavePrefs);
    r.method("NullPrefs", &SceneCellarManager::NullPrefs);
    r.method("toMainMenu", &SceneCellarManager::toMainMenu);
    r.method("backToHotel", &SceneCellarManager::backToHotel);
    r.method("reloadScene", &SceneCellarManager::reloadScene);
    r.method("startedFinal", &SceneCellarManager::startedFinal);
    r.method("ChColor", &SceneCellarManager::ChColor);
}

ENG_REGISTER(CellarObject) {
    r.base<IT_RecogibleObjectRandomSpawn>();
    r.field("animator", &CellarObject::animator);
    r.field("observacion", &CellarObject::observacion);
    r.field("observacion2", &CellarObject::observacion2);
    r.field("IEn", &CellarObject::IEn);
    r.field("IEnBef", &CellarObject::IEnBef);
    r.field("delay", &CellarObject::delay);
    r.field("delay2", &CellarObject::delay2);
    r.field("sceneCellarManager", &CellarObject::sceneCellarManager);
    r.method("Abrir", &CellarObject::Abrir);
    r.method("WaitBeforeShow", &CellarObject::WaitBeforeShow);
    r.method("WaitAnim", &CellarObject::WaitAnim);
}

ENG_REGISTER(PuzzleBooksCellar) { r.base<CellarObject>(); }

ENG_REGISTER(PuzzleDoorPieces) {
    r.base<CellarObject>();
    r.field("wiresAmount", &PuzzleDoorPieces::wiresAmount);
    r.field("wire1", &PuzzleDoorPieces::wire1);
    r.field("wire2", &PuzzleDoorPieces::wire2);
    r.field("wire3", &PuzzleDoorPieces::wire3);
    r.field("wire4", &PuzzleDoorPieces::wire4);
}

ENG_REGISTER(RandomObjectSpawn) {
    r.base<CellarObject>();
    r.field("bookpixxapuzzle", &RandomObjectSpawn::bookpixxapuzzle);
    r.method("soijdoij", &RandomObjectSpawn::soijdoij);
}

ENG_REGISTER(Rannndddooomm) {
    r.base<CellarObject>();
    r.field("bookpixxapuzzle", &Rannndddooomm::bookpixxapuzzle);
    r.method("soijdoij", &Rannndddooomm::soijdoij);
}

// Its base is IT_Interactivo, so the fields it shares by name with CellarObject have to be
// registered again here.
ENG_REGISTER(PieceCellarFinal) {
    r.base<IT_Interactivo>();
    r.field("animator", &PieceCellarFinal::animator);
    r.field("IEn", &PieceCellarFinal::IEn);
    r.field("IEnBef", &PieceCellarFinal::IEnBef);
    r.field("delay", &PieceCellarFinal::delay);
    r.field("delay2", &PieceCellarFinal::delay2);
    r.field("sceneCellarManager", &PieceCellarFinal::sceneCellarManager);
    r.method("Abrir", &PieceCellarFinal::Abrir);
}

ENG_REGISTER(CellarMusicEnabler) {
    r.field("animator", &CellarMusicEnabler::animator);
    r.field("audioCellar", &CellarMusicEnabler::audioCellar);
    r.field("seconds", &CellarMusicEnabler::seconds);
    r.method("waitrr", &CellarMusicEnabler::waitrr);
}
