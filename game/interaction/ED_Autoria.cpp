/*
 * A command-line tool that runs one registered operation on a scene and writes the result back to
 * the same path. Ejecutar has Leer parse the arguments into an Orden, then Correr builds the scene
 * in an editing world, finds the type and method by name in the registry, sets the requested
 * fields, calls the method and saves the objects. Ids keeps object names stable across the round
 * trip, and Redondear and Volcar settle the form of the text. Errors travel as exceptions and
 * become exit codes in Ejecutar.
 */
#include "game/interaction/ED_Autoria.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>

#include "engine/core/Assets.h"
#include "engine/core/SceneFile.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Preferences.h"

namespace {

const char* kUso =
    "usage: author [--content DIR] [--data-dir DIR] SCENE TYPE.METHOD [--on ID] [FIELD=VALUE ...]\n"
    "  SCENE         the scene file to edit (written back in place)\n"
    "  TYPE.METHOD   the operation, e.g. ED_Renombrar.Renombrar\n"
    "  --on ID       run it on that object's TYPE component (default: a new one, not kept)\n"
    "  FIELD=VALUE   set a field of the component first (scene-file form; '#id' names an object)\n"
    "  --content DIR the content folder (prefabs, the project file; default: content)\n"
    "  --data-dir DIR where the preferences live (the wrapping counter)\n";

// Marks mistakes in the command line itself, which are answered with the usage text and exit code
// 2.
struct Uso : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Orden {
    std::string contenido = "content", datos, escena, tipo, metodo, sobre;
    // Kept in command-line order, so when a field is given twice the later value is applied last.
    std::vector<std::pair<std::string, std::string>> campos;
};

Orden Leer(const std::vector<std::string>& args) {
    Orden o;
    std::vector<std::string> sueltos;
    // The first two loose arguments are the scene and the operation, and the rest must be
    // FIELD=VALUE; options may stand anywhere between them. The split is at the first equals sign,
    // so a=b=c sets a to "b=c", while =5 is refused for having no name.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto valor = [&]() -> const std::string& {
            // An option takes the next argument as it stands, even one that begins with two
            // dashes.
            if (i + 1 >= args.size()) throw Uso(a + " needs a value");
            return args[++i];
        };
        if (a == "--content")
            o.contenido = valor();
        else if (a == "--data-dir")
            o.datos = valor();
        else if (a == "--on")
            o.sobre = valor();
        else if (a.rfind("--", 0) == 0)
            throw Uso("unknown option '" + a + "'");
        else if (sueltos.size() < 2)
            sueltos.push_back(a);
        else if (auto igual = a.find('='); igual != std::string::npos && igual > 0)
            o.campos.emplace_back(a.substr(0, igual), a.substr(igual + 1));
        else
            throw Uso("'" + a + "' is not FIELD=VALUE");
    }
    if (sueltos.size() < 2) throw Uso("a scene file and an operation are needed");
    o.escena = sueltos[0];
    // Splits at the first dot; a missing type or method name is refused here, before any scene is
    // loaded.
    auto punto = sueltos[1].find('.');
    if (punto == std::string::npos || punto == 0 || punto + 1 == sueltos[1].size())
        throw Uso("the operation is TYPE.METHOD, not '" + sueltos[1] + "'");
    o.tipo = sueltos[1].substr(0, punto);
    o.metodo = sueltos[1].substr(punto + 1);
    return o;
}

// A value in the scene-file form; what is not JSON is taken as a text.
eng::json Valor(const std::string& texto) {
    // The false argument makes a parse failure return a discarded value instead of throwing. So 5
    // becomes a number, [1,2] a list and hola a text; a text that reads as a number needs its own
    // JSON quotes.
    eng::json j = eng::json::parse(texto, nullptr, false);
    return j.is_discarded() ? eng::json(texto) : j;
}

// Ids for the written file: each object keeps the id it had; the others (new holders, prefab
// copies' insides) get one made from their name, unique in the file.
class Ids {
public:
    // All ids from the scene are reserved up front, so that a generated one cannot take an id that
    // belongs to an object saved later.
    explicit Ids(const std::map<std::string, eng::SceneObject*>& delFichero) {
        for (auto& [id, o] : delFichero) {
            ids_[o] = id;
            usados_.insert(id);
        }
    }
    std::string operator()(const eng::SceneObject* o) {
        if (auto it = ids_.find(o); it != ids_.end()) return it->second;
        std::string base;
        for (unsigned char c : o->name()) base += std::isalnum(c) ? static_cast<char>(std::tolower(c)) : '_';
        if (base.empty()) base = "object";
        std::string id = base;
        // An object named "Box 2" gets box_2, or box_2_2 if that is in use, then box_2_3. The
        // result is remembered below, so later references to the object get the same id.
        for (int n = 2; usados_.count(id); ++n) id = base + "_" + std::to_string(n);
        usados_.insert(id);
        return ids_[o] = id;
    }

private:
    std::map<const eng::SceneObject*, std::string> ids_;
    std::set<std::string> usados_;
};

// Numbers as the float fields hold them, in the shortest form that reads back to the same float
// (0.4, not 0.4000000059604645), and no negative zero.
void Redondear(eng::json& j) {
    if (j.is_number_float()) {
        float f = static_cast<float>(j.get<double>());
        // Not a no-op: negative zero compares equal to zero and is replaced by the positive one.
        if (f == 0) f = 0;
        char buf[32];
        auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, f);
        j = ec == std::errc{} ? std::stod(std::string(buf, fin)) : static_cast<double>(f);
    } else if (j.is_structured()) {
        for (auto& v : j) Redondear(v);
    }
}

// Indented JSON with every list of plain values on one line, as the house kit writes scenes.
void Volcar(const eng::json& j, std::string& out, int nivel) {
    // The caller has already written the indent or key in front of the value, so only inner lines
    // and the closing bracket need one. At level 1 the contents get four spaces and the bracket
    // two. In [[1,2],[3,4]] the outer list is broken up and each inner one stays on its line.
    const std::string sangria(2 * (nivel + 1), ' '), cierre(2 * nivel, ' ');
    if (j.is_array()) {
        bool planos = std::all_of(j.begin(), j.end(), [](const eng::json& v) { return v.is_primitive(); });
        if (j.empty() || planos) {
            out += "[";
            for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump();
            out += "]";
            return;
        }
        out += "[\n";
        for (size_t i = 0; i < j.size(); ++i) {
            out += sangria;
            Volcar(j[i], out, nivel + 1);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += cierre + "]";
    } else if (j.is_object() && !j.empty()) {
        out += "{\n";
        size_t i = 0;
        for (auto it = j.begin(); it != j.end(); ++it, ++i) {
            out += sangria + eng::json(it.key()).dump() + ": ";
            Volcar(it.value(), out, nivel + 1);
            out += i + 1 < j.size() ? ",\n" : "\n";
        }
        out += cierre + "}";
    } else {
        out += j.dump();
    }
}

[[noreturn]] void Fallar(const Orden& o, const std::string& que) { throw eng::ContentError(o.escena + ": " + que); }

int Correr(const Orden& o, std::ostream& out) {
    const std::string ruta = std::filesystem::absolute(o.escena).lexically_normal().string();
    // Set before the world exists, so that the preferences used by the operation come from the
    // chosen folder.
    if (!o.datos.empty()) eng::DataFolder::SetPath(o.datos);
    eng::World w;
    w.SetEditing(true);
    w.LoadProject(o.contenido);
    eng::json doc = eng::ReadSceneDocument(w, ruta);
    eng::BuiltObjects hechos = eng::BuildObjects(w, doc, o.escena, w.activeScene().handle);
    w.activateBuilt(hechos.roots);

    const eng::TypeInfo* ti = eng::Registry::get().byName(o.tipo);
    if (!ti || !ti->isComponent) Fallar(o, "no component type '" + o.tipo + "'");
    const eng::MethodInfo* m = ti->findMethod(o.metodo);
    if (!m || !m->call || m->arg != eng::ArgKind::None)
        Fallar(o, o.tipo + " has no operation '" + o.metodo + "' without arguments");

    eng::SceneObject* objeto = nullptr;
    eng::Component* c = nullptr;
    bool temporal = o.sobre.empty();
    if (temporal) {
        objeto = w.CreateObject("Authoring Tool");
        if (!ti->create) Fallar(o, "'" + o.tipo + "' cannot be created");
        c = objeto->AddComponent(*ti);
    } else {
        auto it = hechos.ids.find(o.sobre);
        if (it == hechos.ids.end()) Fallar(o, "no object with the id '" + o.sobre + "'");
        objeto = it->second;
        // Only a live component of exactly this type counts; if the object has several, the last
        // one is used.
        for (auto& comp : objeto->components())
            if (comp->alive() && comp->typeInfo() == ti) c = comp.get();
        if (!c) Fallar(o, "object '" + o.sobre + "' has no " + o.tipo);
    }

    eng::LoadContext ctx;
    ctx.world = &w;
    ctx.file = o.escena;
    ctx.object = temporal ? "(command line)" : o.sobre;
    // Finds only ids present in the scene as read; an unknown one gives null, and the field's
    // reader has to deal with it.
    ctx.resolve = [&](const std::string& id) -> eng::SceneObject* {
        auto it = hechos.ids.find(id);
        return it == hechos.ids.end() ? nullptr : it->second;
    };
    for (auto& [campo, valor] : o.campos) {
        const eng::FieldInfo* f = ti->findField(campo);
        ctx.field = o.tipo + "." + campo;
        // Relies on fail not returning, since f is used on the next line.
        if (!f) ctx.fail("no field '" + campo + "' in " + o.tipo);
        f->read(c, Valor(valor), ctx);
    }

    m->call(c, eng::Value{});
    // The temporary holder goes before the roots are gathered, so that it is not saved with the
    // scene, while objects the operation created are.
    if (temporal) w.Destroy(objeto);

    std::vector<const eng::SceneObject*> raices;
    for (eng::SceneObject* r : w.roots()) raices.push_back(r);
    eng::json escrito = eng::SaveObjects(raices, Ids(hechos.ids));
    // The settings are copied from the document as read. They go in before Redondear, so their
    // numbers are rounded as well.
    if (doc.contains("settings")) escrito["settings"] = doc["settings"];
    Redondear(escrito);
    std::string texto;
    Volcar(escrito, texto, 0);
    // The scene is written only here, after the operation has returned: an exception in any
    // earlier step skips this write.
    eng::WriteFileAtomic(ruta, texto + "\n");
    eng::Preferences::Get().Flush();
    out << "author: " << o.tipo << "." << o.metodo << " done; wrote " << o.escena << "\n";
    return 0;
}

}  // namespace

int ED_Autoria::Ejecutar(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Orden o;
    // Parsing has its own try block so that only command-line mistakes print the usage. After
    // that, content errors return 3 and other exceptions 1, which lets a calling script tell them
    // apart.
    try {
        o = Leer(args);
    } catch (const Uso& e) {
        err << "author: " << e.what() << "\n" << kUso;
        return 2;
    }
    try {
        return Correr(o, out);
    } catch (const eng::ContentError& e) {
        err << "author: " << e.what() << "\n";
        return 3;
    } catch (const std::exception& e) {
        err << "author: " << e.what() << "\n";
        return 1;
    }
}
