// The first chapter: the safe that opens only for the code note, the diamond door that takes the
// button and counts one chapter, and the phones: the ring that draws the main enemy a second later
// (unless it is chasing the player), the call that ends when the mobile is dropped, and the smash.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/core/ES_Utilidades.h"
#include "game/enemies/enemigo_fixture.h"
#include "game/interaction/IT_Cartera.h"
#include "game/player/jugador_fixture.h"
#include "game/puzzles/PZ_1_CajaFuerte.h"
#include "game/puzzles/PZ_1_Celular.h"
#include "game/puzzles/PZ_Puerta_Final.h"
#include "support/EscenaCasa.h"

namespace {
using A = Accion_Interaccion;
using json = nlohmann::json;
// segundos converts with this value, so waits are right only while it equals the step that pasos
// advances by.
constexpr float kDt = 0.02f;

// The house rig with the safe (its door hinged under it, the button inside), the diamond door with
// its animator, the final door, and the pieces to carry: the code note, two buttons, a key.
struct Estudio : Mundo {
    Estudio() : Mundo(EscenaCasa()) {
        agregar(
            {{{"id", "safe"},
              {"name", "Safe"},
              {"components",
               {{{"type", "PZ_1_CajaFuerte"},
                 {"caja", "#safe_hinge/Transform"},
                 {"botonDeDiamante", "#button"},
                 {"_grados", -100},
                 {"observacion", "The safe wants a code."}}}},
              {"children", {{{"id", "safe_hinge"}, {"name", "Hinge"}, {"rotation", {10, 0, 0}}}}}},
             {{"id", "door"},
              {"name", "Diamond Door"},
              {"components",
               {{{"type", "Animator"}, {"controller", "animators/diamond_door.json"}},
                {{"type", "PZ_1_Puerta"}, {"animator", "#door/Animator"}, {"observacion", "It wants a diamond."}}}}},
             {{"id", "final"}, {"name", "Final"}, {"components", {{{"type", "PZ_Puerta_Final"}}}}},
             Item("note", {2, 0.1, 1}, "PZ_1_Codigo"),
             Item("button", {0, 0.1, 2}, "PZ_1_BotonDiamante"),
             Item("button2", {0.5, 0.1, 2}, "PZ_1_BotonDiamante"),
             Item("key", {3, 0.1, 1})});
        // Hidden before the first step so that the safe can be seen to reveal it. A test that
        // needs the button without opening the safe has to activate it first.
        obj("button")->SetActive(false);
        pasos(1);
    }
    PZ_1_CajaFuerte* caja() const { return get<PZ_1_CajaFuerte>("safe"); }
    PZ_1_Puerta* puerta() const { return get<PZ_1_Puerta>("door"); }
    IT_Cartera* cartera() const { return get<IT_Cartera>("inventory"); }
    // Puts the piece straight into the wallet without going through its pick-up, so a test depends
    // only on what is held, not on how it got there.
    void llevar(const char* id) { cartera()->Asignar_ElementoEnCartera(get<IT_Recogible>(id)); }
    // Rounded, not just cast: a float quotient can fall slightly under a whole number and the cast
    // would then lose a step. 0.5 s gives 25 steps.
    void segundos(float s) { pasos(static_cast<int>(std::lround(s / kDt))); }
    // Angulo gives the yaw as a signed angle, so the open door reads about -98 and can be compared
    // with the negative _grados rather than with the equivalent 262.
    float yawCaja() const { return ES_Utilidades::Angulo(obj("safe_hinge")->transform()->localEulerAngles().y); }
};

class Capitulo1 : public DatosPropios {
protected:
    // Tests compare the whole ordered list, so a step that is missing, repeated or out of order
    // fails them.
    std::vector<std::string> pasosDelCapitulo() const { return campos("chapter", "step"); }
    std::vector<std::string> observado() const { return campos("observe", "text"); }
};
}  // namespace

TEST_F(Capitulo1, TheSafeOpensOnceForTheCodeAndSwingsTwoSecondsTowardItsAngle) {
    Estudio m;
    // Both refusals: nothing held, then a wrong piece. The cast is needed because nullptr and a
    // string literal have different types, and the braced list could not deduce one element type
    // from them.
    for (const char* llevado : {static_cast<const char*>(nullptr), "key"}) {
        SCOPED_TRACE(llevado ? llevado : "empty hands");
        m.cartera()->Vaciar();
        if (llevado) m.llevar(llevado);
        m.caja()->Interaccionar(A::Recoger, false);
        m.segundos(0.5f);  // the line shows its text after a moment
        EXPECT_FALSE(m.caja()->abierto);
    }
    // One text for each refused use, the same for empty hands as for the wrong piece.
    EXPECT_EQ(observado(), (std::vector<std::string>(2, "The safe wants a code.")));
    EXPECT_FALSE(m.obj("button")->activeSelf());
    m.cartera()->Vaciar();
    m.llevar("note");
    m.caja()->Interaccionar(A::Soltar, false);  // only the hand opens it
    EXPECT_FALSE(m.caja()->abierto);
    m.caja()->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(m.caja()->abierto);
    EXPECT_TRUE(m.obj("button")->activeSelf()) << "the button shows at once";
    EXPECT_TRUE(m.get<IT_Recogible>("button")->VisibleParaMano());
    EXPECT_EQ(m.cartera()->ElementoEnCartera.get(), m.get<IT_Recogible>("note")) << "the note stays in the hand";
    m.pasos(1);
    EXPECT_FALSE(m.caja()->VisibleParaMano());
    // About 1 s into the easing the yaw should be near -100 * (1 - e^-2), or -86. A door that
    // snapped to -100 would fail the bound at -99.
    m.segundos(1.0f);
    float aMitad = m.yawCaja();
    EXPECT_LT(aMitad, -50.0f);
    EXPECT_GT(aMitad, -99.0f);
    // Brings the total to about 2.2 s, past the two seconds of movement, so this reading is the
    // resting angle: about -98.2.
    m.segundos(1.2f);
    float alFinal = m.yawCaja();
    // Eased at 2 per second for 2 s: 1 - e^-4 of the way, near but short of the angle.
    EXPECT_NEAR(alFinal, -100.0f * (1 - std::exp(-4.0f)), 1.0f);
    // The hinge starts with a pitch of 10 in the scene, which shows that the swing changes the yaw
    // without resetting the other axis.
    EXPECT_NEAR(ES_Utilidades::Angulo(m.obj("safe_hinge")->transform()->localEulerAngles().x), 10.0f, 1e-3f)
        << "its pitch kept";
    // The note is still in the wallet, so this use meets the condition for opening and does
    // nothing only because the safe is already open.
    m.caja()->Interaccionar(A::Recoger, false);
    m.segundos(1.0f);
    EXPECT_FLOAT_EQ(m.yawCaja(), alFinal) << "left where the two seconds ended; a second use does nothing";
    // The two refusals come from the loop. Using Soltar with the note and using the open safe
    // again leave no step behind.
    EXPECT_EQ(pasosDelCapitulo(), (std::vector<std::string>{"safe_refused", "safe_refused", "safe_open"}));
}

TEST_F(Capitulo1, TheDiamondDoorTakesTheButtonOpensAndCountsOneChapter) {
    Estudio m;
    // Estudio hides the button. Left hidden, it would make the later check that the door
    // deactivates it pass without the door doing anything.
    m.obj("button")->SetActive(true);
    m.puerta()->Interaccionar(A::Recoger, false);
    m.segundos(0.5f);
    EXPECT_EQ(observado(), std::vector<std::string>{"It wants a diamond."});
    m.llevar("button");
    // The right piece is already held here, so only the kind of action can be what keeps the door
    // shut.
    m.puerta()->Interaccionar(A::Soltar, false);
    m.puerta()->Interaccionar(A::Llamar, false);
    m.segundos(0.5f);
    EXPECT_FALSE(m.puerta()->abierto) << "other actions are ignored";
    EXPECT_EQ(observado().size(), 1u) << "without a text";
    // The piece is deactivated, the wallet emptied and the final door's count raised inside this
    // call; the checks up to the count run before another step.
    m.puerta()->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(m.puerta()->abierto);
    EXPECT_FALSE(m.obj("button")->activeSelf()) << "consumed";
    EXPECT_EQ(m.cartera()->ElementoEnCartera.get(), nullptr);
    EXPECT_FALSE(m.puerta()->VisibleParaMano());
    EXPECT_EQ(m.get<PZ_Puerta_Final>("final")->puzles_Desbloqueados, 1);
    // The animator is given a step to act on the door's request before its state is read.
    m.pasos(1);
    EXPECT_TRUE(m.get<eng::Animator>("door")->GetCurrentAnimatorStateInfo(0).IsName("Open"));
    // A second button at the open door is kept for the other sockets that want one.
    m.llevar("button2");
    // The action and the piece are both right, so only the open state protects button2 from being
    // consumed and the count from reaching 2.
    m.puerta()->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(m.obj("button2")->activeSelf());
    EXPECT_EQ(m.get<PZ_Puerta_Final>("final")->puzles_Desbloqueados, 1);
    auto r = deTipo("chapter");
    // One record in all: unlike the safe, this door shows its text on a refusal without recording
    // a step. The assertion stops the test before r[0] is read from an empty list.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]["step"], "door_open");
    EXPECT_EQ(r[0]["solved"], 1);
}

namespace {
// The enemy house with a landline at (6, 0, 0), the point it sends the enemy to at (5, 0, 0), and
// the mobile; the enemy has its trigger zone, so it strikes what it walks into.
struct ConTelefono : casa::Casa {
    // Static because it runs while the base class is still being given its options, before this
    // object exists. The landline and the mobile refer to each other, so both have to be in the
    // same scene description.
    static casa::Opciones Con(casa::Opciones o) {
        o.extra.push_back(
            {{"id", "landline"},
             {"name", "Landline"},
             {"tag", "EnemyObject"},
             {"position", {6, 0, 0}},
             {"components",
              {{{"type", "BoxCollider"}, {"size", {2.4, 2, 2.4}}, {"center", {0, 1, 0}}, {"isTrigger", true}},
               {{"type", "AudioSource"}, {"clip", "sounds/ambience.wav"}, {"loop", true}, {"playOnAwake", false}},
               {{"type", "PZ_1_Telefono"},
                {"enemigo", "#enemy/EN_Enemigo"},
                {"celular", "#mobile/PZ_1_Celular"},
                {"audioLlamada", "#landline/AudioSource"},
                {"audioDestruirTelefono", "#smash/AudioSource"},
                {"puntoNavMesh", "#point/Transform"},
                {"telefonoSano", "#whole"},
                {"telefonoRoto", "#broken"},
                {"particulasExplosion", "#splinters"},
                {"scriptObservar", "#bell"}}}},
             {"children",
              {{{"id", "whole"}, {"name", "Whole"}},
               {{"id", "broken"}, {"name", "Broken"}, {"active", false}},
               {{"id", "splinters"}, {"name", "Splinters"}, {"active", false}},
               {{"id", "bell"}, {"name", "Bell"}},
               {{"id", "smash"},
                {"name", "Smash"},
                {"components", {{{"type", "AudioSource"}, {"clip", "sounds/drop.wav"}, {"playOnAwake", false}}}}}}}});
        // The landline's trigger box is 2.4 wide around x = 6 and so spans 4.8 to 7.2. This point
        // at x = 5 is inside it, which lets an enemy that walks here touch the phone.
        o.extra.push_back({{"id", "point"}, {"name", "Point"}, {"position", {5, 0, 0}}});
        o.extra.push_back({{"id", "mobile"},
                           {"name", "Mobile"},
                           {"position", {-3, 0.1, 0}},
                           {"components",
                            {{{"type", "Rigidbody"}, {"mass", 0.2}},
                             {{"type", "BoxCollider"}, {"size", {0.07, 0.02, 0.14}}},
                             {{"type", "PZ_1_Celular"}, {"telefono", "#landline/PZ_1_Telefono"}}}}});
        return o;
    }
    // The enemy is blind by default, so that seeing the player does not interfere with its answer
    // to the ring. A test about the chase passes its own options.
    explicit ConTelefono(casa::Opciones o = Ciego()) : casa::Casa(Con(std::move(o))) {
        // The capsule is 1.8 high and centred at 0.9, so it covers the enemy from its feet at 0 up
        // to 1.8.
        auto* zona = obj("enemy")->AddComponent<eng::CapsuleCollider>();
        zona->isTrigger = true;
        zona->height = 1.8f;
        zona->radius = 0.45f;
        zona->center = {0, 0.9f, 0};
        // Kinematic, so that gravity and contacts do not move the enemy while its own code walks
        // it.
        obj("enemy")->AddComponent<eng::Rigidbody>()->isKinematic = true;
        pasos(2);
    }
    static casa::Opciones Ciego() {
        casa::Opciones o;
        o.ciego = true;
        return o;
    }
    PZ_1_Telefono* telefono() const { return get<PZ_1_Telefono>("landline"); }
    PZ_1_Celular* celular() const { return get<PZ_1_Celular>("mobile"); }
    // Reads the audio source, not the phone's sonando flag: after a hang-up the flag falls at
    // once, while the sound is given one more step to stop.
    bool suena() const { return get<eng::AudioSource>("landline")->isPlaying(); }
};

// Keeps only the phone's noises, so that a noise of another kind in the same trace cannot upset
// the counts.
std::vector<json> RuidosDeTelefono(const std::vector<json>& ruidos) {
    std::vector<json> v;
    for (auto& r : ruidos)
        if (r["kind"] == "EscucharTelefono") v.push_back(r);
    return v;
}
}  // namespace

TEST_F(Capitulo1, ARingDrawsTheEnemyASecondLaterOnceAndDroppingTheMobileEndsIt) {
    ConTelefono c;
    c.celular()->Interaccionar(A::Llamar, false);
    EXPECT_TRUE(c.telefono()->sonando);
    EXPECT_TRUE(c.telefono()->Disponible());
    EXPECT_TRUE(c.suena());
    // 0.9 s and then 0.2 s bracket the one-second delay. The second call comes at 0.9 s; if it
    // restarted the delay, no noise would be there yet at 1.1 s.
    c.segundos(0.9f);
    EXPECT_TRUE(RuidosDeTelefono(deTipo("noise")).empty()) << "not before a second";
    c.celular()->Llamar();  // again while it rings: nothing new
    c.segundos(0.2f);
    auto ruidos = RuidosDeTelefono(deTipo("noise"));
    ASSERT_EQ(ruidos.size(), 1u);
    // The enemy is sent to the point at x = 5, not to the phone itself at x = 6.
    EXPECT_EQ(ruidos[0]["position"], (json{5, 0, 0}));
    // Reaches 2.1 s. Had the call at 0.9 s started a delay of its own, a second noise would have
    // appeared at about 1.9 s.
    c.segundos(1.0f);
    EXPECT_EQ(RuidosDeTelefono(deTipo("noise")).size(), 1u) << "once per ring";
    // The mobile taken and dropped: the call ends within a frame.
    c.celular()->Recoger(IT_Recogible::TextoVacio);
    c.celular()->Soltar(IT_Recogible::TipoDeCaida::DejarCaer);
    EXPECT_FALSE(c.telefono()->sonando);
    c.pasos(1);
    EXPECT_FALSE(c.suena());
    EXPECT_FALSE(c.telefono()->Disponible());
    // Hanging up is not smashing: the phone does not count as used.
    EXPECT_FALSE(c.telefono()->Utilizado());
    EXPECT_EQ(pasosDelCapitulo(), (std::vector<std::string>{"phone_ring", "phone_hung_up"}));
}

TEST_F(Capitulo1, AnEnemyChasingThePlayerDoesNotHearTheRing) {
    // Built from the plain options rather than from Ciego, because this enemy has to see.
    casa::Opciones o;
    o.jugador = {0, 0.95f, 8};  // seen at once
    ConTelefono c(o);
    c.segundos(0.5f);
    // The chase has to be running before the call, otherwise the enemy would be free to hear it.
    ASSERT_TRUE(c.enemigo()->PersiguiendoAlJugador());
    c.telefono()->Llamar();
    // Longer than the one-second delay, so the moment at which the noise would be made has passed.
    c.segundos(1.5f);
    EXPECT_TRUE(RuidosDeTelefono(deTipo("noise")).empty());
    EXPECT_TRUE(c.telefono()->sonando) << "it rings on";
}

TEST_F(Capitulo1, TheEnemyReachesTheRingingPhoneSmashesItOnceAndPatrolsAgain) {
    ConTelefono c;
    c.telefono()->Llamar();
    bool roto = false;
    // Gives the enemy up to 1500 steps, 30 s, to walk there, and stops at the first step that
    // finds the phone used. The checks below therefore see the smash while its splinters and sound
    // are still active.
    for (int i = 0; i < 1500 && !roto; ++i) {
        c.pasos(1);
        roto = c.telefono()->Utilizado();
    }
    ASSERT_TRUE(roto) << "the enemy came and struck it";
    // The mobile is marked even though this call was started at the landline.
    EXPECT_TRUE(c.celular()->Llamo);
    EXPECT_FALSE(c.telefono()->sonando);
    EXPECT_FALSE(c.obj("whole")->activeSelf());
    EXPECT_TRUE(c.obj("broken")->activeSelf());
    EXPECT_TRUE(c.obj("splinters")->activeSelf());
    EXPECT_FALSE(c.obj("bell")->activeSelf());
    EXPECT_TRUE(c.get<eng::AudioSource>("smash")->isPlaying());
    EXPECT_EQ(c.enemigo()->estadoActual(), EN_Enemigo::Estado::Patrulla) << "back on patrol";
    // A second strike while smashed, and a new call, do nothing.
    c.telefono()->Interaccionar();
    c.telefono()->Llamar();
    // Outlasts the 3 s of splinters and also the one-second delay that a newly accepted call would
    // have had.
    c.segundos(3.1f);
    EXPECT_FALSE(c.obj("splinters")->activeSelf()) << "the splinters show for 3 s";
    EXPECT_FALSE(c.telefono()->sonando);
    EXPECT_EQ(pasosDelCapitulo(), (std::vector<std::string>{"phone_ring", "phone_smash"}));
}

TEST_F(Capitulo1, TwoStrikesInTheSmashsFirstMomentsSmashItOnce) {
    ConTelefono c;
    c.telefono()->Llamar();
    c.pasos(1);
    // Strikes directly instead of waiting for the enemy to walk to the phone, which fixes the time
    // between the two strikes.
    c.telefono()->Interaccionar();
    c.segundos(0.2f);
    c.telefono()->Interaccionar();  // a second enemy before the smash is done
    // The result is read 0.6 s after the first strike.
    c.segundos(0.4f);
    EXPECT_TRUE(c.telefono()->Utilizado());
    auto pasos = pasosDelCapitulo();
    EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "phone_smash"), 1);
}
