// Random placement: points drawn without repetition, empty groups, points inside containers,
// filing the scene's points, and throwables on throw points.
#include <map>
#include <set>

#include "engine/core/Log.h"
#include "game/core/ES_Utilidades.h"
#include "game/interaction/IT_Recogible.h"
#include "game/interaction/OJ_Contenido.h"
#include "game/interaction/OJ_ParaTirar.h"
#include "game/player/jugador_fixture.h"
#include "support/EscenaCasa.h"

namespace {
// Each test adds its objects with agregar, runs one frame and then reads where the items went, so
// the checks on placement come after that frame.
class Colocacion : public DatosPropios {
protected:
    // The id doubles as the name, so a point name read from the trace can be passed straight to
    // obj() and get().
    static nlohmann::json punto(const std::string& id, nlohmann::json pos, const std::string& grupo) {
        return {
            {"id", id}, {"name", id}, {"position", pos}, {"components", {{{"type", "OJ_Posicion"}, {"grupo", grupo}}}}};
    }
    static nlohmann::json tiro(const std::string& id, nlohmann::json pos) {
        return {{"id", id}, {"name", id}, {"position", pos}, {"components", {{{"type", "OJ_Posicion_ParaTirar"}}}}};
    }
    // The registry with its lists filed as the scene stores them.
    static nlohmann::json registro(nlohmann::json bateria, nlohmann::json libros = nlohmann::json::array(),
                                   nlohmann::json tiros = nlohmann::json::array()) {
        // The entries are "#id" references to points that the test adds in the same agregar call.
        // A list left out stays empty.
        return {{"id", "content"},
                {"name", "Content"},
                {"components",
                 {{{"type", "OJ_Contenido"},
                   {"posiciones_bateria", bateria},
                   {"Book", libros},
                   {"posiciones_para_tirar", tiros}}}}};
    }
    // The group is given by number here and by name in punto: 3 is Bateria, the fourth entry of
    // the table in the Encontrar test counted from 0. With hijo false the item moves to its point
    // without becoming its child.
    static nlohmann::json pila(const std::string& id, bool hijo = true) {
        return Item(id, {0, 3, 5}, "IT_Recogible",
                    {{"grupo", 3}, {"posicionarseAleatoriamente", true}, {"hacerHijo", hijo}});
    }
    // Maps each placed item to its point. An item that found no point has no entry, so check the
    // size or count() before using [], which would add an empty name.
    std::map<std::string, std::string> puntos() const {
        std::map<std::string, std::string> m;
        for (auto& r : deTipo("placed")) m[r["object"]] = r["point"];
        return m;
    }
};
}  // namespace

TEST_F(Colocacion, ItemsOfAGroupTakeDifferentPointsAndWhichOnesChangesWithTheDraw) {
    // The inner set ignores which battery got which point, so a mere swap is not a new outcome.
    // Three points allow three pairs: p1 p2, p1 p3 and p2 p3.
    std::set<std::set<std::string>> vistos;
    for (std::uint64_t semilla : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(semilla);
        // Every round uses the same item names, so a record kept from the last seed would hide a
        // battery that was not placed in this one.
        trazas.clear();
        Mundo m(EscenaCasa());
        // Seeded before the batteries exist, so that their draw depends on semilla.
        m.w.Seed(semilla);
        m.agregar({punto("p1", {5, 0.5, 5}, "Bateria"), punto("p2", {6, 0.5, 5}, "Bateria"),
                   punto("p3", {7, 0.5, 5}, "Bateria"), registro({"#p1", "#p2", "#p3"}), pila("bat1"), pila("bat2")});
        m.w.Frame(0.02f);
        auto p = puntos();
        ASSERT_EQ(p.size(), 2u);
        EXPECT_NE(p["bat1"], p["bat2"]) << "no two items share a point";
        for (const char* b : {"bat1", "bat2"}) {
            EXPECT_EQ(m.obj(b)->transform()->parent(), m.obj(p[b])->transform()) << "a child of its point";
            // This link is what a later use of the point switches on.
            EXPECT_EQ(m.get<OJ_Posicion>(p[b])->interactivoActivar.get(), m.get<IT_Interactivo>(b));
        }
        EXPECT_EQ(m.get<OJ_Contenido>("content")->posiciones_bateria.size(), 1u) << "both points are taken off";
        vistos.insert({p["bat1"], p["bat2"]});
    }
    EXPECT_GT(vistos.size(), 1u) << "the same two points in eight draws";
}

TEST_F(Colocacion, AGroupWithNoPointLeftIsAClearErrorAndTheItemStaysPut) {
    Mundo m(EscenaCasa());
    // Only the difference is checked, so errors logged earlier do not matter.
    int errores = eng::Log::ErrorCount();
    m.agregar({punto("p1", {5, 0.5, 5}, "Bateria"), registro({"#p1"}), pila("bat1"), pila("bat2")});
    m.w.Frame(0.02f);
    EXPECT_EQ(puntos().size(), 1u);
    EXPECT_EQ(eng::Log::ErrorCount(), errores + 1);
    std::string mensaje;
    for (auto& r : deTipo("log"))
        if (r["level"] == "error") mensaje = r["message"];
    EXPECT_NE(mensaje.find("Bateria"), std::string::npos) << mensaje;
    // The one left without a point keeps its scene pose.
    std::string sinPunto = puntos().count("bat1") ? "bat2" : "bat1";
    // Either battery may be the one left over, so its name comes from the trace and the message
    // has to name it as well as the group.
    EXPECT_NE(mensaje.find(sinPunto), std::string::npos) << mensaje;
    EXPECT_EQ(m.obj(sinPunto)->transform()->parent(), nullptr);
}

TEST_F(Colocacion, AnItemPlacedInsideAContainerIsSwitchedOnWhenItIsUsedUntilItIsPickedUp) {
    Mundo m(EscenaCasa());
    m.agregar({punto("p1", {5, 0.5, 5}, "Bateria"), registro({"#p1"}), pila("bat1")});
    m.w.Frame(0.02f);
    OJ_Posicion* p = m.get<OJ_Posicion>("p1");
    m.obj("bat1")->SetActive(false);  // hidden in the closed drawer
    p->Interaccionar();
    EXPECT_TRUE(m.obj("bat1")->activeSelf());
    // Picked up and used up: using the container again must not bring it back.
    auto* pila = m.get<IT_Recogible>("bat1");
    // The pick-up has to end the tie with the point. If p still switched on bat1 afterwards, the
    // second use would bring back an item already used up.
    pila->Interaccionar(Accion_Interaccion::Recoger, false);
    pila->Suprimir();
    p->Interaccionar();
    EXPECT_FALSE(m.obj("bat1")->activeSelf());
}

TEST_F(Colocacion, WithoutBecomingAChildTheItemOnlyMovesToThePointAndDoesNotRegister) {
    Mundo m(EscenaCasa());
    m.agregar({punto("p1", {5, 0.5, 5}, "Bateria"), registro({"#p1"}), pila("bat1", false)});
    m.w.Frame(0.02f);
    EXPECT_EQ(m.obj("bat1")->transform()->parent(), nullptr);
    EXPECT_NEAR(glm::distance(m.obj("bat1")->transform()->position(), glm::vec3(5, 0.5f, 5)), 0.0f, 0.05f);
    // Without the link, using the point has nothing to switch on, so the battery turned off below
    // stays off.
    EXPECT_FALSE(m.get<OJ_Posicion>("p1")->interactivoActivar);
    m.obj("bat1")->SetActive(false);
    m.get<OJ_Posicion>("p1")->Interaccionar();
    EXPECT_FALSE(m.obj("bat1")->activeSelf());
}

TEST_F(Colocacion, TheInteractableThatPlacesItselfTakesAPointToo) {
    Mundo m(EscenaCasa());
    m.agregar(
        {punto("p1", {5, 0.5, 5}, "Book"),
         registro(nlohmann::json::array(), {"#p1"}),
         {{"id", "book"},
          {"name", "book"},
          {"components",
           {{{"type", "IT_RecogibleObjectRandomSpawn"}, {"grupo", "Book"}, {"posicionarseAleatoriamente", true}}}}}});
    m.w.Frame(0.02f);
    auto* libro = m.get<IT_RecogibleObjectRandomSpawn>("book");
    // The link is checked from both ends: the book holds the point's transform, and the point
    // holds the book.
    EXPECT_EQ(libro->puntoAsignado.get(), m.obj("p1")->transform());
    EXPECT_EQ(libro->transform()->parent(), m.obj("p1")->transform());
    EXPECT_EQ(m.get<OJ_Posicion>("p1")->interactivoActivar.get(), libro);
}

TEST_F(Colocacion, FindingFilesEveryPointUnderItsOwnGroup) {
    Mundo m(EscenaCasa());
    std::vector<nlohmann::json> objetos;
    // The order must follow the values of Grupo, because the loop below casts the index to it:
    // entry 3 is Bateria, entry 12 is Book.
    const char* grupos[] = {"TamañoPequeño", "TamañoGrande", "TamañoMuyGrande", "Bateria", "Screw",    "Crank",
                            "piece2",        "piece4",       "leverControl",    "Wire",    "StartKey", "Note",
                            "Book",          "pliers",       "weaponKey"};
    for (int g = 0; g < 15; ++g) objetos.push_back(punto("g" + std::to_string(g), {g, 0, 9}, grupos[g]));
    // A second Book point shows that a list can hold several, hence the size of 2 expected at
    // index 12.
    objetos.push_back(punto("g12b", {0, 0, 9}, "Book"));
    objetos.push_back(tiro("t1", {0, 0, 8}));
    // The lists start empty, so whatever they hold later was filed by Encontrar.
    objetos.push_back(registro(nlohmann::json::array()));
    m.agregar(objetos);
    auto* c = m.get<OJ_Contenido>("content");
    c->Encontrar();
    // Fifteen points from the table plus g12b make 16; the throw point t1 is counted in its own
    // list.
    EXPECT_EQ(c->posiciones.size(), 16u);
    EXPECT_EQ(c->posiciones_para_tirar.size(), 1u);
    for (int g = 0; g < 15; ++g) {
        SCOPED_TRACE(grupos[g]);
        auto* l = c->lista(static_cast<Grupo>(g));
        ASSERT_NE(l, nullptr);
        ASSERT_EQ(l->size(), g == 12 ? 2u : 1u);
        EXPECT_EQ((*l)[0]->object(), m.obj("g" + std::to_string(g)));
    }
    EXPECT_EQ(c->note[0]->object(), m.obj("g11")) << "notes under note";
    // 15 is one past the last group, and the answer is null rather than some other list.
    EXPECT_EQ(c->lista(static_cast<Grupo>(15)), nullptr);
}

TEST_F(Colocacion, AThrowableEndsOnAThrowPointWithARandomHeading) {
    Mundo m(EscenaCasa());
    m.agregar({tiro("t1", {8, 0.5, 8}), tiro("t2", {9, 0.5, 8}),
               registro(nlohmann::json::array(), nlohmann::json::array(), {"#t1", "#t2"}),
               Item("can", {0, 3, 5}, "OJ_ParaTirar"), Item("cup", {1, 3, 5}, "OJ_ParaTirar")});
    // The tilt is not zero, so a placement that replaced the whole rotation instead of just the
    // heading would fail the x and z checks.
    m.obj("can")->transform()->setRotation(eng::EulerToQuat({10, 0, 5}));
    m.w.Frame(0.02f);
    auto p = puntos();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_NE(p["can"], p["cup"]);
    EXPECT_TRUE(m.get<OJ_ParaTirar>("can")->VisibleParaMano());
    glm::vec3 e = m.obj("can")->transform()->eulerAngles();
    // The bounds are signed, so the angle goes through Angulo first: 300 is the same heading as
    // -60 but would fail the upper bound.
    float yaw = ES_Utilidades::Angulo(e.y);
    EXPECT_GE(yaw, -90.0f);
    EXPECT_LE(yaw, 90.0f);
    EXPECT_NEAR(e.x, 10.0f, 0.01f) << "the tilt is kept";
    EXPECT_NEAR(e.z, 5.0f, 0.01f);
    // Two throwables used up two points, so none may be left to draw.
    EXPECT_TRUE(m.get<OJ_Contenido>("content")->posiciones_para_tirar.empty());
}
