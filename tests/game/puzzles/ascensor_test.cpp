// The lift on its own: a car between three stops half a metre apart, its door and the three floor
// doors (animated doors without animators), three car buttons wired as the house wires them (a
// press calls the floor and switches every button's hand off; the arrival opens the floor's door,
// then the car's, and switches the hands back on), and the car's zone.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "game/interaction/IT_DoorAnim.h"
#include "game/puzzles/VS5_LiftBehaviour.h"
#include "support/DatosDePrueba.h"
#include "support/MundoDePrueba.h"

namespace {
using json = nlohmann::json;

json At(float y) { return {{"position", {0, y, 0}}}; }
json Llamada(const std::string& objetivo, const std::string& tipo, const std::string& metodo, json arg = nullptr) {
    json l = {{"target", "#" + objetivo}, {"component", tipo}, {"method", metodo}};
    if (!arg.is_null()) l["arg"] = arg;
    return l;
}

json Escena(int numeroDelCuarto) {
    json objs = json::array();
    for (int k = 1; k <= 3; ++k)
        objs.push_back(ObjetoDePrueba("stop" + std::to_string(k), json::array(), At(0.5f * (k - 1))));
    for (const char* d : {"car_door", "door1", "door2", "door3"})
        objs.push_back(
            ObjetoDePrueba(d, {{{"type", "IT_DoorAnim"},
                                {"abiertaPorDefecto", std::string(d) == "car_door" || std::string(d) == "door1"}}}));
    json botones = json::array(), apagar = json::array(), encender = json::array();
    const char* eventos[] = {"on1stFloor", "on2ndFloor", "on3rdFloor"};
    for (int k = 1; k <= 4; ++k) {
        std::string id = "button" + std::to_string(k);
        int numero = k == 4 ? numeroDelCuarto : k;
        json b = {{"type", "ButtonLift"}, {"buttonNumber", numero}};
        for (int n = 1; n <= 3; ++n)
            b[eventos[n - 1]] = {Llamada("car", "VS5_LiftBehaviour", "OnFloor" + std::to_string(n)),
                                 Llamada("car", "VS5_LiftBehaviour", "disableButtons")};
        objs.push_back(ObjetoDePrueba(id, {b}));
        apagar.push_back(Llamada(id, "ButtonLift", "SetVisibleHand", false));
        encender.push_back(Llamada(id, "ButtonLift", "SetVisibleHand", true));
    }
    objs.push_back(ObjetoDePrueba(
        "zone", {{{"type", "BoxCollider"}, {"size", {2, 2, 2}}, {"isTrigger", true}}, {{"type", "LiftCollider"}}},
        {{"position", {0, 1, 0}}}));
    objs.push_back(ObjetoDePrueba("rider",
                                  {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
                                   {{"type", "BoxCollider"}, {"size", {0.5, 1.8, 0.5}}}},
                                  {{"position", {10, 1, 0}}, {"tag", "Player"}}));
    objs.push_back(ObjetoDePrueba(
        "car", {{{"type", "AudioSource"}, {"clip", "sounds/lift_hum.wav"}, {"playOnAwake", false}, {"loop", true}},
                {{"type", "VS5_LiftBehaviour"},
                 {"stFloor", "#stop1/Transform"},
                 {"twoFloor", "#stop2/Transform"},
                 {"threeFloor", "#stop3/Transform"},
                 {"LiftSoors", "#car_door/IT_DoorAnim"},
                 {"DoorFirstFloor", "#door1/IT_DoorAnim"},
                 {"DoorSecondFloor", "#door2/IT_DoorAnim"},
                 {"DoorThirdFloor", "#door3/IT_DoorAnim"},
                 {"liftAudiosource", "#car/AudioSource"},
                 {"onFinalFirstMoving", {Llamada("door1", "IT_DoorAnim", "Abrir_PuertaBezZamka")}},
                 {"onFinalTwoMoving", {Llamada("door2", "IT_DoorAnim", "Abrir_PuertaBezZamka")}},
                 {"onFinalThreeMoving", {Llamada("door3", "IT_DoorAnim", "Abrir_PuertaBezZamka")}},
                 {"liftDoorsOpenCo", {Llamada("car_door", "IT_DoorAnim", "Abrir_PuertaBezZamka")}},
                 {"disableInteractableAllLiftButtons", apagar},
                 {"enableInteractableAllLiftButtons", encender}}}));
    return {{"format", 1}, {"objects", objs}};
}

class Ascensor : public DatosDePrueba {
protected:
    // A new world each time, so that a table of cases starts every case afresh.
    void construir(int numeroDelCuarto = 1) {
        mundo.reset();
        mundo = std::make_unique<MundoDePrueba>(Escena(numeroDelCuarto), "lift.json");
        car = get<VS5_LiftBehaviour>("car");
    }
    template <class T>
    T* get(const std::string& id) const {
        return mundo->get<T>(id);
    }
    // Whole frames, rounded: the tables' times add up without drifting by a frame.
    void segundos(double s) {
        for (long i = 0, n = std::lround(s / 0.02); i < n; ++i) mundo->w.Frame(0.02f);
    }
    void pulsar(int k, Accion_Interaccion a = Accion_Interaccion::Recoger, bool seSolto = false) {
        get<ButtonLift>("button" + std::to_string(k))->Interaccionar(a, seSolto);
    }
    bool abierta(const char* id) const { return get<IT_DoorAnim>(id)->_abierta; }
    float altura() const { return car->transform()->position().y; }
    void subir() {
        mundo->obj("rider")->transform()->setPosition({0, 1, 0});
        segundos(0.06f);
    }
    void bajar() {
        mundo->obj("rider")->transform()->setPosition({10, 1, 0});
        segundos(0.06f);
    }
    std::vector<std::string> cambios() const { return campos("lift", "change"); }

    std::unique_ptr<MundoDePrueba> mundo;
    VS5_LiftBehaviour* car = nullptr;
};

// What the lift's doors, buttons and sound show at one moment of a trip.
struct Estado {
    float en;  // seconds after the press
    bool puertaCoche, puerta1, puerta3, manos;
    int destino;
    bool sonido;
};

}  // namespace

TEST_F(Ascensor, ATripFromTheFirstFloorToTheThirdClosesMovesAndOpensInItsOrder) {
    construir();
    ASSERT_TRUE(abierta("car_door"));
    ASSERT_TRUE(abierta("door1"));
    pulsar(3);
    auto* fuente = get<eng::AudioSource>("car");
    // The car travels 1 m at 0.01 m a step: 100 steps, 2 s from the flag set at 1.5 s.
    const Estado tabla[] = {
        {0.02f, false, true, false, false, 0, false},  // the car door closes at the press
        {0.46f, false, true, false, false, 0, false},
        {0.54f, false, false, false, false, 0, false},  // the floor doors 0.5 s later
        {1.46f, false, false, false, false, 0, false},
        {1.54f, false, false, false, false, 3, true},  // 1 s later the car sets off
        {3.44f, false, false, false, false, 3, true},
        {3.58f, false, false, false, false, 0, true},  // arrived; the sound fades for 1 s
        {4.46f, false, false, false, false, 0, true},
        {4.58f, false, false, true, false, 0, false},  // 1 s after arrival the floor's door
        {4.86f, true, false, true, true, 0, false},    // 0.3 s later the car's, and the hands
    };
    float t = 0;
    for (const Estado& e : tabla) {
        segundos(e.en - t);
        t = e.en;
        SCOPED_TRACE(e.en);
        EXPECT_EQ(abierta("car_door"), e.puertaCoche);
        EXPECT_EQ(abierta("door1"), e.puerta1);
        EXPECT_FALSE(abierta("door2"));
        EXPECT_EQ(abierta("door3"), e.puerta3);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(get<ButtonLift>("button" + std::to_string(k))->VisibleParaMano(), e.manos);
        EXPECT_EQ(car->Destino(), e.destino);
        EXPECT_EQ(fuente->isPlaying(), e.sonido);
    }
    EXPECT_NEAR(altura(), 1.0f, 1e-5f) << "on the stop: the last step may fall short by a rounding";
    EXPECT_EQ(cambios(), (std::vector<std::string>{"button", "called", "door_closed", "door_closed", "travel",
                                                   "arrived", "doors_open"}));
}

TEST_F(Ascensor, TheCarMovesOneCentimetreAPhysicsStepWhateverTheFrameRate) {
    construir();
    pulsar(2);
    segundos(1.52f);
    ASSERT_EQ(car->Destino(), 2);
    float y = altura();
    // Long frames run several physics steps each.
    for (int i = 0; i < 5; ++i) mundo->w.Frame(0.06f);
    EXPECT_NEAR(altura() - y, 15 * 0.01f, 1e-4f);
}

TEST_F(Ascensor, CallingTheFloorWhereTheCarStandsOpensItsDoorsWithoutASound) {
    construir();
    pulsar(1);
    segundos(1.54f);
    EXPECT_FALSE(get<eng::AudioSource>("car")->isPlaying());
    EXPECT_EQ(car->Destino(), 0) << "set and cleared by the next physics step";
    EXPECT_FALSE(abierta("door1"));
    segundos(1.0f);
    EXPECT_TRUE(abierta("door1")) << "1 s after the arrival";
    EXPECT_FALSE(abierta("car_door"));
    segundos(0.3f);
    EXPECT_TRUE(abierta("car_door"));
}

TEST_F(Ascensor, TheIdleRoutineClosesTheDoorsOnlyWhenNobodyRidesAndTheCarStands) {
    struct Caso {
        const char* nombre;
        bool dentro;  // the rider is in the car when the wait ends
        bool cierra;
    };
    const Caso casos[] = {{"nobody in the car", false, true}, {"a rider", true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        construir();
        pulsar(1);
        segundos(3.0f);  // arrived and opened again
        ASSERT_TRUE(abierta("car_door"));
        ASSERT_TRUE(abierta("door1"));
        if (c.dentro) subir();
        segundos(15.0f - 3.0f - (c.dentro ? 0.06f : 0) - 0.04f);
        EXPECT_TRUE(abierta("car_door"));
        segundos(0.08f);
        EXPECT_EQ(abierta("car_door"), !c.cierra) << "15 s after the call";
        EXPECT_TRUE(abierta("door1"));
        segundos(0.62f);
        EXPECT_EQ(abierta("door1"), !c.cierra) << "0.6 s after the car's";
    }
}

TEST_F(Ascensor, LeavingTheCarStartsTheSameIdleRoutine) {
    construir();
    subir();
    EXPECT_TRUE(get<LiftCollider>("zone")->inLift);
    segundos(2.0f);
    bajar();
    EXPECT_FALSE(get<LiftCollider>("zone")->inLift);
    segundos(15.0f - 0.08f);
    EXPECT_TRUE(abierta("car_door"));
    segundos(0.14f);
    EXPECT_FALSE(abierta("car_door"));
    segundos(0.62f);
    EXPECT_FALSE(abierta("door1"));
    EXPECT_EQ(cambios(), (std::vector<std::string>{"boarded", "left", "door_closed", "door_closed"}));
}

TEST_F(Ascensor, AButtonCallsTheFloorOfItsNumberOnAnyPressOfTheHand) {
    struct Caso {
        const char* nombre;
        int numero;
        Accion_Interaccion accion;
        bool seSolto;
        int destino;  // 0: no call
    };
    const Caso casos[] = {
        {"floor 2", 2, Accion_Interaccion::Recoger, false, 2},
        {"floor 3", 3, Accion_Interaccion::Recoger, false, 3},
        {"a release acts as a press", 2, Accion_Interaccion::Recoger, true, 2},
        {"another action", 2, Accion_Interaccion::Soltar, false, 0},
        {"no floor of its number", 4, Accion_Interaccion::Recoger, false, 0},
        {"number 0", 0, Accion_Interaccion::Recoger, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        construir(c.numero);
        get<ButtonLift>("button4")->Interaccionar(c.accion, c.seSolto);
        segundos(1.54f);
        EXPECT_EQ(car->Destino(), c.destino);
        EXPECT_EQ(deTipo("lift").empty(), c.accion != Accion_Interaccion::Recoger);
    }
}

TEST_F(Ascensor, ASecondCallDuringTheFirstsWaitsDecidesTheFloor) {
    construir();
    pulsar(3);
    segundos(0.3f);
    pulsar(2);
    segundos(1.26f);  // the first travel routine has set floor 3
    EXPECT_EQ(car->Destino(), 3);
    segundos(0.3f);  // the second's sets floor 2 and clears the other flags
    EXPECT_EQ(car->Destino(), 2);
    segundos(2.0f);
    EXPECT_NEAR(altura(), 0.5f, 1e-5f);
}
