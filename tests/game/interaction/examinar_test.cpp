// Examining an object: it flies before the camera, its model goes to the examine layer, the
// player is frozen, only full deflections of the horizontal axis turn the model, and the close
// word puts it back, restoring the layer on arrival (or at once) and fading the caption out.
#include <cmath>

#include "engine/core/World.h"
#include "game/core/ES_Controles.h"
#include "game/core/ES_Utilidades.h"
#include "game/interaction/EJ_Observar.h"
#include "game/player/jugador_fixture.h"
#include "game/ui/UI_Observacion.h"
#include "support/EscenaCasa.h"

namespace {
using A = Accion_Interaccion;
constexpr float kDt = 0.02f;

struct ConObjeto : Mundo {
    // The tests pass extra EJ_Observar fields through campos, and conModelo = false leaves out the
    // child that examining needs.
    explicit ConObjeto(nlohmann::json campos = nlohmann::json::object(), bool conModelo = true) : Mundo(EscenaCasa()) {
        nlohmann::json ej = {
            {"type", "EJ_Observar"}, {"observacion", "A music box."}, {"distancia", 0.5}, {"VisibleParaMano", true}};
        for (auto& [k, v] : campos.items()) ej[k] = v;
        nlohmann::json o = {{"id", "box"},
                            {"name", "Box"},
                            {"layer", "Interactive"},
                            {"position", {0.5, 1, 2}},
                            {"rotation", {0, 30, 0}},
                            {"components", {{{"type", "BoxCollider"}, {"size", {0.2, 0.2, 0.2}}}, ej}}};
        // The model has two children on the Static layer so that a test can tell the first one,
        // which changes layer with the model, from the second, which does not.
        if (conModelo)
            o["children"] = {{{"id", "model"},
                              {"name", "Model"},
                              {"layer", "Interactive"},
                              {"children",
                               {{{"id", "lid"}, {"name", "Lid"}, {"layer", "Static"}},
                                {{"id", "other"}, {"name", "Other"}, {"layer", "Static"}}}}}};
        agregar({o});
        pasos(2);
    }
    EJ_Observar* ej() const { return get<EJ_Observar>("box"); }
    int capa(const std::string& id) const { return obj(id)->layer(); }
    int capaDe(const std::string& nombre) const { return w.project().layerIndex(nombre); }
    void segundos(float s) { pasos(static_cast<int>(std::lround(s / kDt))); }
};

class Examinar : public DatosPropios {
protected:
    // The actions of the examine records in the order they were traced, so one comparison checks
    // both the order and that nothing extra happened.
    std::vector<std::string> acciones() const { return campos("examine", "action"); }
};

TEST_F(Examinar, ObservarBringsItBeforeTheCameraOnTheExamineLayerAndFreezesThePlayer) {
    ConObjeto m;
    m.ej()->Interaccionar(A::Recoger, false);
    EXPECT_FALSE(m.ej()->observando) << "only Observar examines";
    m.ej()->Interaccionar(A::Observar, false);
    EXPECT_TRUE(m.ej()->observando);
    EXPECT_TRUE(m.ej()->sosteniendo);
    EXPECT_EQ(m.obj("box")->transform()->parent(), m.obj("camera")->transform());
    // The layer changes within the call, before the flight to the camera has begun.
    EXPECT_EQ(m.capa("model"), m.capaDe("Examine"));
    EXPECT_EQ(m.capa("lid"), m.capaDe("Examine"));
    EXPECT_EQ(m.capa("other"), m.capaDe("Static")) << "only the model and its first child change layer";
    EXPECT_EQ(m.capa("box"), m.capaDe("Interactive"));
    m.segundos(1);
    glm::vec3 p = m.obj("box")->transform()->localPosition();
    // The box hangs from the camera, so its local position is the distancia of 0.5 straight ahead.
    EXPECT_NEAR(glm::distance(p, glm::vec3(0, 0, 0.5f)), 0.0f, 1e-3f);
    glm::quat q = m.obj("box")->transform()->localRotation();
    // The absolute value is needed because q and -q are the same rotation. The dot product is the
    // cosine of half the angle, so a turn left at 30 degrees would give 0.966 and fail.
    EXPECT_GT(std::abs(glm::dot(q, glm::quat(1, 0, 0, 0))), 0.999f) << "turned to the examine rotation (0, 0, 0)";
    EXPECT_FALSE(m.body()->canControl);
    bool dicho = false;
    for (auto& r : deTipo("observe")) dicho |= r["text"] == "A music box.";
    EXPECT_TRUE(dicho);
    // A second Observar while it is held changes nothing.
    m.ej()->Interaccionar(A::Observar, false);
    EXPECT_EQ(acciones(), std::vector<std::string>{"start"});
}

TEST_F(Examinar, OnlyAFullDeflectionOfTheHorizontalAxisTurnsTheModel) {
    ConObjeto m(nlohmann::json{{"velocidadRotacion", 100}});
    m.ej()->Interaccionar(A::Observar, false);
    // Reads the model and not the box: the turning is applied to the child.
    auto yaw = [&] { return m.obj("model")->transform()->localEulerAngles().y; };
    float antes = yaw();
    // The axis rises toward 1 while the key is held; values under 1 are cut to 0.
    m.w.input().InjectKey("d", true);
    int quietos = 0;
    float ultimo = yaw();
    for (int i = 0; i < 100; ++i) {
        m.pasos(1);
        float a = m.w.input().GetAxis("Horizontal");
        // Compares with the yaw of the step before, so a turn during any partial value fails at
        // that step and its axis value is printed.
        if (a < 1 && a > 0) {
            EXPECT_FLOAT_EQ(yaw(), ultimo) << "turned at axis " << a;
            ++quietos;
        }
        ultimo = yaw();
    }
    m.w.input().InjectKey("d", false);
    EXPECT_GT(quietos, 0) << "the test saw no partial deflection";
    // Right is positive: the model turns the other way at 100 degrees a second.
    float giro = ES_Utilidades::Angulo(yaw() - antes);
    EXPECT_LT(giro, -50.0f);
    m.w.input().InjectKey("d", true);
    // Lets the axis climb to 1 again before measuring, since the climb itself turns nothing and
    // would shorten the result.
    m.segundos(0.5f);
    float a = yaw();
    m.segundos(0.5f);
    // 0.5 s at 100 degrees a second is 50 degrees. Angulo is needed because Euler angles wrap:
    // from 10 to 320 the plain difference is 310, but the turn is -50.
    EXPECT_NEAR(ES_Utilidades::Angulo(yaw() - a), -50.0f, 1.0f);
}

TEST_F(Examinar, ClosingPutsItBackAndRestoresTheLayerOnlyOnArrival) {
    ConObjeto m;
    glm::vec3 lugar = m.obj("box")->transform()->position();
    m.ej()->Interaccionar(A::Observar, false);
    m.segundos(0.5f);
    // Any word but the closing one must be ignored, so the object is still held.
    m.ej()->AccionSecundaria("something else");
    EXPECT_TRUE(m.ej()->sosteniendo);
    m.ej()->AccionSecundaria(EJ_Observar::kPalabraCerrar);
    m.pasos(1);
    // The box leaves the camera and the player is free at once, while the flight back is still
    // going on and observando stays true.
    EXPECT_EQ(m.obj("box")->transform()->parent(), nullptr);
    EXPECT_TRUE(m.body()->canControl);
    EXPECT_EQ(m.capa("model"), m.capaDe("Examine")) << "kept until it is back";
    int frames = 0;
    // The limit of 500 frames makes a return that never ends fail at the next check and not hang
    // the test.
    while (m.ej()->observando && frames < 500) {
        m.pasos(1);
        ++frames;
    }
    EXPECT_FALSE(m.ej()->observando);
    EXPECT_LT(glm::distance(m.obj("box")->transform()->position(), lugar), 0.001f);
    EXPECT_EQ(m.capa("model"), m.capaDe("Interactive"));
    EXPECT_EQ(m.capa("lid"), m.capaDe("Static"));
    EXPECT_EQ(acciones(), (std::vector<std::string>{"start", "close", "end"}));
    // Examined again after it is back.
    m.ej()->Interaccionar(A::Observar, false);
    EXPECT_TRUE(m.ej()->sosteniendo);
}

TEST_F(Examinar, AQuickChangeRestoresTheLayerAsSoonAsItIsClosed) {
    ConObjeto m(nlohmann::json{{"cambioRapido", true}});
    m.ej()->Interaccionar(A::Observar, false);
    m.segundos(0.5f);
    m.ej()->AccionSecundaria(EJ_Observar::kPalabraCerrar);
    m.pasos(1);
    // One step after closing, when the normal change would still show the Examine layer.
    EXPECT_EQ(m.capa("model"), m.capaDe("Interactive"));
    EXPECT_EQ(m.capa("lid"), m.capaDe("Static"));
}

TEST_F(Examinar, TheCaptionFadesOutWhenItIsPutBackBeforeItsHoldIsOver) {
    ConObjeto m;
    m.ej()->Interaccionar(A::Observar, false);
    m.segundos(1);
    auto* texto = m.get<eng::Text>("observation_text");
    // An assertion, because the final checks would also pass for a caption that was never shown.
    ASSERT_NEAR(texto->color.a, 1.0f, 1e-3f) << "the caption is shown and held for 3.5 s";
    m.ej()->AccionSecundaria(EJ_Observar::kPalabraCerrar);
    m.segundos(1);
    EXPECT_FALSE(texto->enabled()) << "held, it would still show for 2.5 s";
    EXPECT_EQ(texto->text, "");
}

TEST_F(Examinar, AnObjectWithoutAModelIsNotExamined) {
    // The empty braces give a null JSON value, whose items() yields nothing, so the default fields
    // stay as they are.
    ConObjeto m({}, false);
    m.ej()->Interaccionar(A::Observar, false);
    EXPECT_FALSE(m.ej()->observando);
    EXPECT_TRUE(acciones().empty());
}

TEST_F(Examinar, TheHandPressOnAnExaminableObjectInViewExaminesIt) {
    ConObjeto m;
    m.obj("box")->transform()->setPosition({0, 1.6f, 1.5f});
    m.pasos(2);
    // Sent through the dispatcher and not to the object. A direct Recoger does not examine, as the
    // first test shows, so it is this path that turns a hand press into an examination.
    ES_Controles::controles->Click(A::Recoger, false);
    EXPECT_TRUE(m.ej()->sosteniendo);
}
}  // namespace
