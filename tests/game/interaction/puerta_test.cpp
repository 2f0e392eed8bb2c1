// Hinged doors: the swing, the refusals, the key of the exact type, the sounds by material, the
// hardest level's call, the obstacles, what is hidden inside, and enemies touching them.
#include <algorithm>
#include <cmath>

#include "engine/nav/NavMeshObstacle.h"
#include "game/core/ES_Utilidades.h"
#include "game/core/ST_Audio.h"
#include "game/core/SaveDataPrefs.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Puerta.h"
#include "game/interaction/IT_Recogible.h"
#include "game/interaction/OJ_Contenido.h"
#include "game/player/jugador_fixture.h"
#include "support/EscenaCasa.h"

namespace {
using A = Accion_Interaccion;
class LlaveRoja : public IT_Recogible {};
// Differs from the key only in type. It shows that the door compares the exact type and that a
// derived key is refused.
class LlaveRojaVieja : public LlaveRoja {};
class Moneda : public IT_Recogible {};
}  // namespace
// The declared bases repeat the C++ hierarchy, so the old key is known to the engine as a kind of
// red key and its refusal is a decision of the door.
ENG_REGISTER(LlaveRoja) { r.base<IT_Recogible>(); }
ENG_REGISTER(LlaveRojaVieja) { r.base<LlaveRoja>(); }
ENG_REGISTER(Moneda) { r.base<IT_Recogible>(); }

namespace {
using Campos = nlohmann::json;
constexpr float kDt = 0.02f;  // one physics step a frame

// The house rig with a door hinged at (0, 0, 3) that swings to 90 degrees about Y, keys of a type
// and its subtype, a coin, and the level's preferences.
struct Casa : Mundo {
    // yaw is the closed pose of the door about the vertical axis; grados stays an absolute angle
    // whatever it is.
    explicit Casa(nlohmann::json campos = nlohmann::json::object(), float yaw = 0) : Mundo(EscenaCasa()) {
        nlohmann::json puerta = {{"type", "IT_Puerta"}, {"grados", 90}, {"observacion", "It is locked."}};
        // The table's plain case passes an empty brace, a null JSON value. Iterating it does
        // nothing, so the defaults stand.
        for (auto& [k, v] : campos.items()) puerta[k] = v;
        // The collider starts at the hinge and runs from x 0 to 1 at z 3 while the door is closed.
        // The obstacle is disabled in the scene, so if a test finds it enabled, the door did that.
        agregar({{{"id", "door"},
                  {"name", "Door"},
                  {"tag", "Door"},
                  {"layer", "Interactive"},
                  {"position", {0, 0, 3}},
                  {"rotation", {0, yaw, 0}},
                  {"components",
                   {{{"type", "BoxCollider"}, {"size", {1, 2, 0.1}}, {"center", {0.5, 1, 0}}},
                    {{"type", "NavMeshObstacle"}, {"enabled", false}},
                    puerta}}},
                 {{"id", "state_prefs"}, {"name", "Prefs"}, {"components", {{{"type", "SaveDataPrefs"}}}}},
                 {{"id", "call_point"}, {"name", "CallPoint"}, {"position", {7, 0, 7}}},
                 Item("red_key", {2, 0.1, 1}, "LlaveRoja"),
                 Item("other_red_key", {2.5, 0.1, 1}, "LlaveRoja"),
                 Item("old_red_key", {3, 0.1, 1}, "LlaveRojaVieja"),
                 Item("coin", {3.5, 0.1, 1}, "Moneda")});
        // Set before the first step and for unlocked doors too. The key object gives the type to
        // look for; another key of the same type opens the door as well.
        puerta_()->llave = get<IT_Recogible>("red_key");
        pasos(1);
    }
    IT_Puerta* puerta_() const { return get<IT_Puerta>("door"); }
};

// Helpers are static where they only need the world; acciones and clips read the trace that the
// fixture collects.
class Puerta : public DatosPropios {
protected:
    static IT_Puerta* puerta(Mundo& m) { return m.get<IT_Puerta>("door"); }
    static float yaw(Mundo& m) { return ES_Utilidades::Angulo(m.obj("door")->transform()->localEulerAngles().y); }
    // One press of the hand, with no waiting: a test that wants a second use to count has to let
    // the hand's second pass itself.
    static void usar(Mundo& m) { puerta(m)->Interaccionar(A::Recoger, false); }
    static void segundos(Mundo& m, float s) { m.pasos(static_cast<int>(std::lround(s / kDt))); }
    std::vector<std::string> acciones() const {
        std::vector<std::string> v;
        // Gives the reason for a refusal and the action otherwise, so one list shows openings,
        // closings and refusals in order.
        for (auto& r : deTipo("door")) v.push_back(r.value("reason", r["action"].get<std::string>()));
        return v;
    }
    std::vector<std::string> clips() const { return campos("pool_sound", "clip"); }
};
}  // namespace

TEST_F(Puerta, ASwingTakesThreeAndAHalfSecondsAlongASmoothStep) {
    Casa m;
    usar(m);
    EXPECT_TRUE(puerta(m)->_abierta);
    segundos(m, 0.3f);
    // Slow at first: the smooth step is still small.
    EXPECT_GT(yaw(m), 1.0f);
    EXPECT_LT(yaw(m), 45.0f);
    // Brings the total to 3.55 s, a few steps beyond the end, so the angle is checked at rest.
    segundos(m, 3.25f);
    EXPECT_NEAR(yaw(m), 90.0f, 1e-3f) << "there once 3.5 s have passed";
    EXPECT_EQ(acciones(), std::vector<std::string>{"open"});
    usar(m);
    segundos(m, 3.6f);
    EXPECT_NEAR(yaw(m), 0.0f, 1e-3f);
    EXPECT_EQ(acciones(), (std::vector<std::string>{"open", "close"}));
}

TEST_F(Puerta, TheHandRestsForASecondAfterAUseAndAReversalTurnsBackFromWhereTheDoorIs) {
    Casa m;
    usar(m);
    // Half of the hand's rest. The 0.6 s further down bring it to 1.1 s, so the two checks of the
    // hand lie on either side of the limit.
    segundos(m, 0.5f);
    usar(m);  // within the hand's second: ignored
    EXPECT_TRUE(puerta(m)->_abierta);
    EXPECT_FALSE(puerta(m)->VisibleParaMano());
    segundos(m, 0.6f);
    EXPECT_TRUE(puerta(m)->VisibleParaMano());
    float aMitad = yaw(m);
    // Requires a clear opening first; from an angle near zero the smaller angle after the reversal
    // would prove little.
    ASSERT_GT(aMitad, 5.0f);
    usar(m);  // reversed at 1.1 s
    // A single step is enough to tell the directions apart: a door that restarted from its open
    // pose would jump up instead of falling below aMitad.
    m.pasos(1);
    EXPECT_LT(yaw(m), aMitad) << "it turns back from its current angle";
    segundos(m, 3.6f);
    EXPECT_NEAR(yaw(m), 0.0f, 1e-3f) << "closed 3.5 s after the second tap";
}

TEST_F(Puerta, TheColliderLetsThingsThroughForTheFirstPartOfASwing) {
    Casa m;
    usar(m);
    // 1.3 s and then 1.5 s leave five steps on either side of the 1.4 s limit, so the exact step
    // at which it falls does not matter.
    segundos(m, 1.3f);
    EXPECT_TRUE(m.get<eng::BoxCollider>("door")->isTrigger);
    segundos(m, 0.2f);
    EXPECT_FALSE(m.get<eng::BoxCollider>("door")->isTrigger) << "solid again after 3.5 / 2.5 = 1.4 s";
}

TEST_F(Puerta, EachRefusalAndOpeningInATable) {
    struct Caso {
        const char* nombre;
        nlohmann::json campos;
        const char* enCartera;  // item carried, or null
        const char* enUso;      // item in the in-use slot, or null
        bool abre;
        const char* motivo;  // the refusal, or null
        bool sonidoCerrada;  // the locked sound
    };
    // abre and motivo are not opposites: the hand that does not show neither opens the door nor
    // gives a reason. The sound is separate as well, since a metal door refuses silently and a
    // blocked one only sounds when lockedSound is set.
    const Caso casos[] = {
        {"plain", {}, nullptr, nullptr, true, nullptr, false},
        {"locked, no key", {{"cerradaConLlave", true}}, nullptr, nullptr, false, "locked", true},
        {"locked, another type", {{"cerradaConLlave", true}}, "coin", nullptr, false, "locked", true},
        {"locked, a subtype of the key's type",
         {{"cerradaConLlave", true}},
         "old_red_key",
         nullptr,
         false,
         "locked",
         true},
        {"locked, another key of the type",
         {{"cerradaConLlave", true}},
         "other_red_key",
         nullptr,
         true,
         nullptr,
         false},
        {"locked, the key in use", {{"cerradaConLlave", true}}, nullptr, "red_key", true, nullptr, false},
        {"locked, a metal door",
         {{"cerradaConLlave", true}, {"tipoDeSonido", "Metal"}},
         nullptr,
         nullptr,
         false,
         "locked",
         false},
        {"blocked, even with the key",
         {{"bloqueada", true}, {"cerradaConLlave", true}},
         "red_key",
         nullptr,
         false,
         "blocked",
         false},
        {"blocked with the locked sound",
         {{"bloqueada", true}, {"lockedSound", true}},
         nullptr,
         nullptr,
         false,
         "blocked",
         true},
        {"a hand that does not show", {{"visibleParaMano", false}}, nullptr, nullptr, false, nullptr, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        Casa m(c.campos);
        IT_Cartera* cartera = m.get<IT_Cartera>("inventory");
        // The carried slot and the in-use slot are filled separately, because the door accepts its
        // key from either.
        if (c.enCartera) cartera->Asignar_ElementoEnCartera(m.get<IT_Recogible>(c.enCartera));
        if (c.enUso) cartera->Asignar_ElementoEnUso(m.get<IT_Recogible>(c.enUso));
        usar(m);
        // Leaves time for the sound and the observation to reach the trace, but is too short for a
        // second use.
        segundos(m, 0.5f);
        EXPECT_EQ(puerta(m)->_abierta, c.abre);
        // Stays empty when the case has neither an opening nor a reason, and then a single door
        // record of whatever kind fails the comparison.
        std::vector<std::string> esperado;
        if (c.abre) esperado = {"open"};
        if (c.motivo) esperado = {c.motivo};
        EXPECT_EQ(acciones(), esperado);
        auto c2 = clips();
        // Counts just the locked clip, since doors that open play their own sounds and those are
        // not judged here.
        EXPECT_EQ(std::count(c2.begin(), c2.end(), "sounds/door_locked.wav"), c.sonidoCerrada ? 1 : 0);
        if (c.motivo) {
            auto obs = deTipo("observe");
            ASSERT_FALSE(obs.empty());
            EXPECT_EQ(obs.back()["text"], "It is locked.");
        }
        if (c.abre && c.enCartera) {
            // Compares the object and not its type: after the opening the very same key is still
            // in the wallet.
            EXPECT_EQ(cartera->ElementoEnCartera.get(), m.get<IT_Recogible>(c.enCartera)) << "the key is kept";
        }
    }
}

TEST_F(Puerta, AnUnlockedDoorStaysUnlockedAndAOnceOnlyDoorStaysOpen) {
    {
        Casa m(Campos{{"cerradaConLlave", true}});
        m.get<IT_Cartera>("inventory")->Asignar_ElementoEnCartera(m.get<IT_Recogible>("red_key"));
        usar(m);
        // Emptied after the first use, so the opening at the end can only succeed if the door
        // remembers that it was unlocked.
        m.get<IT_Cartera>("inventory")->Vaciar();
        segundos(m, 1.1f);
        usar(m);
        segundos(m, 1.1f);
        usar(m);
        EXPECT_EQ(acciones(), (std::vector<std::string>{"open", "close", "open"})) << "no key needed any more";
    }
    trazas.clear();
    {
        Casa m(Campos{{"abrirSoloUnaVez", true}});
        usar(m);
        segundos(m, 1.1f);
        // The hand has rested by now, so the refusal, recorded as "once", comes from the door's
        // setting.
        usar(m);
        EXPECT_TRUE(puerta(m)->_abierta);
        EXPECT_EQ(acciones(), (std::vector<std::string>{"open", "once"}));
    }
}

TEST_F(Puerta, EachMaterialPlaysItsOwnClipsAndMetalDoorsNone) {
    struct Caso {
        const char* material;
        // The second list belongs to Abrir_PuertaConCerrojo. Where it has two clips, the first
        // comes before the opening sound: the locked clip, or the closing one for Boxebox.
        std::vector<std::string> abrirCerrar, cerrojo;
    };
    const std::string ab = "sounds/door_open.wav", ce = "sounds/door_close.wav", lo = "sounds/door_locked.wav";
    const Caso casos[] = {
        {"Madera", {ab, ce}, {lo, ab}},
        {"Tejido", {ab, ab}, {ab}},  // the metal-door clip both ways (our library maps it to door_open)
        {"Metal", {}, {}},
        {"Boxebox", {ab, ce}, {ce, ab}},
        {"Shkafchik", {ab, ce}, {lo, ab}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.material);
        Casa m(Campos{{"tipoDeSonido", c.material}});
        // Cleared after the house is built, so sounds traced during its construction are left out
        // as well as those of the previous material.
        trazas.clear();
        usar(m);
        segundos(m, 1.1f);
        usar(m);
        EXPECT_EQ(clips(), c.abrirCerrar);
        // Separates the sounds of the two uses from those of the bolt, which are compared on their
        // own.
        trazas.clear();
        puerta(m)->Abrir_PuertaConCerrojo();
        EXPECT_EQ(clips(), c.cerrojo);
        EXPECT_FALSE(puerta(m)->VisibleParaMano()) << "the bolt hides the hand";
    }
    // Only the wooden door's opening and closing set the pool source's reach, to 5 m.
    Casa m;
    usar(m);
    auto s = deTipo("pool_sound");
    ASSERT_FALSE(s.empty());
    // The record carries the index of the pool source that played the clip; the reach is read from
    // that same source.
    EXPECT_FLOAT_EQ(m.get<ST_Audio>("pool")->fuente(s.back()["source"].get<int>())->maxDistance, 5.0f);
}

TEST_F(Puerta, OnTheHardestLevelThePlayersOpeningCallsBothEnemiesButAnEnemysOwnDoesNot) {
    Casa m(Campos{{"invokeEnemyOnSound", true}});
    // Placed at (7, 0, 7), away from the door at (0, 0, 3), so the positions checked below show
    // that enemies are sent to the call point and not to the door.
    puerta(m)->vesmaraInvokePosition = m.obj("call_point")->transform();
    // 5 is the level at which the call is made; the last part of the test lowers it to 4 and
    // expects no more noise.
    m.get<SaveDataPrefs>("state_prefs")->levelGame = 5;
    usar(m);
    auto ruidos = deTipo("noise");
    ASSERT_EQ(ruidos.size(), 2u);
    EXPECT_EQ(ruidos[0]["enemy"], "Enemy");
    EXPECT_EQ(ruidos[1]["enemy"], "Enemy2");
    for (auto& r : ruidos) EXPECT_EQ(r["position"], nlohmann::json::array({7, 0, 7}));
    segundos(m, 1.1f);
    // Marks the door as being used by an enemy for a while. The use that follows falls within that
    // time and must not add to the two noises already traced.
    puerta(m)->CorotEnemyOpenSoundAntidot();  // an enemy opens it
    usar(m);
    EXPECT_EQ(deTipo("noise").size(), 2u);
    // Passes the 1.5 s by a few steps, after which the mark has to be gone by itself.
    segundos(m, 1.6f);
    EXPECT_FALSE(puerta(m)->IEnemAndIInteract) << "the enemy's time at the door plus 1.5 s";
    m.get<SaveDataPrefs>("state_prefs")->levelGame = 4;
    usar(m);
    EXPECT_EQ(deTipo("noise").size(), 2u) << "only the hardest level";
}

TEST_F(Puerta, TheObstacleFollowsTheLocksAndTheOpenObstacleTheDoor) {
    Casa m(Campos{{"cerradaConLlave", true}});
    m.agregar({{{"id", "gap"}, {"name", "Gap"}}});
    puerta(m)->openedObstacle = m.obj("gap");
    auto* obstaculo = m.get<eng::NavMeshObstacle>("door");
    // The door brings its obstacles up to date as the world steps, so the changes of state in this
    // test are followed by a step before the check.
    m.pasos(1);
    // The scene created it disabled: the lock alone has turned it on.
    EXPECT_TRUE(obstaculo->enabled());
    EXPECT_FALSE(m.obj("gap")->activeSelf());
    m.get<IT_Cartera>("inventory")->Asignar_ElementoEnCartera(m.get<IT_Recogible>("red_key"));
    usar(m);
    m.pasos(1);
    // The second obstacle follows the leaf and not the lock: inactive while the door was closed,
    // active once it has opened.
    EXPECT_TRUE(m.obj("gap")->activeSelf());
    EXPECT_TRUE(obstaculo->enabled()) << "a key door keeps its obstacle after it was unlocked";
    puerta(m)->disblockOpening();
    m.pasos(1);
    // Unblocking releases the obstacle that the key left in place, and the block below puts it
    // back, so the two calls are exact opposites here.
    EXPECT_FALSE(obstaculo->enabled());
    puerta(m)->BlockOpening();
    m.pasos(1);
    EXPECT_TRUE(obstaculo->enabled());
}

TEST_F(Puerta, UsingTheDoorRevealsWhatIsHiddenInsideEvenWhenItRefuses) {
    Casa m(Campos{{"bloqueada", true}});
    m.agregar({{{"id", "shelf"}, {"name", "Shelf"}, {"components", {{{"type", "OJ_Posicion"}}}}}});
    auto* punto = m.get<OJ_Posicion>("shelf");
    punto->ObtenerPosicion(m.get<IT_Recogible>("coin"));
    // Hidden by hand after it was given to the shelf, so finding it active later is the door's
    // doing.
    m.obj("coin")->SetActive(false);
    puerta(m)->posicion = punto;
    // The door is blocked and the action is not the one that opens, yet the reveal still happens:
    // it comes before both decisions.
    puerta(m)->Interaccionar(A::Observar, false);  // any action
    EXPECT_TRUE(m.obj("coin")->activeSelf());
    EXPECT_FALSE(puerta(m)->_abierta);
}

TEST_F(Puerta, StartsWhereTheSceneSaysWithAnglesBroughtIntoRange) {
    // Closed at 270 degrees, that is -90: the open pose 90 is an absolute angle on the axis.
    Casa m(Campos{{"abiertaPorDefecto", true}}, 270);
    EXPECT_TRUE(puerta(m)->_abierta);
    EXPECT_NEAR(puerta(m)->rotacionCerrada.y, -90.0f, 1e-3f);
    // Already at the open angle with just one step run, so a door that starts open is placed there
    // and does not swing. Were 90 relative to the closed -90, this would read 0.
    EXPECT_NEAR(yaw(m), 90.0f, 1e-3f);
    usar(m);
    // The way back is 180 degrees, twice the usual swing, and still takes 3.5 s: the time is fixed
    // and the speed follows from the angle.
    segundos(m, 3.6f);
    EXPECT_NEAR(yaw(m), -90.0f, 1e-3f);
}

TEST_F(Puerta, TheOpenAndCloseEventsAreRaisedByInteractionAndAnnouncedAgain) {
    Casa m;
    // The listeners hold these counters by reference, so a repeated event shows up as a higher
    // number and not merely as a flag.
    int abiertas = 0, cerradas = 0;
    puerta(m)->OpenEvent.AddListener([&](const eng::Value&) { ++abiertas; });
    puerta(m)->CloseEvent.AddListener([&](const eng::Value&) { ++cerradas; });
    usar(m);
    segundos(m, 1.1f);
    usar(m);
    EXPECT_EQ(abiertas, 1);
    EXPECT_EQ(cerradas, 1);
    // Raises the event of the state the door is in. It was just closed, so the closing count rises
    // and the opening count stays at 1.
    puerta(m)->CheckIfOpen();
    EXPECT_EQ(cerradas, 2);
    puerta(m)->Open_PuertaBezZamka();  // scene calls raise nothing
    EXPECT_EQ(abiertas, 1);
}

TEST_F(Puerta, AnEnemyTouchingADoorThatInteractsWithEnemiesIsTold) {
    for (bool interactua : {true, false}) {
        SCOPED_TRACE(interactua);
        trazas.clear();
        Casa m(Campos{{"interaccionaConEnemigo", interactua}});
        // The body waits 3 m behind the door and has the x of the leaf's middle, 0.5. The later
        // move changes only z and puts it right into the collider.
        m.agregar({{{"id", "body"},
                    {"name", "Body"},
                    {"tag", "Enemy"},
                    {"position", {0.5, 1, 6}},
                    {"components",
                     {{{"type", "Rigidbody"}, {"isKinematic", true}},
                      {{"type", "BoxCollider"}, {"size", {0.5, 1.8, 0.5}}, {"isTrigger", true}}}}}});
        m.pasos(1);
        m.obj("body")->transform()->setPosition({0.5f, 1, 3});
        // Two steps let the physics report the contact; the body stays in place, and the single
        // record expected means that staying is not reported again.
        m.pasos(2);
        // The told enemy goes on to open the door: only the touches count here.
        std::vector<nlohmann::json> toques;
        for (auto& r : deTipo("door"))
            if (r["action"] == "enemy_touch") toques.push_back(r);
        if (interactua) {
            // ASSERT, because the record is indexed right after. With the setting off, the same
            // contact must leave no such record.
            ASSERT_EQ(toques.size(), 1u);
            EXPECT_EQ(toques[0]["action"], "enemy_touch");
            EXPECT_EQ(toques[0]["enemy"], "Enemy") << "the first enemy's controller";
        } else {
            EXPECT_TRUE(toques.empty());
        }
    }
}
