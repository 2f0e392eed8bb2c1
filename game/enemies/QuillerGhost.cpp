/*
 * Runs two timed scares, a sound sequence and a distance-driven screen effect as separate
 * components. The ghost is a two-state machine in Update, with show and nextTime as its state and
 * ShouldGone taking it back to hidden. The jump-scare works through flags: FixedUpdate measures
 * the room behind, waiter raises readyToShow, Update joins the two and calls Show_m, and ResetShow
 * clears timerStarted so that the next wait begins. The doll's sounds run in one endless routine
 * that steps stage from 0 to 3 and round again.
 */
#include "game/enemies/QuillerGhost.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/services/Preferences.h"
#include "game/core/ES_EstadoEscena.h"
#include "game/core/ES_Preferencias.h"
#include "game/core/ES_Tags.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/enemies/EN_EnemigoHK.h"
#include "game/enemies/EN_EnemigoIlv.h"
#include "game/player/FP_Controller.h"
#include "game/player/FP_Input.h"
#include "game/player/Fear.h"
#include "game/player/JG_Jugador.h"

namespace {
// Facing a point on the ground plane: the ghost and the figure stay upright.
void Encarar(eng::Transform* t, glm::vec3 hacia) {
    // Dropping the height keeps the turn about the vertical axis. A target straight above or below
    // leaves a vector of zero length with no direction in it, so the old rotation stays.
    glm::vec3 d = hacia - t->position();
    d.y = 0;
    if (glm::length(d) > 1e-5f) t->setRotation(eng::LookRotation(d));
}
}  // namespace

// ---- the ghost ---------------------------------------------------------------------------------
void QuillerGhost::Start() {
    auto& w = world();
    if (!jugador) jugador = w.FindObjectOfType<JG_Jugador>();
    if (!fear) fear = w.FindObjectOfType<Fear>(true);
    if (!controller) controller = w.FindObjectOfType<FP_Controller>();
    if (!playerTransform)
        if (auto* p = w.FindWithTag(ES_Tags::Jugador)) playerTransform = p->transform();
    // This comes after the search for fear, which receives its fatal level here, and before
    // nextTime is drawn, which uses the hide range set here.
    SyncronizeLevels();
    UpdateAppearance();
    float ahora = static_cast<float>(eng::Time::time());
    nextTime = ahora + (show ? showTime : eng::Random::Range(hideTimerLow, hideTimerHigh));
}

void QuillerGhost::SyncronizeLevels() {
    auto& prefs = eng::Preferences::Get();
    // Without a stored difficulty, levelGame keeps the value it already has.
    if (prefs.HasKey(ES_Preferencias::NivelDificultad)) levelGame = prefs.GetInt(ES_Preferencias::NivelDificultad, 0);
    // Rows are levels 1 to 5 and columns are shortest hide, longest hide and fatal level. With the
    // default fields level 3 reads row 2: hidden for 10 to 25 s, fatal level 7.
    const float tabla[5][3] = {{quillyHideLowEasy, quillyHideHighEasy, fatalLevelEasy},
                               {quillyHideLowNormal, quillyHideHighNormal, fatalLevelNormal},
                               {quillyHideLowHard, quillyHideHighHard, fatalLevelHard},
                               {quillyHideLowExtreme, quillyHideHighExtreme, fatalLevelExtreme},
                               {quillyHideLowImpossible, quillyHideHighImpossible, fatalLevelImpossible}};
    // Level 0 has no row: it fires onPract and leaves the hide range and the fatal level as they
    // are.
    if (levelGame == 0) {
        onPract.Invoke();
        return;
    }
    if (levelGame < 1 || levelGame > 5) return;
    const float* fila = tabla[levelGame - 1];
    hideTimerLow = fila[0];
    hideTimerHigh = fila[1];
    if (fear) fear->fatalLevel = fila[2];
}

void QuillerGhost::UpdateAppearance() {
    if (Quillethka) Quillethka->SetActive(show);
}

glm::vec3 QuillerGhost::adelanteJugador() const { return playerTransform->forward(); }

// Records the current position and nextTime, so callers update both before calling it.
void QuillerGhost::trazar(const char* cambio) const {
    glm::vec3 p = transform()->position();
    eng::Trace::Record("ghost", {{"change", cambio}, {"position", {p.x, p.y, p.z}}, {"next", nextTime}});
}

bool QuillerGhost::algoLoImpide() const {
    // An enemy the scene lacks attacks nobody.
    if ((vesmara && vesmara->_atacando) || (mom && mom->_atacando) || (haldrek && haldrek->_atacando)) return true;
    if (fear && fear->killed) return true;
    if (auto* e = ES_EstadoEscena::estadoEscena.get(); e && e->SinVidas()) return true;
    if (controller && !controller->canStand()) return true;
    // Nobody to show to: the body is switched off (under the bed).
    if (playerTransform && !playerTransform->object()->activeInHierarchy()) return true;
    return jugador && jugador->iWatchCutscene;
}

void QuillerGhost::Update() {
    if (!playerTransform) return;
    const double ahora = eng::Time::time();
    glm::vec3 jugadorEn = playerTransform->position();
    if (show) {
        // The hide time is only the earliest moment to go: while the player looks, this test is
        // repeated each frame and the ghost keeps turning to face them.
        if (ahora > nextTime && !Fear::LooksAtGhost(transform()->position() - jugadorEn, adelanteJugador()))
            ShouldGone();
        else
            Encarar(transform(), jugadorEn);
        return;
    }
    if (ahora <= nextTime) return;
    // Distance and angle are drawn anew on each attempt. A failed attempt leaves nextTime in the
    // past, so the next frame tries another spot instead of waiting out a whole hide time.
    float r = eng::Random::Range(minDistance, maxDistance);
    float a = eng::Random::Range(-backAngle, backAngle);
    // The player's backward direction is swung about the vertical axis: an angle of 0 with r = 4
    // puts the ghost 4 m straight behind. The ray below runs along this same direction for the
    // same length.
    glm::vec3 v = glm::angleAxis(glm::radians(a), glm::vec3(0, 1, 0)) * -adelanteJugador();
    // A blocked spot, or anything that keeps the ghost away: try again in the next frame.
    if (eng::Physics::Raycast(jugadorEn, v, r, eng::Physics::AllLayers) || algoLoImpide()) return;
    show = true;
    nextTime = static_cast<float>(ahora) + showTime;
    if (Quillethka) Quillethka->SetActive(true);
    if (auto* fuente = GetComponent<eng::AudioSource>()) {
        fuente->clip = sound_scream;
        fuente->loop = true;
        // A missing scream leaves the source silent, but the ghost still appears and scares.
        if (sound_scream) fuente->Play();
    }
    // The move precedes the turn, the trace and the scare, since all three read the ghost's
    // position.
    transform()->setPosition(jugadorEn + r * v);
    Encarar(transform(), jugadorEn);
    trazar("shown");
    if (fear) {
        // The callback outlives this call, so it holds a reference it can test rather than a bare
        // pointer. It turns false as soon as ShouldGone clears show.
        eng::Ref<QuillerGhost> yo(this);
        fear->Scare(transform()->position(), scareForce, [yo] { return yo && yo->show; });
    }
}

void QuillerGhost::ShouldGone() {
    show = false;
    if (auto* fuente = GetComponent<eng::AudioSource>()) {
        fuente->loop = false;
        fuente->Stop();
        // Played after Stop, which would otherwise cut it off together with the looping scream.
        if (sound_gone) fuente->PlayOneShot(sound_gone, 1.0f);
    }
    // The next wait counts from the moment of vanishing, also when something other than Update
    // sends the ghost away early.
    nextTime = static_cast<float>(eng::Time::time()) + eng::Random::Range(hideTimerLow, hideTimerHigh);
    if (Quillethka) Quillethka->SetActive(false);
    trazar("hidden");
}

// ---- the jump-scare ----------------------------------------------------------------------------
bool Quilleth::jugadorRetenido() const {
    // The death scenes, cut-scenes and the bear trap hold the body: the jump-scare neither shows
    // over them nor gives the body back under them.
    return jugador_ && (jugador_->iWatchCutscene || jugador_->trappedJug);
}

void Quilleth::Start() { jugador_ = world().FindObjectOfType<JG_Jugador>(); }

// The panel's own switch serves as the record of a showing scare; without a panel this reads
// false.
bool Quilleth::mostrado() const { return QuillethButtons && QuillethButtons->activeSelf(); }

void Quilleth::FixedUpdate() {
    rayBehind = {transform()->position(), -transform()->forward()};
    // Clears the last hit, so that a ray that meets nothing leaves no old distance behind.
    hitBehind = {};
    // Room is counted only up to something the ray hits: a wall at 3.5 m gives true, one at
    // exactly 3 m gives false, and so does a ray that hits nothing.
    spaceBehind = eng::Physics::Raycast(rayBehind.origin, rayBehind.direction, hitBehind, eng::Physics::Infinity,
                                        eng::Physics::AllLayers) &&
                  hitBehind.distance > kEspacioDetras;
}

void Quilleth::Update() {
    // timerStarted stays true through the wait and the scare itself, so a single wait runs at a
    // time and the next one begins only after ResetShow or OnDisable clears it.
    if (!timerStarted) {
        espera_ = StartRoutine(waiter());
        timerStarted = true;
    }
    // An elapsed wait is kept, not dropped: if it ends while the player is held or lacks room
    // behind, the scare comes on the first frame that allows it. Clearing the flag first makes it
    // one scare per wait.
    if (readyToShow && spaceBehind && !jugadorRetenido()) {
        readyToShow = false;
        Show_m();
    }
}

eng::Routine Quilleth::waiter() {
    // The upper bound is excluded for whole numbers, so the defaults 10 and 15 give 10 to 14 s.
    waitSeconds = eng::Random::Range(MinTime, MaxTime);
    co_await eng::WaitSeconds(static_cast<float>(waitSeconds));
    readyToShow = true;
}

void Quilleth::OnDisable() {
    // Routines outlive a switched-off component: the old wait must not show the scare the moment
    // the component is back.
    StopRoutine(espera_);
    readyToShow = false;
    timerStarted = false;
    if (!mostrado()) return;
    ResetShow();
    // A switched-off body stops the routine that would take the figure away.
    if (!object()->activeInHierarchy() && QuillethEnemy) QuillethEnemy->SetActive(false);
}

// A wall closer ahead than the figure's back draws the figure in, so that it stands before the
// wall rather than sinking into it.
glm::vec3 Quilleth::sitioFigura(glm::vec3 sitio) const {
    glm::vec3 desde = transform()->position();
    glm::vec3 plano(sitio.x - desde.x, 0, sitio.z - desde.z);
    // Only the horizontal distance counts; the figure keeps the height of its spot. A spot on the
    // player's own axis gives no direction to search and is returned unchanged.
    float lejos = glm::length(plano);
    if (lejos < 1e-4f) return sitio;
    glm::vec3 dir = plano / lejos;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(desde, dir, hit, lejos + kEspaldaFigura, eng::Physics::AllLayers)) return sitio;
    // With the spot 1 m ahead and a wall at 0.8 m, the figure fits at 0.8 - 0.15 = 0.65 m and
    // moves 0.35 m towards the player. A wall at 0.3 m would give 0.15 m, so the 0.4 m minimum
    // wins. A spot already nearer than 0.4 m is never pushed outwards.
    float cabe = std::max(hit.distance - kEspaldaFigura, std::min(kFiguraCerca, lejos));
    return sitio - dir * (lejos - cabe);
}

void Quilleth::Show_m() {
    if (auto* c = GetComponent<FP_Controller>()) c->setEnabled(false);
    auto* entrada = GetComponent<FP_Input>();
    // The pointer's state is saved only once per scare. A second Show_m before the dismissal would
    // otherwise save the freed pointer as the state to restore.
    if (entrada && !entrada->UseMobileInput && !punteroLibre_) {
        auto& in = world().input();
        bloqueoPrevio_ = in.cursorLocked;
        visiblePrevio_ = in.cursorVisible;
        in.cursorLocked = false;
        in.cursorVisible = true;
        punteroLibre_ = true;
    }
    if (QuillethEnemy) {
        QuillethEnemy->SetActive(true);
        if (QuillethPos) QuillethEnemy->transform()->setPosition(sitioFigura(QuillethPos->transform()->position()));
        // Turned after the placing, because the direction is taken from the figure's new position.
        Encarar(QuillethEnemy->transform(), transform()->position());
    }
    if (QuillethButtons) QuillethButtons->SetActive(true);
    glm::vec3 f = QuillethEnemy ? QuillethEnemy->transform()->position() : glm::vec3(0);
    eng::Trace::Record(
        "jump_scare",
        {{"change", "shown"}, {"behind", spaceBehind ? hitBehind.distance : 0.0f}, {"figure", {f.x, f.y, f.z}}});
}

void Quilleth::ResetShow() {
    // While a cut-scene or the trap holds the player the controller stays off here; the rest of
    // the dismissal goes on.
    if (auto* c = GetComponent<FP_Controller>(); c && !jugadorRetenido()) c->setEnabled(true);
    if (punteroLibre_) {
        auto& in = world().input();
        in.cursorLocked = bloqueoPrevio_;
        in.cursorVisible = visiblePrevio_;
        punteroLibre_ = false;
    }
    timerStarted = false;
    if (QuillethEnemy)
        if (auto* a = QuillethEnemy->GetComponent<eng::Animator>()) a->SetTrigger(kDisparadorSalida);
    // The figure stays on for half a second so that its leave trigger can play. This routine is
    // not cancelled by a new scare, so the next wait must be longer than that; the default minimum
    // is 10 s.
    StartRoutine(waiter2());
    if (QuillethButtons) {
        QuillethButtons->SetActive(false);
        // Children switched off during the scare are switched on again under the hidden panel, so
        // the next scare opens with all of them.
        for (size_t i = 0; i < QuillethButtons->transform()->childCount(); ++i)
            QuillethButtons->transform()->GetChild(i)->object()->SetActive(true);
    }
    eng::Trace::Record("jump_scare", {{"change", "dismissed"}, {"body", !jugadorRetenido()}});
}

eng::Routine Quilleth::waiter2() {
    co_await eng::WaitSeconds(kApagarFigura);
    if (QuillethEnemy) QuillethEnemy->SetActive(false);
}

// ---- the doll's sounds -------------------------------------------------------------------------
void HauntedVentriloquistSound::Awake() {
    if (!audioSource) audioSource = GetComponent<eng::AudioSource>();
}

void HauntedVentriloquistSound::Start() { StartRoutine(_mecanimSound()); }

void HauntedVentriloquistSound::tocar(int i, bool yaPuesto) {
    // A missing clip or source only skips the sound; the calling step still advances the stage.
    if (!audioSource || i >= static_cast<int>(sounds.size())) return;
    if (!yaPuesto) audioSource->clip = sounds[i];
    audioSource->Play();
}

eng::Routine HauntedVentriloquistSound::__nextIteration() {
    ++stage;
    co_await eng::NextFrame();
}

eng::Routine HauntedVentriloquistSound::_mecanimSound() {
    auto* animator = GetComponent<eng::Animator>();
    int h[4];
    for (int i = 0; i < 4; ++i) h[i] = eng::Animator::StringToHash(kEstados[i]);
    // No source counts as silent, so the stages keep following the animator even without sound.
    auto callada = [this] { return !audioSource || !audioSource->isPlaying(); };
    auto actual = [&] { return animator ? animator->GetCurrentAnimatorStateInfo(0).shortNameHash : 0; };
    auto siguiente = [&] { return animator ? animator->GetNextAnimatorStateInfo(0).shortNameHash : 0; };
    for (;;) {
        switch (stage) {
            case 0:
                if (callada() && actual() == h[0]) {
                    co_await eng::WaitSeconds(0.4f);
                    tocar(0);
                    co_await eng::Wait(__nextIteration());
                }
                break;
            case 1:
                // The wait comes before the check, so a failed check costs another 3.6 s, while
                // the other stages look again on the next frame.
                co_await eng::WaitSeconds(3.6f);
                if (callada() && actual() == h[1]) {
                    tocar(1);
                    co_await eng::Wait(__nextIteration());
                }
                break;
            case 2:
                // This stage and the following one test the state being blended in, so they react
                // during the transition, before that state becomes the current one.
                if (callada() && siguiente() == h[2]) {
                    tocar(2);
                    co_await eng::Wait(__nextIteration());
                }
                break;
            case 3:
                if (callada() && siguiente() == h[3]) {
                    // The clip is set before the delay, and tocar is then told not to set it
                    // again.
                    if (audioSource && sounds.size() > 3) audioSource->clip = sounds[3];
                    co_await eng::WaitSeconds(0.5f);
                    tocar(3, true);
                    co_await eng::Wait(__nextIteration());
                }
                break;
            default:
                break;
        }
        if (stage == 4) stage = 0;
        // Each pass gives up the frame here; without it a stage whose check fails would loop
        // forever inside one frame.
        co_await eng::NextFrame();
    }
}

// ---- the distance effect -----------------------------------------------------------------------
void ScaryAbberationG::Update() {
    if (!player) return;
    distantion = glm::distance(transform()->position(), player->transform()->position());
    // The distance itself becomes the weight: with the defaults 0 and 1, 0.4 m gives 0.4 and 7 m
    // gives 1. Taking the larger bound keeps std::clamp valid when d2 is below d1; the weight is
    // then d1.
    if (procVol) procVol->weight = std::clamp(distantion, d1, std::max(d1, d2));
}

// The compiler does not check these strings against the members, so renaming a member leaves its
// registered name unchanged.
ENG_REGISTER(QuillerGhost) {
    r.field("show", &QuillerGhost::show);
    r.field("showTime", &QuillerGhost::showTime);
    r.field("hideTimerLow", &QuillerGhost::hideTimerLow);
    r.field("hideTimerHigh", &QuillerGhost::hideTimerHigh);
    r.field("minDistance", &QuillerGhost::minDistance);
    r.field("maxDistance", &QuillerGhost::maxDistance);
    r.field("backAngle", &QuillerGhost::backAngle);
    r.field("scareForce", &QuillerGhost::scareForce);
    r.field("nextTime", &QuillerGhost::nextTime);
    r.field("sound_scream", &QuillerGhost::sound_scream);
    r.field("sound_gone", &QuillerGhost::sound_gone);
    r.field("Camera_m", &QuillerGhost::Camera_m);
    r.field("controller", &QuillerGhost::controller);
    r.field("Quillethka", &QuillerGhost::Quillethka);
    r.field("playerTransform", &QuillerGhost::playerTransform);
    r.field("levelGame", &QuillerGhost::levelGame);
    r.field("onPract", &QuillerGhost::onPract);
    r.field("fear", &QuillerGhost::fear);
    r.field("vesmara", &QuillerGhost::vesmara);
    r.field("mom", &QuillerGhost::mom);
    r.field("haldrek", &QuillerGhost::haldrek);
    r.field("jugador", &QuillerGhost::jugador);
    r.field("quillyHideLowEasy", &QuillerGhost::quillyHideLowEasy);
    r.field("quillyHideHighEasy", &QuillerGhost::quillyHideHighEasy);
    r.field("fatalLevelEasy", &QuillerGhost::fatalLevelEasy);
    r.field("quillyHideLowNormal", &QuillerGhost::quillyHideLowNormal);
    r.field("quillyHideHighNormal", &QuillerGhost::quillyHideHighNormal);
    r.field("fatalLevelNormal", &QuillerGhost::fatalLevelNormal);
    r.field("quillyHideLowHard", &QuillerGhost::quillyHideLowHard);
    r.field("quillyHideHighHard", &QuillerGhost::quillyHideHighHard);
    r.field("fatalLevelHard", &QuillerGhost::fatalLevelHard);
    r.field("quillyHideLowExtreme", &QuillerGhost::quillyHideLowExtreme);
    r.field("quillyHideHighExtreme", &QuillerGhost::quillyHideHighExtreme);
    r.field("fatalLevelExtreme", &QuillerGhost::fatalLevelExtreme);
    r.field("quillyHideLowImpossible", &QuillerGhost::quillyHideLowImpossible);
    r.field("quillyHideHighImpossible", &QuillerGhost::quillyHideHighImpossible);
    r.field("fatalLevelImpossible", &QuillerGhost::fatalLevelImpossible);
    r.method("ShouldGone", &QuillerGhost::ShouldGone);
    r.method("UpdateAppearance", &QuillerGhost::UpdateAppearance);
    r.method("SyncronizeLevels", &QuillerGhost::SyncronizeLevels);
}

ENG_REGISTER(Quilleth) {
    r.field("MinTime", &Quilleth::MinTime);
    r.field("MaxTime", &Quilleth::MaxTime);
    r.field("QuillethEnemy", &Quilleth::QuillethEnemy);
    r.field("QuillethButtons", &Quilleth::QuillethButtons);
    r.field("QuillethPos", &Quilleth::QuillethPos);
    r.field("timerStarted", &Quilleth::timerStarted);
    r.field("readyToShow", &Quilleth::readyToShow);
    r.field("spaceBehind", &Quilleth::spaceBehind);
    r.field("waitSeconds", &Quilleth::waitSeconds);
    r.method("ResetShow", &Quilleth::ResetShow);
    r.method("Show_m", &Quilleth::Show_m);
    r.method("waiter", &Quilleth::waiter);
    r.method("waiter2", &Quilleth::waiter2);
}

ENG_REGISTER(HauntedVentriloquistSound) {
    r.field("sounds", &HauntedVentriloquistSound::sounds);
    r.field("audioSource", &HauntedVentriloquistSound::audioSource);
    r.field("stage", &HauntedVentriloquistSound::stage);
    r.method("_mecanimSound", &HauntedVentriloquistSound::_mecanimSound);
    r.method("__nextIteration", &HauntedVentriloquistSound::__nextIteration);
}

ENG_REGISTER(ScaryAbberationG) {
    r.field("procVol", &ScaryAbberationG::procVol);
    r.field("player", &ScaryAbberationG::player);
    r.field("d1", &ScaryAbberationG::d1);
    r.field("d2", &ScaryAbberationG::d2);
    r.field("distantion", &ScaryAbberationG::distantion);
    r.field("distantionrr", &ScaryAbberationG::distantionrr);
}
