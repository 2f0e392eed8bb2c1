// The authoring tools through their command line, one operation per test on a small scene file
// of the test's own: wrapping into examinable holders with the kept counter, renaming, layers,
// static flags and lights over the whole scene, finding and clearing colliders; and the errors
// that leave the file as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/interaction/ED_Autoria.h"
#include "support/DatosDePrueba.h"

namespace {
using json = nlohmann::json;

// A hall with two crates (one with its own box), a shelf of three books, a switched-off lamp
// and a light, a floor.
const char* kEscena = R"({"format": 1, "settings": {"fog": true},
 "objects": [
  {"id": "crate_a", "name": "Crate A", "layer": "Static", "static": true, "position": [1, 0, 2], "scale": [2, 2, 2],
   "components": [{"type": "BoxCollider", "size": [0.5, 0.4, 0.3], "center": [0, 0.2, 0]}]},
  {"id": "crate_b", "name": "Crate B", "position": [-1, 0, 2],
   "components": [{"type": "MeshFilter", "mesh": "primitive:cube"}]},
  {"id": "shelf", "name": "Shelf", "layer": "Interactive", "components": [{"type": "ED_Renombrar", "nombre": "Tome"}],
   "children": [{"id": "b1", "name": "Red"}, {"id": "b2", "name": "Green"}, {"id": "b3", "name": "Blue"}]},
  {"id": "lamp", "name": "Lamp", "active": false, "layer": "Ghost",
   "components": [{"type": "Light", "intensity": 2, "bounceIntensity": 1}, {"type": "SphereCollider"}]},
  {"id": "floor", "name": "Floor", "static": true, "components": [{"type": "BoxCollider", "size": [10, 0.1, 10]}]},
  {"id": "finder", "name": "Finder", "components": [{"type": "encontrar"}]}]})";

// Every test works on its own freshly written scene file and drives the tool only through its
// command line. Results are judged from the file read back, the exit code and the two output
// texts.
class Autoria : public DatosDePrueba {
protected:
    void SetUp() override {
        DatosDePrueba::SetUp();
        escena = carpeta_.file("scenes/hall.json");
        // The stream is a temporary, so it is closed at the end of this statement and the file is
        // complete before the tool opens it.
        std::ofstream(escena) << kEscena;
    }
    // Runs the command line; the scene is read back afterwards.
    int correr(std::vector<std::string> args) {
        // The fixed options and the scene path come first, then the operation with its own
        // arguments, so tests pass only the part that varies.
        std::vector<std::string> todo = {"--content", TEST_CONTENT_DIR, "--data-dir", datos.string(), escena};
        todo.insert(todo.end(), args.begin(), args.end());
        std::ostringstream out, err;
        // The code is 0 on success, 3 when a name, value or scene cannot be resolved, and 2 when
        // the command line itself is malformed. The texts kept below are replaced by each run.
        int code = ED_Autoria::Ejecutar(todo, out, err);
        salida = out.str();
        error = err.str();
        return code;
    }
    // Parses the file anew on each call. Pointers found in an earlier result do not carry over
    // when that variable is assigned again.
    json leida() const {
        std::ifstream in(escena);
        return json::parse(in);
    }
    // The raw bytes, for checks that the file was not touched or was written identically;
    // comparing parsed scenes would miss a change in layout.
    std::string texto() const {
        std::ifstream in(escena);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Searches depth first, through children too. The result points into the list passed in, so
    // that json has to stay alive and unchanged while the pointer is used. An object without an id
    // counts as having an empty one.
    static const json* porId(const json& lista, const std::string& id) {
        for (const json& o : lista) {
            if (o.value("id", "") == id) return &o;
            if (o.contains("children"))
                if (const json* h = porId(o["children"], id)) return h;
        }
        return nullptr;
    }
    // Looks only at the given level, unlike the search by id, so finding a holder here also shows
    // that it sits at the root of the scene.
    static const json* porNombre(const json& lista, const std::string& nombre) {
        for (const json& o : lista)
            if (o.value("name", "") == nombre) return &o;
        return nullptr;
    }
    // Gives the first component of that type, or null. The object must have a components list,
    // because reading a missing key of a const json does not create it.
    static const json* componente(const json& o, const std::string& tipo) {
        for (const json& c : o["components"])
            if (c["type"] == tipo) return &c;
        return nullptr;
    }

    std::string escena, salida, error;
};

TEST_F(Autoria, WrappingMakesNumberedHoldersAndTheNumberingGoesOnUntilTheCounterIsCleared) {
    // A reference is written as # and the object's id, and a list of them as JSON. The order of
    // the list sets the numbers: crate_a gets 1, crate_b gets 2.
    ASSERT_EQ(correr({"Creador.CrearObjetosObservables", R"(objetos=["#crate_a", "#crate_b"])"}), 0) << error;
    json j = leida();
    const json* h1 = porNombre(j["objects"], "Examinable_1");
    const json* h2 = porNombre(j["objects"], "Examinable_2");
    ASSERT_TRUE(h1 && h2) << j.dump(1);
    EXPECT_EQ((*h1)["layer"], "Interactive");
    // The holder takes over the place and scale of the object it wraps.
    EXPECT_EQ((*h1)["position"], json::parse("[1, 0, 2]"));
    EXPECT_EQ((*h1)["scale"], json::parse("[2, 2, 2]"));
    const json* cuerpo = componente(*h1, "Rigidbody");
    ASSERT_TRUE(cuerpo);
    // The body neither falls nor is pushed about by forces, so the wrapped object stays where it
    // was placed.
    EXPECT_EQ((*cuerpo)["isKinematic"], true);
    EXPECT_EQ((*cuerpo)["useGravity"], false);
    const json* caja = componente(*h1, "BoxCollider");
    ASSERT_TRUE(caja);
    EXPECT_EQ((*caja)["isTrigger"], true);
    // crate_a brought its own box, so size and center move to the holder unchanged and only the
    // trigger flag is new.
    EXPECT_EQ((*caja)["size"], json::parse("[0.5, 0.4, 0.3]"));
    EXPECT_EQ((*caja)["center"], json::parse("[0, 0.2, 0]"));
    EXPECT_FLOAT_EQ((*componente(*h1, "EJ_Observar"))["distancia"].get<float>(), 0.3f);
    const json& modelo = (*h1)["children"].at(0);
    EXPECT_EQ(modelo["id"], "crate_a") << "the object keeps its id";
    EXPECT_EQ(modelo["name"], "Model");
    EXPECT_EQ(modelo["layer"], "Interactive_C");
    // crate_a was static in the scene, so this shows the flag being taken off. An absent key
    // counts as not static.
    EXPECT_FALSE(modelo.value("static", false));
    EXPECT_EQ(componente(modelo, "BoxCollider"), nullptr) << "its own box went to the holder";
    // crate_b had no box, only a cube mesh of side 1, and its holder's box gets that size.
    EXPECT_EQ((*componente(*h2, "BoxCollider"))["size"], json::parse("[1, 1, 1]")) << "a box fitted to its mesh";
    EXPECT_EQ(porNombre(j["objects"], "Authoring Tool"), nullptr) << "the tool itself is not kept";
    // What the operation does not concern, such as the scene settings, has to survive the rewrite.
    EXPECT_EQ(j["settings"], json::parse(R"({"fog": true})"));

    // A separate run on a child of the shelf. The count of two has to outlive the previous call
    // for this one to get 3.
    ASSERT_EQ(correr({"Creador.CrearObjetosObservables", R"(objetos=["#b1"])"}), 0) << error;
    j = leida();
    EXPECT_TRUE(porNombre(j["objects"], "Examinable_3")) << "numbering goes on across runs";
    ASSERT_EQ(correr({"Creador.LimpiarCuenta"}), 0) << error;
    ASSERT_EQ(correr({"Creador.CrearObjetosObservables", R"(objetos=["#b2"])"}), 0) << error;
    // The first holder is still in the scene, so two now share the name Examinable_1: after
    // clearing, the number restarts without regard to names in use. The new one is taken from the
    // end of the list, since a search by name would find the old one.
    EXPECT_EQ(leida()["objects"].back()["name"], "Examinable_1");
}

TEST_F(Autoria, RenamingChildrenAndAListNumbersThemFromOne) {
    // The base name comes from the component stored on the shelf, and the children are numbered in
    // their order in the scene, with an underscore before the number.
    ASSERT_EQ(correr({"ED_Renombrar.Renombrar", "--on", "shelf"}), 0) << error;
    json j = leida();
    EXPECT_EQ((*porId(j["objects"], "b1"))["name"], "Tome_1");
    EXPECT_EQ((*porId(j["objects"], "b2"))["name"], "Tome_2");
    EXPECT_EQ((*porId(j["objects"], "b3"))["name"], "Tome_3");

    // This component is not in the scene, so its fields are given on the command line. Numbers
    // follow the order of the list, not of the scene, which is why crate_b comes first, and there
    // is no underscore.
    ASSERT_EQ(correr({"Nombrar2.Nomrar_", "nombre=Box", R"(objetos=["#crate_b", "#crate_a"])"}), 0) << error;
    j = leida();
    EXPECT_EQ((*porId(j["objects"], "crate_b"))["name"], "Box1");
    EXPECT_EQ((*porId(j["objects"], "crate_a"))["name"], "Box2");
    const std::string antes = texto();
    ASSERT_EQ(correr({"Nombrar2.Nomrar_", "nombre=Box", "objetos=[]"}), 0) << error;
    EXPECT_EQ(leida(), json::parse(antes)) << "an empty list renames nothing";
}

TEST_F(Autoria, LayersStaticFlagsAndLightsChangeForTheWholeSceneSwitchedOffObjectsToo) {
    ASSERT_EQ(correr({"Editor_Controlador._LayersPorDefecto"}), 0) << error;
    json j = leida();
    // The four ids cover an active root object, one that was on another layer, a switched-off one
    // and a child.
    for (const char* id : {"crate_a", "shelf", "lamp", "b2"})
        EXPECT_EQ((*porId(j["objects"], id))["layer"], "Default") << id;

    ASSERT_EQ(correr({"Editor_Controlador._Estatico", "estatico=true"}), 0) << error;
    j = leida();
    // None of these was static before, so each must have been set by the operation.
    for (const char* id : {"crate_b", "lamp", "b3"})
        EXPECT_TRUE((*porId(j["objects"], id)).value("static", false)) << id;
    ASSERT_EQ(correr({"Editor_Controlador._Estatico", "estatico=false"}), 0) << error;
    j = leida();
    // The floor was static from the start. The default covers a file that leaves the key out when
    // it is false.
    EXPECT_FALSE((*porId(j["objects"], "floor")).value("static", false));

    // Run twice to show that the factors apply to the stored values: 2 * 0.5 * 0.5 gives 0.5 and 1
    // * 3 * 3 gives 9. The lamp is switched off and still changes.
    for (int vez = 0; vez < 2; ++vez)
        ASSERT_EQ(correr({"Editor_Controlador._Iluminacion", "porcentajeIntensidad=0.5", "porcentajeIndirecto=3"}), 0)
            << error;
    j = leida();
    const json* luz = componente(*porId(j["objects"], "lamp"), "Light");
    EXPECT_FLOAT_EQ((*luz)["intensity"].get<float>(), 0.5f) << "twice halved";
    EXPECT_FLOAT_EQ((*luz)["bounceIntensity"].get<float>(), 9.0f);
}

TEST_F(Autoria, FindingThenClearingRemovesOnlyTheCollidersOfActiveObjects) {
    ASSERT_EQ(correr({"encontrar.Encontrar", "--on", "finder"}), 0) << error;
    json j = leida();
    const json* buscador = componente(*porId(j["objects"], "finder"), "encontrar");
    // The three are the box of crate_a, the sphere of the lamp and the box of the floor, so the
    // switched-off lamp is counted in this list.
    EXPECT_EQ((*buscador)["colisionadoresEncontrados"].size(), 3u);
    ASSERT_EQ((*buscador)["coll"].size(), 3u);
    int vacios = 0;
    // Each null adds 1 and anything else adds 0.
    for (const json& c : (*buscador)["coll"]) vacios += c.is_null();
    EXPECT_EQ(vacios, 1) << "the switched-off lamp's slot stays empty";

    // Clearing is a run of its own, so the colliders found have to come back from the references
    // written into the scene file.
    ASSERT_EQ(correr({"encontrar.Limpiar", "--on", "finder"}), 0) << error;
    j = leida();
    EXPECT_EQ(componente(*porId(j["objects"], "crate_a"), "BoxCollider"), nullptr);
    EXPECT_EQ(componente(*porId(j["objects"], "floor"), "BoxCollider"), nullptr);
    // The lamp's slot was empty, so its collider is not among those removed.
    EXPECT_NE(componente(*porId(j["objects"], "lamp"), "SphereCollider"), nullptr);
}

TEST_F(Autoria, BadOperationsObjectsAndFieldsAreNamedAndTheSceneIsLeftAsItWas) {
    const std::string antes = texto();
    struct Caso {
        std::vector<std::string> args;
        int codigo;
        const char* mensaje;
    };
    // The rows go from unknown names (type, operation, object, component, field), through values
    // that do not fit their field, to command lines that cannot be read at all, which give code 2.
    const Caso casos[] = {
        {{"Nadie.Hace"}, 3, "no component type 'Nadie'"},
        {{"ED_Renombrar.Volar"}, 3, "ED_Renombrar has no operation 'Volar'"},
        {{"ED_Renombrar.Renombrar", "--on", "nowhere"}, 3, "no object with the id 'nowhere'"},
        {{"ED_Renombrar.Renombrar", "--on", "lamp"}, 3, "object 'lamp' has no ED_Renombrar"},
        {{"Nombrar2.Nomrar_", "apodo=X"}, 3, "no field 'apodo' in Nombrar2"},
        {{"Nombrar2.Nomrar_", R"(objetos=["#ghost"])"}, 3, "Nombrar2.objetos"},
        {{"Editor_Controlador._Estatico", "estatico=maybe"}, 3, "Editor_Controlador.estatico"},
        {{"ED_Renombrar"}, 2, "TYPE.METHOD"},
        {{"ED_Renombrar.Renombrar", "--on"}, 2, "--on needs a value"},
        {{"ED_Renombrar.Renombrar", "loose"}, 2, "'loose' is not FIELD=VALUE"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        EXPECT_EQ(correr(c.args), c.codigo);
        EXPECT_NE(error.find(c.mensaje), std::string::npos) << error;
        // Only errors met while working on a scene must name its file; a malformed command line is
        // not held to that.
        if (c.codigo == 3) {
            EXPECT_NE(error.find("hall.json"), std::string::npos) << error;
        }
        // Compared byte by byte, so even a rewrite with the same content would fail if its layout
        // differed.
        EXPECT_EQ(texto(), antes);
    }
    std::ostringstream out, err;
    // Called directly because the helper always passes the fixture's own scene, and this case
    // needs a path with no file behind it.
    EXPECT_EQ(
        ED_Autoria::Ejecutar({"--content", TEST_CONTENT_DIR, raiz.string() + "/none.json", "Nombrar.X"}, out, err), 3);
    EXPECT_NE(err.str().find("none.json"), std::string::npos) << err.str();
}

TEST_F(Autoria, AWrittenSceneReadsBackAsItWasReferencesAndAll) {
    // Naming an object makes the tool look for the component on it, so this fails, although the
    // same operation without --on works in the renaming test.
    ASSERT_EQ(correr({"Nombrar2.Nomrar_", "nombre=Crate", R"(objetos=["#crate_a"])", "--on", "finder"}), 3)
        << "finder has no Nombrar2";
    // Keep a list of references in the scene: the finder's colliders.
    ASSERT_EQ(correr({"encontrar.Encontrar", "--on", "finder"}), 0) << error;
    const json primera = leida();
    // An operation on another object still rewrites the whole scene, which puts the finder's
    // references through one reading and one writing.
    ASSERT_EQ(correr({"ED_Renombrar.Renombrar", "--on", "shelf"}), 0) << error;
    json segunda = leida();
    const json* buscador = componente(*porId(segunda["objects"], "finder"), "encontrar");
    EXPECT_EQ((*buscador)["colisionadoresEncontrados"],
              (*componente(*porId(primera["objects"], "finder"), "encontrar"))["colisionadoresEncontrados"]);
    // A reference to a component is written as the object's id followed by the component type.
    // That of crate_a comes first, as in the scene.
    EXPECT_EQ((*buscador)["colisionadoresEncontrados"][0], "#crate_a/BoxCollider");
    // The comparison starts from a file the tool has already written, not from the scene text
    // above, whose layout was made by hand.
    const std::string escrita = texto();
    // An empty list changes nothing but still ends in code 0, so any difference in the file could
    // only come from reading and writing it.
    ASSERT_EQ(correr({"Nombrar2.Nomrar_", "objetos=[]"}), 0) << error;
    EXPECT_EQ(texto(), escrita) << "writing what was read changes not a byte";
}

}  // namespace
