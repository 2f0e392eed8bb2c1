// The player's sight and the routing of the hand, steering, entering and vent actions to the
// interactable in view.
#include <vector>

#include "engine/ui/Graphic.h"
#include "game/core/ES_Controles.h"
#include "game/interaction/IT_Recogible.h"
#include "game/player/JG_Controlador.h"
#include "game/player/JG_Vision.h"
#include "jugador_fixture.h"
#include "support/Piezas.h"

namespace {
using A = Accion_Interaccion;

// An interactable that writes down what reaches it.
class Anotador : public IT_Interactivo {
public:
    // Calls in order of arrival, each with its release flag, so a test can compare the whole
    // sequence at once.
    std::vector<std::pair<A, bool>> recibido;
    void Interaccionar(A accion, bool seSolto) override { recibido.push_back({accion, seSolto}); }
};
}  // namespace
ENG_REGISTER(Anotador) { r.base<IT_Interactivo>(); }

namespace {
class Vista : public DatosPropios {
protected:
    // The first-room player looking along +z from 1.6 m, with its sight, the label and the
    // controls; the camera stands at z = 0.
    static nlohmann::json escena(nlohmann::json mascara = nullptr) {
        // The edits below go by position: objects[1] must be the player and its first grandchild
        // the camera. Assigning the camera's components replaces whatever it had, while the
        // player's list is added to.
        nlohmann::json e = EscenaJugador(false);
        nlohmann::json vision = {
            {"type", "JG_Vision"}, {"distanciaMaxima", 2.0}, {"TextoNombre", "#label/Text"}, {"segundosSuavidad", 0.5}};
        // Without a mask the key is left out and the component keeps its own default; a null is
        // not written into the scene.
        if (!mascara.is_null()) vision["layerMask"] = mascara;
        e["objects"][1]["children"][0]["children"][0]["components"] = {vision};
        e["objects"][1]["components"].push_back({{"type", "JG_Controlador"}, {"vision", "#camera/JG_Vision"}});
        e["objects"].push_back(
            {{"id", "controls"}, {"name", "Controls"}, {"components", {{{"type", "ES_Controles"}}}}});
        e["objects"].push_back({{"id", "label"}, {"name", "Label"}, {"components", {{{"type", "Text"}}}}});
        return e;
    }
    static nlohmann::json objeto(const std::string& id, float z, const std::string& nombre = "Key") {
        return Caja(id, {0, 1.6, z}, {0.3, 0.3, 0.3}, "Interactive", "Interactive", false,
                    {{{"type", "Anotador"}, {"Nombre", nombre}}});
    }
    static JG_Vision* vision(Mundo& m) { return m.get<JG_Vision>("camera"); }
    static eng::Text* etiqueta(Mundo& m) { return m.get<eng::Text>("label"); }
};
}  // namespace

TEST_F(Vista, WhatTheRayMeetsDecidesTheInteractableInView) {
    struct Caso {
        const char* nombre;
        nlohmann::json objetos;
        bool enVista;
    };
    // The layers the ray can hit. Static is among them, so the wall stops the ray; Water is not,
    // so the glass at the same place lets it reach the item. The reach is 2.0: the box at 1.5 lies
    // within it, and the one at 2.4 has even its near face beyond.
    nlohmann::json mascara = {"Default", "Static", "Interactive"};
    const Caso casos[] = {
        {"in front, within reach", {objeto("item", 1.5f)}, true},
        {"past the ray's length", {objeto("item", 2.4f)}, false},
        {"behind a wall the ray hits",
         {objeto("item", 1.5f), Caja("wall", {0, 1.6, 0.9}, {2, 2, 0.1}, "Untagged", "Static")},
         false},
        {"behind glass the ray looks through",
         {objeto("item", 1.5f), Caja("glass", {0, 1.6, 0.9}, {2, 2, 0.1}, "Untagged", "Water")},
         true},
        // The collider is on a child that has no interactable of its own.
        {"collider on a child",
         {{{"id", "item"},
           {"name", "item"},
           {"position", {0, 1.6, 1.5}},
           {"components", {{{"type", "Anotador"}}}},
           {"children", {Caja("part", {0, 0, 0}, {0.3, 0.3, 0.3}, "Untagged", "Interactive")}}}},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A world per case, so that neither an object nor a label text carries over. The objects
        // join before the first frame, and that single frame is enough for the sight to find them.
        Mundo m(escena(mascara));
        m.agregar(c.objetos);
        m.w.Frame(1.0f / 60);
        IT_Interactivo* visto = vision(m)->ElementoEnVista.get();
        if (c.enVista) {
            // Stops this case before visto is dereferenced on the next line.
            ASSERT_NE(visto, nullptr);
            EXPECT_EQ(visto->object(), m.obj("item"));
            EXPECT_EQ(etiqueta(m)->text, "Key");
        } else {
            EXPECT_EQ(visto, nullptr);
            EXPECT_EQ(etiqueta(m)->text, "");
        }
    }
}

TEST_F(Vista, TheLabelKeepsTheLastNameAndTheTraceTellsEachChange) {
    Mundo m(escena());
    m.agregar({objeto("item", 1.5f, "Red key")});
    m.w.Frame(1.0f / 60);
    ASSERT_TRUE(vision(m)->ElementoEnVista);
    // Turning the player swings the camera, its descendant, away from the item. Two frames follow,
    // so a record written per frame instead of per change would show up as a third one.
    m.obj("player")->transform()->setRotation(eng::EulerToQuat({0, 90, 0}));
    m.w.Frame(1.0f / 60);
    m.w.Frame(1.0f / 60);
    EXPECT_FALSE(vision(m)->ElementoEnVista);
    EXPECT_EQ(etiqueta(m)->text, "Red key") << "only the fade-out clears it";
    auto vistas = deTipo("sight");
    ASSERT_EQ(vistas.size(), 2u) << "one record per change, none per frame";
    EXPECT_EQ(vistas[0]["name"], "Red key");
    EXPECT_EQ(vistas[0]["object"], "item");
    // Losing sight is a change as well, and its record carries a null name.
    EXPECT_TRUE(vistas[1]["name"].is_null());
}

TEST_F(Vista, TheNameLabelFadesInAndOutOverItsDuration) {
    // Frames of a quarter of the fade: exact steps of 0.25.
    const float dt = 0.125f;
    Mundo m(escena());
    m.agregar({objeto("item", 1.5f, "Lamp")});
    m.w.Frame(dt);
    // The routine runs up to its first wait inside this call, so text and alpha are already set
    // without a frame: 0.125 / 0.5 = 0.25. The item must be in view by now, hence the frame before
    // it.
    vision(m)->StartRoutine("appearText");
    EXPECT_EQ(etiqueta(m)->text, "Lamp");
    EXPECT_FLOAT_EQ(etiqueta(m)->color.a, 0.25f) << "the first step is in the same frame";
    m.w.Frame(dt);
    EXPECT_FLOAT_EQ(etiqueta(m)->color.a, 0.5f);
    m.w.Frame(dt);
    m.w.Frame(dt);
    EXPECT_FLOAT_EQ(etiqueta(m)->color.a, 1.0f);
    // The fade-out also takes its first step at once, to 0.75; two frames bring it to 0.25 and a
    // third to 0, where the text is cleared.
    vision(m)->StartRoutine("disappearText");
    m.w.Frame(dt);
    m.w.Frame(dt);
    EXPECT_FLOAT_EQ(etiqueta(m)->color.a, 0.25f);
    EXPECT_EQ(etiqueta(m)->text, "Lamp");
    m.w.Frame(dt);
    EXPECT_FLOAT_EQ(etiqueta(m)->color.a, 0.0f);
    EXPECT_EQ(etiqueta(m)->text, "") << "cleared to the blank text at the end";
    // With nothing in view the fade-in writes the blank text rather than a name.
    m.obj("item")->SetActive(false);
    // The sight needs this frame to notice that the item is gone; the fade-in takes its name from
    // what is in view.
    m.w.Frame(dt);
    vision(m)->StartRoutine("appearText");
    EXPECT_EQ(etiqueta(m)->text, "");
}

TEST_F(Vista, TheDispatcherPassesItsActionsToTheInteractableInView) {
    Mundo m(escena());
    m.agregar({objeto("item", 1.5f)});
    m.w.Frame(1.0f / 60);
    ES_Controles* controles = m.get<ES_Controles>("controls");
    ASSERT_TRUE(controles->interaccionar_Click) << "installed on the first frame";
    // The handler is called through the dispatcher, without keys, so the actions arrive in exactly
    // this order with the flag as given.
    for (A a : {A::Recoger, A::Manejar, A::Entrar, A::Conducto}) controles->Click(a, false);
    controles->Click(A::Recoger, true);
    controles->Click(A::Observar, false);  // not an action the handler takes
    auto* item = m.get<Anotador>("item");
    using R = std::vector<std::pair<A, bool>>;
    // Five entries for six calls: Observar was dropped, and the last Recoger keeps its release
    // flag of true.
    EXPECT_EQ(
        item->recibido,
        (R{{A::Recoger, false}, {A::Manejar, false}, {A::Entrar, false}, {A::Conducto, false}, {A::Recoger, true}}));
    // Nothing in view: the key does nothing.
    m.obj("item")->SetActive(false);
    m.w.Frame(1.0f / 60);
    // Empties the five calls noted above, otherwise the final check would fail on them. The
    // reference in item is still good, since the object is inactive and not destroyed.
    item->recibido.clear();
    m.w.input().InjectKey("f", true);
    m.w.Frame(1.0f / 60);
    EXPECT_TRUE(item->recibido.empty());
}
