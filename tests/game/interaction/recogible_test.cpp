// Pickable items: picking up into the arm and the inventory, the swap, the three releases, the
// landing noise and sound, deleting, and the return zone.
#include "engine/physics/Rigidbody.h"
#include "game/core/ES_Utilidades.h"
#include "game/enemies/EN_Enemigo.h"
#include "game/interaction/IT_Cartera.h"
#include "game/interaction/IT_Recogible.h"
#include "game/player/JG_Brazo.h"
#include "game/player/jugador_fixture.h"
#include "support/EscenaCasa.h"
#include "support/Piezas.h"

namespace {
using A = Accion_Interaccion;
using Caida = IT_Recogible::TipoDeCaida;

// Picks up, releases, swaps, deletes and loses items in a house scene, then checks two things: the
// state of item, hand and inventory, and the trace records the play left behind. Every case runs
// in its own Mundo, where the items are added and left to settle before play goes on through
// Interaccionar, direct calls such as Soltar, or just passing time. The helpers find components by
// id and narrow the records to one item. Records pile up while a test runs, so a test that loops
// over cases reads the newest one or clears trazas.
class Recogible : public DatosPropios {
protected:
    static IT_Recogible* item(Mundo& m, const std::string& id) { return m.get<IT_Recogible>(id); }
    static IT_Cartera* cartera(Mundo& m) { return m.get<IT_Cartera>("inventory"); }
    // The false stands for the key going down; with true the call means its release, which picks
    // nothing up.
    static void coger(IT_Recogible* i) { i->Interaccionar(A::Recoger, false); }
    // Records of a type that concern one item.
    std::vector<nlohmann::json> de(const std::string& tipo, const std::string& objeto) const {
        // An item may be named under "object" or "source", so both are tried. An absent field
        // reads as an empty string instead of throwing, which means an empty objeto would match
        // every record that lacks one of the two.
        std::vector<nlohmann::json> v;
        for (auto& r : deTipo(tipo))
            if (r.value("object", "") == objeto || r.value("source", "") == objeto) v.push_back(r);
        return v;
    }
    std::vector<std::string> acciones(const std::string& objeto) const {
        std::vector<std::string> v;
        for (auto& r : de("item", objeto)) v.push_back(r["action"]);
        return v;
    }
    static glm::vec3 camaraAdelante(Mundo& m) { return m.obj("camera")->transform()->forward(); }
};
}  // namespace

TEST_F(Recogible, PickingUpPutsTheItemInTheArmAndTheInventory) {
    Mundo m(EscenaCasa());
    m.agregar({Item("key", {0, 0.1, 1.5}, "IT_Recogible",
                    {{"posicionBrazo", {0.1, 0.2, 0.3}}, {"rotacionBrazo", {0, 90, 0}}, {"escalaBrazo", 0.5}})});
    m.asentar();
    IT_Recogible* llave = item(m, "key");
    coger(llave);
    EXPECT_EQ(cartera(m)->ElementoEnCartera.get(), llave);
    EXPECT_EQ(llave->transform()->parent(), m.obj("hand")->transform());
    EXPECT_TRUE(m.obj("hand")->activeSelf()) << "the arm shows, in the pose of the item's type";
    EXPECT_EQ(deTipo("arm").back()["pose"], "Hold");
    EXPECT_NEAR(glm::distance(llave->transform()->localPosition(), glm::vec3(0.1f, 0.2f, 0.3f)), 0.0f, 1e-5f);
    EXPECT_NEAR(llave->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(llave->transform()->localScale(), glm::vec3(0.5f));
    EXPECT_EQ(llave->object()->layer(), 0);
    // While held, the item is out of physics: no collider to push things with, no gravity to pull
    // it from the hand. The release test checks that all three settings are turned back.
    EXPECT_FALSE(m.get<eng::BoxCollider>("key")->enabled());
    EXPECT_TRUE(m.get<eng::Rigidbody>("key")->isKinematic);
    EXPECT_FALSE(m.get<eng::Rigidbody>("key")->useGravity);
    auto s = deTipo("pool_sound");
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0]["clip"], "sounds/pickup.wav");
    EXPECT_FLOAT_EQ(s[0]["volume"].get<float>(), 0.15f);
    EXPECT_EQ(acciones("key"), std::vector<std::string>{"pick"});
    // A release press, or the pick-up of something already held, does nothing.
    llave->Interaccionar(A::Recoger, true);
    coger(llave);
    EXPECT_EQ(acciones("key").size(), 1u);
}

TEST_F(Recogible, PickingUpWhileCarryingLetsTheFirstFallAndHoldsOnlyTheSecond) {
    Mundo m(EscenaCasa());
    m.agregar({Item("a", {0.5, 0.1, 1.5}), Item("b", {-0.5, 0.1, 1.5})});
    m.asentar();
    coger(item(m, "a"));
    m.pasos(5);
    coger(item(m, "b"));
    EXPECT_EQ(cartera(m)->ElementoEnCartera.get(), item(m, "b"));
    // The displaced item must not slip into the second slot: after the swap the inventory holds b
    // alone.
    EXPECT_EQ(cartera(m)->ElementoEnUso.get(), nullptr);
    IT_Recogible* a = item(m, "a");
    EXPECT_FALSE(a->_recodigo);
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(acciones("a"), (std::vector<std::string>{"pick", "drop"})) << "its swap release lets it fall";
    EXPECT_LT(glm::length(m.get<eng::Rigidbody>("a")->velocity()), 0.5f) << "no throw (a throw is 3 m/s)";
    EXPECT_EQ(item(m, "b")->transform()->parent(), m.obj("hand")->transform());
}

TEST_F(Recogible, EachReleaseEmptiesTheHandAndSendsTheItemItsOwnWay) {
    struct Caso {
        Caida caida;
        const char* accion;
    };
    for (Caso c : {Caso{Caida::EjercerFuerza, "throw"}, Caso{Caida::DejarCaer, "drop"},
                   Caso{Caida::PosicionarEnSuelo, "put_down"}}) {
        SCOPED_TRACE(c.accion);
        Mundo m(EscenaCasa());
        // A scale of 0.5 in the hand makes the return to 1 visible, and DropSila 4 gives a throw
        // of 4 m/s, distinct from the usual 3 m/s.
        m.agregar({Item("key", {0, 0.1, 1.5}, "IT_Recogible", {{"escalaBrazo", 0.5}, {"DropSila", 4.0}})});
        m.asentar();
        IT_Recogible* llave = item(m, "key");
        coger(llave);
        m.pasos(3);
        llave->transform()->setRotation(eng::EulerToQuat({30, 50, 20}));  // tilted in the hand
        llave->Soltar(c.caida);
        auto* rb = m.get<eng::Rigidbody>("key");
        EXPECT_FALSE(cartera(m)->ContieneAlgo());
        EXPECT_FALSE(m.obj("hand")->activeSelf());
        EXPECT_EQ(llave->transform()->parent(), nullptr);
        EXPECT_NEAR(llave->transform()->lossyScale().x, 1.0f, 1e-5f) << "its own scale back";
        EXPECT_EQ(llave->object()->layer(), 9) << "the interactable layer";
        EXPECT_TRUE(m.get<eng::BoxCollider>("key")->enabled());
        EXPECT_FALSE(rb->isKinematic);
        EXPECT_TRUE(rb->useGravity);
        EXPECT_EQ(acciones("key").back(), c.accion);
        if (c.caida == Caida::EjercerFuerza) {
            // No step has run since the release, so gravity has not bent the velocity yet: it is
            // still camera forward times DropSila.
            EXPECT_NEAR(glm::distance(rb->velocity(), camaraAdelante(m) * 4.0f), 0.0f, 1e-4f);
            glm::vec3 w = rb->angularVelocity();
            for (int i = 0; i < 3; ++i) {
                // Each axis may hold -3, -2, -1, 0 or 1; the test fixes the range, not the value.
                EXPECT_EQ(w[i], std::round(w[i])) << "whole numbers";
                EXPECT_GE(w[i], -3.0f);
                EXPECT_LE(w[i], 1.0f);
            }
        } else if (c.caida == Caida::PosicionarEnSuelo) {
            EXPECT_NEAR(llave->transform()->position().y, 0.12f, 1e-3f) << "the floor's top plus 0.12";
            glm::vec3 e = llave->transform()->eulerAngles();
            // Of the 30, 50, 20 degrees set in the hand only the turn about the vertical survives;
            // the 30 and the 20 become 0.
            EXPECT_NEAR(e.y, 50.0f, 1e-3f);
            EXPECT_NEAR(ES_Utilidades::Angulo(e.x), 0.0f, 1e-3f);
            EXPECT_NEAR(ES_Utilidades::Angulo(e.z), 0.0f, 1e-3f);
            EXPECT_TRUE(llave->colocadoEnSuelo);
        } else {
            EXPECT_LT(glm::length(rb->velocity()), 0.5f) << "it only falls";
        }
    }
}

TEST_F(Recogible, AReleaseOfAnItemThatIsNotHeldDoesNothing) {
    Mundo m(EscenaCasa());
    m.agregar({Item("key", {0, 0.1, 1.5})});
    m.asentar();
    item(m, "key")->Interaccionar(A::Soltar, false);
    item(m, "key")->Interaccionar(A::DejarEnSuelo, false);
    EXPECT_TRUE(acciones("key").empty());
    EXPECT_FALSE(item(m, "key")->soltado);
}

TEST_F(Recogible, TheLandingIsHeardOnceByTheEnemiesAndSoundsByItsKind) {
    struct Caso {
        const char* nombre;
        const char* tipo;
        Caida caida;
        bool colisionable;
        bool ruido;
        // Start of the expected path, or null for silence. "sounds/step_wood_" is left open at its
        // end, so any clip whose path continues from there fits. volumen is read only when a clip
        // is given.
        const char* clip;
        float volumen;
    };
    // Noise for the enemies and sound for the player are separate results: Sugar and book reach
    // the enemies yet play nothing, while an item put down, a SinSonido kind or a non-collidable
    // item gives neither.
    const Caso casos[] = {
        {"thrown metal", "metall", Caida::EjercerFuerza, true, true, "sounds/drop.wav", 0.25f},
        {"dropped key", "keyMetall", Caida::DejarCaer, true, true, "sounds/step_wood_", 0.5f},
        {"put down metal", "metall", Caida::PosicionarEnSuelo, true, false, nullptr, 0},
        {"a heard kind without a clip", "Sugar", Caida::DejarCaer, true, true, nullptr, 0},
        {"a kind whose list is empty", "book", Caida::DejarCaer, true, true, nullptr, 0},
        {"no sound", "SinSonido", Caida::DejarCaer, true, false, nullptr, 0},
        {"not collidable", "metall", Caida::DejarCaer, false, false, nullptr, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        Mundo m(EscenaCasa());
        m.agregar({Item("can", {0, 0.1, 1.5}, "IT_Recogible",
                        {{"tipoDeSonido", c.tipo}, {"_colisionable", c.colisionable}})});
        m.asentar();
        coger(item(m, "can"));
        m.pasos(2);
        // Drops the pick-up's own sound record. Left in, it would make two sounds where one
        // landing clip is expected, and one where silence is.
        trazas.clear();
        item(m, "can")->Soltar(c.caida);
        m.pasos(150);  // falls, bounces, settles
        auto ruidos = deTipo("noise");
        if (c.ruido) {
            ASSERT_EQ(ruidos.size(), 2u) << "each enemy once: a bounce is not a second landing";
            EXPECT_EQ(ruidos[0]["enemy"], "Enemy");
            EXPECT_EQ(ruidos[1]["enemy"], "Enemy2");
            for (auto& r : ruidos) {
                EXPECT_EQ(r["kind"], "Nulo");
                EXPECT_LT(r["position"][1].get<float>(), 0.3f) << "where it landed";
            }
        } else {
            EXPECT_TRUE(ruidos.empty());
        }
        auto sonidos = deTipo("pool_sound");
        if (c.clip) {
            ASSERT_EQ(sonidos.size(), 1u);
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the path begins with c.clip.
            EXPECT_EQ(sonidos[0]["clip"].get<std::string>().rfind(c.clip, 0), 0u) << sonidos[0]["clip"];
            EXPECT_FLOAT_EQ(sonidos[0]["volume"].get<float>(), c.volumen);
        } else {
            EXPECT_TRUE(sonidos.empty());
        }
    }
}

TEST_F(Recogible, AnItemHeldAsAnArmObjectLeavesTheWorldAndComesBackAtRelease) {
    Mundo m(EscenaCasa());
    eng::SceneObject* lapiz = m.w.CreateObject("Pencil", m.obj("hand")->transform());
    lapiz->SetActive(false);
    // The arm object is listed as "HoldPencil" but asked for as "Pencil" below: the name given to
    // Recoger goes without the Hold.
    m.get<JG_Brazo>("arm")->brazoObjetosEstaticos = {{"HoldPencil", lapiz}};
    m.agregar({Item("note", {0, 0.1, 1.5})});
    m.asentar();
    IT_Recogible* nota = item(m, "note");
    nota->Recoger("Pencil");
    EXPECT_FALSE(nota->object()->activeSelf());
    EXPECT_TRUE(lapiz->activeSelf());
    EXPECT_EQ(cartera(m)->ElementoEnCartera.get(), nota);
    // The note's object is inactive at this moment, so the release has to work on a switched-off
    // item and wake it.
    nota->Interaccionar(A::Soltar, false);
    EXPECT_TRUE(nota->object()->activeSelf());
    EXPECT_FALSE(lapiz->activeSelf());
    EXPECT_EQ(m.get<eng::Rigidbody>("note")->collisionDetectionMode, eng::CollisionDetectionMode::Continuous);
}

TEST_F(Recogible, DeletingAHeldItemEmptiesBothSlotsAndHidesTheArm) {
    Mundo m(EscenaCasa());
    m.agregar({Item("key", {0, 0.1, 1.5})});
    m.asentar();
    coger(item(m, "key"));
    // The second slot gets a different item, so the deletion has to clear more than the slot that
    // holds the key itself.
    cartera(m)->Asignar_ElementoEnUso(item(m, "sample_item"));
    item(m, "key")->Suprimir();
    EXPECT_FALSE(cartera(m)->ContieneAlgo());
    EXPECT_FALSE(m.obj("key")->activeSelf());
    EXPECT_FALSE(m.obj("hand")->activeSelf());
}

TEST_F(Recogible, AnItemThatFallsIntoTheReturnZoneComesBack) {
    Mundo m(EscenaCasa());
    // Past the edge of the floor, with the zone under it, where a fallen item ends.
    m.agregar({Caja("zone", {60, -5, 60}, {4, 2, 4}, "ReturnZone", "Default", true),
               Item("key", {60, 1, 60}, "IT_Recogible", {{"OnPoolDrop", "The key is back."}})});
    m.asentar();
    m.pasos(100);
    glm::vec3 p = m.obj("key")->transform()->position();
    // The zone is 2 high around y -5, so its top is at -4; an item resting lower would still be
    // inside.
    EXPECT_GT(p.y, -4.0f) << "it did not stay in the zone";
    // It does not return to 60, 60, where it started: there is no floor there, and it would fall
    // into the zone again.
    EXPECT_NEAR(p.x, 20.0f, 0.3f);
    EXPECT_NEAR(p.z, 20.0f, 0.3f);
    EXPECT_EQ(acciones("key"), std::vector<std::string>{"returned"});
    m.pasos(20);  // the observation line shows a text after a quarter second
    auto obs = deTipo("observe");
    ASSERT_EQ(obs.size(), 1u);
    EXPECT_EQ(obs[0]["text"], "The key is back.");
}
