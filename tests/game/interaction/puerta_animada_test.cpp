// Animated doors (their animator moves them) and the older code-turned door: the key opening that
// unlocks for good, the interaction and delayed events of every use, the animator's integer, the
// collider that lets the player out before it turns solid, the sounds by material, and the older
// door that answers every tap.
#include <cmath>
#include <map>

#include "engine/anim/Animator.h"
#include "game/core/ES_Utilidades.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_DoorAnim.h"
#include "game/interaction/IT_Recogible.h"
#include "game/player/JG_Vision.h"
#include "game/player/jugador_fixture.h"
#include "support/EscenaCasa.h"

namespace {
using A = Accion_Interaccion;
// A key type of its own, as the coin is made with Item's default type and so cannot pass for it.
class LlaveVerja : public IT_Recogible {};
}  // namespace
// The scene names this type by string, so it has to be registered. The anonymous namespace is
// closed around the macro so that it expands at global scope.
ENG_REGISTER(LlaveVerja) { r.base<IT_Recogible>(); }

namespace {
using Campos = nlohmann::json;
// Seconds in one step of the world. Tests give times in seconds and segundos turns them into
// steps: 1.1 s is 55 of them.
constexpr float kDt = 0.02f;

// Every clip an animated door can play, each a file of its own so the trace tells them apart.
const std::map<std::string, std::string> kClips = {
    {"openGates", "sounds/gate.wav"},
    {"openCrank", "sounds/jump.wav"},
    {"openLever", "sounds/land.wav"},
    {"ElevatorDoorOpen", "sounds/ui_select.wav"},
    {"ElevatorDoorClose", "sounds/ui_select_2.wav"},
    {"drawerOpen", "sounds/box_open.wav"},
    {"drawerClose", "sounds/box_close.wav"},
    {"puerta_metal_abrir", "sounds/door_metal.wav"},
    {"shkaO", "sounds/cupboard_open.wav"},
    {"shkaclo", "sounds/cupboard_close.wav"},
};

// Edits its own copy of the scene, taken by value. The clips go into the first component of the
// object whose id is "sounds", so the sound library has to stay first there; without an object of
// that id the scene comes back unchanged.
nlohmann::json ConSonidos(nlohmann::json e) {
    // Taken by reference, or the clips would be written into a temporary copy of the object.
    for (auto& o : e["objects"])
        if (o["id"] == "sounds")
            for (auto& [campo, clip] : kClips) o["components"][0][campo] = clip;
    return e;
}

// The house rig with a door at (0, 0, 3) of the given type: its hinge holds the behaviour, the
// collider and (for IT_DoorAnim) the gate's animator, under a root that takes the placement.
struct Casa : Mundo {
    // animada only matters for IT_DoorAnim; passing false leaves out the animator, so that nothing
    // turns the hinge and the leaf stays where it is while the door's state changes.
    explicit Casa(const std::string& tipo, Campos campos = Campos::object(), bool animada = true)
        : Mundo(ConSonidos(EscenaCasa())) {
        Campos puerta = {{"type", tipo}, {"grados", 90}, {"observacion", "The gate is locked."}};
        // Runs after the defaults are set, so a test can replace them, the type included, as well
        // as add fields.
        for (auto& [k, v] : campos.items()) puerta[k] = v;
        // The collider is offset by half its width, so it spans 0 to 1.2 from the hinge. With the
        // root at x -0.6 the closed leaf fills the doorway from -0.6 to 0.6, centred on the line
        // on which the tests place the player.
        Campos componentes = {{{"type", "BoxCollider"}, {"size", {1.2, 2, 0.1}}, {"center", {0.6, 1, 0}}},
                              {{"type", "NavMeshObstacle"}, {"enabled", true}},
                              puerta};
        if (tipo == "IT_DoorAnim" && animada)
            componentes.push_back({{"type", "Animator"}, {"controller", "animators/gate.json"}});
        agregar({{{"id", "root"},
                  {"name", "Gate"},
                  {"position", {-0.6, 0, 3}},
                  {"children",
                   {{{"id", "door"},
                     {"name", "Hinge"},
                     {"tag", "Door"},
                     {"layer", "Interactive"},
                     {"components", componentes}}}}},
                 Item("key", {2, 0.1, 1}, "LlaveVerja"),
                 Item("coin", {2.5, 0.1, 1})});
        // One step has already run when a test gets the house, so the key and the listeners that
        // tests attach come after it.
        pasos(1);
    }
};

class PuertaAnimada : public DatosPropios {
protected:
    // This getter and the next look at the same object, which holds just one of the two door
    // types. Use the one that matches the type given to Casa.
    static IT_DoorAnim* puerta(Mundo& m) { return m.get<IT_DoorAnim>("door"); }
    static IT_PueAnim* vieja(Mundo& m) { return m.get<IT_PueAnim>("door"); }
    // Angulo brings the angle into the signed range, so a closed door a hair below zero reads near
    // 0 and not near 360.
    static float yaw(Mundo& m) { return ES_Utilidades::Angulo(m.obj("door")->transform()->localEulerAngles().y); }
    // Rounds instead of truncating, as a float quotient such as 2.1 / 0.02 can land just under the
    // whole number and lose a step.
    static void segundos(Mundo& m, float s) { m.pasos(static_cast<int>(std::lround(s / kDt))); }
    static void llevar(Mundo& m, const char* item) {
        m.get<IT_Cartera>("inventory")->Asignar_ElementoEnCartera(m.get<IT_Recogible>(item));
    }
    std::vector<std::string> acciones() const {
        std::vector<std::string> v;
        // A refusal is listed by its reason and other records by their action, so both kinds can
        // be compared in one sequence. The action is read even when a reason exists, so a door
        // record must carry one.
        for (auto& r : deTipo("door")) v.push_back(r.value("reason", r["action"].get<std::string>()));
        return v;
    }
    std::vector<std::string> clips() const { return campos("pool_sound", "clip"); }
};
}  // namespace

TEST_F(PuertaAnimada, TheKeyOpensTheLockForGoodWhereOtherItemsAreRefused) {
    Casa m("IT_DoorAnim", Campos{{"cerradaConLlave", true}});
    puerta(m)->llave = m.get<IT_Recogible>("key");
    llevar(m, "coin");
    // The second argument is false for a press and true for a release. The coin is carried here,
    // so an item in hand is not enough: it has to be the right key.
    puerta(m)->Interaccionar(A::Recoger, false);
    EXPECT_FALSE(puerta(m)->_abierta);
    EXPECT_EQ(clips(), std::vector<std::string>{"sounds/door_locked.wav"}) << "a wooden door rattles";
    // Longer than the second for which the hand rests after a use, so the next press is judged by
    // the lock and not swallowed.
    segundos(m, 1.1f);
    ASSERT_EQ(deTipo("observe").size(), 1u);
    EXPECT_EQ(deTipo("observe")[0]["text"], "The gate is locked.");
    llevar(m, "key");
    puerta(m)->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(puerta(m)->_abierta);
    EXPECT_FALSE(puerta(m)->cerradaConLlave) << "no longer locked";
    // The obstacle was enabled in the scene, so the key's opening is what switched it off.
    EXPECT_FALSE(m.get<eng::NavMeshObstacle>("door")->enabled());
    // Read straight after the use, while the hand is still resting.
    EXPECT_FALSE(puerta(m)->VisibleParaMano());
    // Empty hands from now on: it closes and opens like an unlocked door.
    m.get<IT_Cartera>("inventory")->Vaciar();
    // The values are the states expected after each press: first closed, then open. With the
    // wallet empty, a door that was still locked would refuse the second of them.
    for (bool abierta : {false, true}) {
        segundos(m, 1.1f);
        puerta(m)->Interaccionar(A::Recoger, false);
        EXPECT_EQ(puerta(m)->_abierta, abierta);
    }
    EXPECT_EQ(acciones(), (std::vector<std::string>{"locked", "open", "close", "open"}));
}

TEST_F(PuertaAnimada, EveryUseRaisesItsEventAtOnceAndTheDelayedOneLaterEvenWhenSilent) {
    // delay2 is the wait in seconds before waitEvent. Metal is the material without clips, which
    // shows that the events do not depend on a sound being played.
    Casa m("IT_DoorAnim", Campos{{"tipoDeSonido", "Metal"}, {"delay2", 2}, {"cerradaConLlave", true}});
    puerta(m)->llave = m.get<IT_Recogible>("key");
    std::vector<std::string> eventos;
    // The inner lambda copies n, because the parameter is gone once anotar returns, and shares
    // eventos by reference so that the four listeners write into one ordered list.
    auto anotar = [&](const char* n) { return [&eventos, n](const eng::Value&) { eventos.push_back(n); }; };
    puerta(m)->IneractionEvent.AddListener(anotar("use"));
    puerta(m)->waitEvent.AddListener(anotar("wait"));
    puerta(m)->OpenEvent.AddListener(anotar("open"));
    puerta(m)->CloseEvent.AddListener(anotar("close"));
    llevar(m, "key");
    puerta(m)->Interaccionar(A::Recoger, false);  // the key's opening counts as a use
    EXPECT_EQ(eventos, (std::vector<std::string>{"use", "open"}));
    segundos(m, 1.9f);
    EXPECT_EQ(eventos.size(), 2u) << "not before 2 s";
    // 1.9 s and 0.2 s make 2.1 s, so the two checks stand on either side of the 2 s delay with a
    // margin of several steps.
    segundos(m, 0.2f);
    EXPECT_EQ(eventos.back(), "wait");
    puerta(m)->Interaccionar(A::Recoger, false);  // closing
    segundos(m, 2.1f);
    // The closing repeats the pattern: its use comes at once and a second wait follows, so the
    // delay is started anew by the second use.
    EXPECT_EQ(eventos, (std::vector<std::string>{"use", "open", "wait", "use", "close", "wait"}));
    EXPECT_TRUE(clips().empty()) << "a metal door is silent";
    // The lift's calls and a blocked door raise nothing.
    puerta(m)->Abrir_PuertaBezZamka();
    puerta(m)->Cerrar_PuertaBezZamka();
    puerta(m)->BlockOpening();
    // Lets a second pass before the press, so that the refusal comes from the block.
    segundos(m, 1.1f);
    puerta(m)->Interaccionar(A::Recoger, false);
    // Runs past delay2 once more, so that a late wait event from the calls above would have
    // arrived before the list is counted.
    segundos(m, 2.1f);
    EXPECT_EQ(eventos.size(), 6u);
    // Looks only at the last record, because the two calls made before the block may leave records
    // of their own.
    EXPECT_EQ(acciones().back(), "blocked");
}

TEST_F(PuertaAnimada, TheAnimatorMovesItAndThePlayerInsideKeepsItPassableUntilOut) {
    Casa m("IT_DoorAnim");
    auto* anim = m.get<eng::Animator>("door");
    auto* caja = m.get<eng::BoxCollider>("door");
    puerta(m)->Interaccionar(A::Recoger, false);
    m.pasos(1);
    // Estado is the animator's input: 1 for open and, as checked further down, 0 for closed.
    EXPECT_EQ(anim->GetInteger("Estado"), 1);
    EXPECT_TRUE(caja->isTrigger);
    segundos(m, 2);
    // The 95 degrees come from the animator. The house sets grados to 90, so this value also shows
    // that the door's own angle did not do the turning.
    EXPECT_NEAR(yaw(m), 95.0f, 0.5f) << "the gate's animator swung it";
    // The player stands in the doorway; the gate swings shut on it.
    m.obj("player")->transform()->setPosition({0, 0.95f, 3});
    m.pasos(3);
    // The open leaf lies along the side of the doorway, at x -0.6 to about -0.7, so a player at x
    // 0 is not touching it yet.
    EXPECT_FALSE(puerta(m)->jugadorDentro);
    puerta(m)->Interaccionar(A::Recoger, false);
    segundos(m, 2.5f);
    EXPECT_EQ(anim->GetInteger("Estado"), 0);
    EXPECT_NEAR(yaw(m), 0.0f, 0.5f);
    EXPECT_TRUE(puerta(m)->jugadorDentro);
    // The swing is over, so only the player standing in the box keeps it a trigger.
    EXPECT_TRUE(caja->isTrigger) << "still passable with the player in it";
    m.obj("player")->transform()->setPosition({0, 0.95f, 0});
    // Gives the physics a few steps to notice that the player has gone and the door to react by
    // turning solid.
    m.pasos(3);
    EXPECT_FALSE(puerta(m)->jugadorDentro);
    EXPECT_FALSE(caja->isTrigger) << "solid once the player is out";
}

TEST_F(PuertaAnimada, TheOpenDoorsTriggerIsSeenWhereOtherTriggerZonesAreLookedThrough) {
    // No animator: the open door stays in front of the player, 2 m away.
    Casa m("IT_DoorAnim", Campos::object(), false);
    m.obj("player")->transform()->setPosition({0, 0.95f, 1});
    // The zone reaches from z 1.75 to 2.25 and from y 0.5 to 2.5, between the player at z 1 and
    // the door at z 3, so the line of sight has to pass through it.
    m.agregar({{{"id", "zone"},
                {"name", "Zone"},
                {"position", {0, 1.5, 2}},
                {"components", {{{"type", "BoxCollider"}, {"size", {2, 2, 0.5}}, {"isTrigger", true}}}}}});
    m.pasos(2);
    auto* vision = m.get<JG_Vision>("camera");
    EXPECT_EQ(vision->ElementoEnVista.get(), puerta(m)) << "through the zone";
    puerta(m)->Interaccionar(A::Recoger, false);
    m.pasos(2);
    // Stops here if the collider is not a trigger, because the next check would then say nothing
    // about seeing triggers.
    ASSERT_TRUE(m.get<eng::BoxCollider>("door")->isTrigger);
    EXPECT_EQ(vision->ElementoEnVista.get(), puerta(m)) << "the open door is still in view";
}

TEST_F(PuertaAnimada, EachMaterialPlaysItsClipsAndTheLiftsCallsOnlySome) {
    struct Caso {
        const char* material;
        std::vector<std::string> usos;      // opening, closing by interaction
        std::vector<std::string> ascensor;  // Abrir_ then Cerrar_PuertaBezZamka
        float volumen;
    };
    // at throws on a misspelt field, where a silent empty name would turn up later as a confusing
    // mismatch.
    auto k = [](const char* campo) { return kClips.at(campo); };
    const std::string abre = "sounds/door_open.wav", cierra = "sounds/door_close.wav";
    // An empty list means that no clip is expected. For Metal the volume is then never compared,
    // so its 0 is a filler. Crankk, lever and shkafchik sound by interaction but stay silent for
    // the lift's calls.
    const Caso casos[] = {
        {"Madera", {abre, cierra}, {abre, cierra}, 0.475f},
        {"Tejido",
         {k("puerta_metal_abrir"), k("puerta_metal_abrir")},
         {k("puerta_metal_abrir"), k("puerta_metal_abrir")},
         0.2f},
        {"Metal", {}, {}, 0},
        {"Gates", {k("openGates"), k("openGates")}, {k("openGates"), k("openGates")}, 0.2f},
        {"Crankk", {k("openCrank"), k("openCrank")}, {}, 0.2f},
        {"lever", {k("openLever"), k("openLever")}, {}, 0.2f},
        {"shkafchik", {k("shkaO"), k("shkaclo")}, {}, 0.475f},
        {"Elevator",
         {k("ElevatorDoorOpen"), k("ElevatorDoorClose")},
         {k("ElevatorDoorOpen"), k("ElevatorDoorClose")},
         0.475f},
        {"Drawer", {k("drawerOpen"), k("drawerClose")}, {k("drawerOpen"), k("drawerClose")}, 0.475f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.material);
        // Drops the previous material's records; the trace belongs to the fixture and outlives the
        // house built in each round.
        trazas.clear();
        Casa m("IT_DoorAnim", Campos{{"tipoDeSonido", c.material}});
        puerta(m)->Interaccionar(A::Recoger, false);
        segundos(m, 1.1f);
        puerta(m)->Interaccionar(A::Recoger, false);
        EXPECT_EQ(clips(), c.usos);
        for (auto& r : deTipo("pool_sound")) EXPECT_FLOAT_EQ(r["volume"].get<float>(), c.volumen);
        trazas.clear();
        // The lift's calls follow each other with no wait, unlike the two uses above: the hand's
        // rest does not hold them back.
        puerta(m)->Abrir_PuertaBezZamka();
        puerta(m)->Cerrar_PuertaBezZamka();
        EXPECT_EQ(clips(), c.ascensor);
        // The bolt counts as open even for the materials that played nothing.
        EXPECT_TRUE(puerta(m)->_cerrojoAbierto);
    }
}

TEST_F(PuertaAnimada, TheOlderDoorAnswersEveryTapAndSwingsInThreeAndAHalfSeconds) {
    Casa m("IT_PueAnim", Campos{{"tipoDeSonido", "Tejido"}});
    vieja(m)->Interaccionar(A::Recoger, false);
    m.pasos(1);
    vieja(m)->Interaccionar(A::Recoger, false);  // at once: no hand timeout
    EXPECT_FALSE(vieja(m)->_abierta);
    // Both halves are tried: a Recoger that is a release, and a press of another action. The door
    // was closed by the tap before and has to stay so.
    vieja(m)->Interaccionar(A::Recoger, true);  // a release is no use
    vieja(m)->Interaccionar(A::Soltar, false);
    EXPECT_FALSE(vieja(m)->_abierta);
    vieja(m)->Interaccionar(A::Recoger, false);
    segundos(m, 0.3f);
    // Slow at first: the smooth step is still small.
    EXPECT_GT(yaw(m), 1.0f);
    EXPECT_LT(yaw(m), 45.0f);
    // With the 0.3 s before it this makes 3.55 s, just past the end of a swing of 3.5 s.
    segundos(m, 3.25f);
    EXPECT_NEAR(yaw(m), 90.0f, 1e-3f);
    // One clip for each tap that worked; the release and the Soltar added none.
    EXPECT_EQ(clips().size(), 3u);
    EXPECT_EQ(acciones(), (std::vector<std::string>{"open", "close", "open"}));
}

TEST_F(PuertaAnimada, TheOlderDoorsLockSilentOpeningAndBlock) {
    {
        Casa m("IT_PueAnim", Campos{{"cerradaConLlave", true}});
        vieja(m)->llave = m.get<IT_Recogible>("key");
        vieja(m)->Interaccionar(A::Recoger, false);
        EXPECT_FALSE(vieja(m)->_abierta);
        llevar(m, "key");
        vieja(m)->Interaccionar(A::Recoger, false);
        EXPECT_TRUE(vieja(m)->_abierta);
        EXPECT_TRUE(vieja(m)->cerradaConLlave) << "the older door stays locked; the key is still needed";
        // The bolt reads open although the lock flag is still set: the two are separate states on
        // this door.
        EXPECT_TRUE(vieja(m)->_cerrojoAbierto);
    }
    Casa m("IT_PueAnim");
    // The false asks for the opening without sound. The door moves but the bolt flag is left as it
    // was, while the key's opening above set it.
    vieja(m)->Abrir_PuertaSinCerrojo(false);
    EXPECT_TRUE(vieja(m)->_abierta);
    EXPECT_FALSE(vieja(m)->_cerrojoAbierto) << "unchanged without sound";
    vieja(m)->bloqueada = true;
    // Pressed right away, which this door accepts, so the refusal is due to the block alone.
    vieja(m)->Interaccionar(A::Recoger, false);
    EXPECT_TRUE(vieja(m)->_abierta);
    // The trace was not cleared between the houses: the first two entries come from the locked
    // door, the last two from this one.
    EXPECT_EQ(acciones(), (std::vector<std::string>{"locked", "open", "open", "blocked"}));
}

TEST_F(PuertaAnimada, AnEnemyTouchingAnAnimatedDoorForEnemiesIsToldAndTheOlderDoorIgnoresIt) {
    struct Caso {
        const char* tipo;
        bool interactua;
        bool avisado;
    };
    // The elements are spelled out as Caso so that the brace list has a type the loop can deduce.
    for (const Caso& c :
         {Caso{"IT_DoorAnim", true, true}, Caso{"IT_DoorAnim", false, false}, Caso{"IT_PueAnim", true, false}}) {
        SCOPED_TRACE(std::string(c.tipo) + (c.interactua ? " for enemies" : ""));
        trazas.clear();
        Casa m(c.tipo, Campos{{"interaccionaConEnemigo", c.interactua}});
        // The body starts 3 m behind the door, out of touch, so that contact begins only with the
        // later move. It is kinematic, so the step does not push it away, and its box is a
        // trigger.
        m.agregar({{{"id", "body"},
                    {"name", "Body"},
                    {"tag", "Enemy"},
                    {"position", {0, 1, 6}},
                    {"components",
                     {{{"type", "Rigidbody"}, {"isKinematic", true}},
                      {{"type", "BoxCollider"}, {"size", {0.5, 1.8, 0.5}}, {"isTrigger", true}}}}}});
        m.pasos(1);
        m.obj("body")->transform()->setPosition({0, 1, 3});
        m.pasos(2);
        // The told enemy goes on to open the door: only the touches count here.
        std::vector<nlohmann::json> toques;
        for (auto& r : deTipo("door"))
            if (r["action"] == "enemy_touch") toques.push_back(r);
        ASSERT_EQ(toques.size(), c.avisado ? 1u : 0u);
        if (c.avisado) {
            // The record names the enemy, not the touching object, which is called Body.
            EXPECT_EQ(toques[0]["enemy"], "Enemy");
        }
    }
}
