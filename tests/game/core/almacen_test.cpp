// The file store and the three stored records: exact bytes, round trips, missing and damaged
// files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/DataFolder.h"
#include "ficheros_esperados.h"
#include "game/core/ES_Almacen.h"
#include "game/core/ES_Anuncios.h"
#include "game/core/ES_Datos.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Each test gets its own temporary folder as the data folder, and the trace records are kept in
// memory, so a test can check both the files on disk and what the store reported about them.
class Almacen : public ::testing::Test {
protected:
    TempFolder tmp{"almacen"};
    // Initialised from tmp, so it has to stay declared after it: members are built in declaration
    // order.
    fs::path dir = tmp.path();
    std::vector<nlohmann::json> trazas;

    void SetUp() override {
        eng::DataFolder::SetPath(dir.string());
        // A null folder selects the default store over eng::DataFolder, so the saves land in the
        // path set just above. TearDown does the same because
        // FileSystemFailuresSurfaceAndLoseNothing swaps the folder and leaves it swapped.
        ES_Almacen::UsarCarpeta(nullptr);
        // The callback holds this fixture's address. TearDown has to remove it, or a later trace
        // would write into a destroyed vector.
        eng::Trace::SetListener([this](const nlohmann::json& r) { trazas.push_back(r); });
    }
    void TearDown() override {
        eng::Trace::SetListener(nullptr);
        ES_Almacen::UsarCarpeta(nullptr);
        // Cleared here as well as in the test that sets it, since a failure before that test's own
        // clearing line would leave the throwing hook in place for the tests that follow.
        eng::DataFolder::SetBeforeRenameHook(nullptr);
        eng::DataFolder::SetPath("");
    }

    // Opened in binary so that no newline translation alters the bytes. A file that cannot be
    // opened is reported by name but does not stop the test; the result is then an empty string.
    std::string leer(const std::string& nombre) const {
        std::ifstream in(dir / nombre, std::ios::binary);
        EXPECT_TRUE(in) << nombre;
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void escribir(const std::string& nombre, const std::string& bytes) const {
        std::ofstream(dir / nombre, std::ios::binary) << bytes;
    }
    // Lists what is really in the folder, so a leftover temporary file or an unexpected copy makes
    // the comparison with an exact set fail.
    std::set<std::string> ficheros() const {
        std::set<std::string> s;
        for (const auto& e : fs::directory_iterator(dir)) s.insert(e.path().filename().string());
        return s;
    }
    // Copies the matching records in the order they arrived. Tests clear trazas before the action
    // they check, which makes the size of this list a count for that action alone.
    std::vector<nlohmann::json> deTipo(const std::string& tipo) const {
        std::vector<nlohmann::json> v;
        for (const auto& r : trazas)
            if (r["type"] == tipo) v.push_back(r);
        return v;
    }
    std::vector<std::string> lineasDeError() const {
        std::vector<std::string> v;
        for (const auto& r : trazas)
            if (r["type"] == "log" && r["level"] == "error") v.push_back(r["message"]);
        return v;
    }
};

std::string AHex(const std::string& s) {
    static const char* h = "0123456789abcdef";
    std::string out;
    // The unsigned type matters: with a signed char, a byte such as 0xFF would be negative and c
    // >> 4 would index before the table. Here 0xFF gives h[15] twice, \"ff \".
    for (unsigned char c : s) {
        out += h[c >> 4];
        out += h[c & 15];
        out += ' ';
    }
    return out;
}

// The first differing byte, so that a failure says where the layout went wrong.
::testing::AssertionResult MismosBytes(const std::string& real, const std::string& esperado) {
    if (real == esperado) return ::testing::AssertionSuccess();
    // When one string is a prefix of the other, i stops at the shorter length. Calling substr with
    // a position equal to the size is valid and gives an empty string, so the message below still
    // works.
    std::size_t i = 0;
    while (i < real.size() && i < esperado.size() && real[i] == esperado[i]) ++i;
    return ::testing::AssertionFailure()
           << "sizes " << real.size() << " and " << esperado.size() << ", first difference at byte "
           << i << "\n  written:  " << AHex(real.substr(i, 24)) << "\n  expected: "
           << AHex(esperado.substr(i, 24));
}

TEST_F(Almacen, WritesTheExactBytesOfEachRecord) {
    // conSkin and d describe the same player, once as the game's record and once for the byte
    // builder. The builder goes by kind number: 5 is the drone, 3 the muñeco and 4 the cinema
    // screen. A change to one must be made to the other. Index 299 is the last card flag.
    ES_Datos conSkin;
    conSkin.skinsDron_Desbloqueado[3] = true;
    conSkin.skinsMuñeco_Desbloqueado[9] = true;
    conSkin.skinsMuñeco_Seleccionado = 9;
    conSkin.skinsPantallaCine_Seleccionado = 2;
    conSkin.cartas_Desbloqueado[299] = true;
    esperado::Datos d;
    d.desbloqueado[5][3] = true;
    d.desbloqueado[3][9] = true;
    d.seleccionado[3] = 9;
    d.seleccionado[4] = 2;
    d.cartas[299] = true;

    struct Caso {
        const char* nombre;
        std::function<void()> guardar;
        std::string fichero;
        std::string bytes;
        // A literal size next to the expected bytes, so that a builder and a writer that went
        // wrong in the same way would still be caught when the length changes.
        std::size_t tamano;
    };
    const Caso casos[] = {
        {"advertising off, default", [] { ES_Almacen::Guardar(kLlaveAnuncios, ES_Anuncios{}); },
         "anuncios.dat", esperado::kAnunciosPorDefecto, 157},
        {"advertising off, set", [] { ES_Almacen::Guardar(kLlaveAnuncios, ES_Anuncios{true}); },
         "anuncios.dat", esperado::Anuncios(true), 157},
        {"consent, default",
         [] { ES_Almacen::Guardar(kLlaveAnunciosPersonalizados, ES_Anuncios_Personalizados{}); },
         "anuncios_personalizados.dat", esperado::AnunciosPersonalizados(true), 168},
        {"consent, rejected",
         [] { ES_Almacen::Guardar(kLlaveAnunciosPersonalizados, ES_Anuncios_Personalizados{false}); },
         "anuncios_personalizados.dat", esperado::AnunciosPersonalizados(false), 168},
        {"player record, new player", [] { ES_Almacen::Guardar(kLlaveDatos, ES_Datos{}); },
         "datos.dat", esperado::DatosBytes({}).s, 998},
        {"player record, skins registered", [&] { ES_Almacen::Guardar(kLlaveDatos, conSkin); },
         "datos.dat", esperado::DatosBytes(d).s, 998},
    };
    // The default advertising record is available both as a constant and from the builder. They
    // have to agree before the builder's other results are used as a reference.
    ASSERT_EQ(esperado::Anuncios(false), esperado::kAnunciosPorDefecto);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        c.guardar();
        std::string real = leer(c.fichero);
        EXPECT_TRUE(MismosBytes(real, c.bytes));
        EXPECT_EQ(real.size(), c.tamano);
        auto escrituras = deTipo("save_write");
        // Asserted rather than expected, because the next lines index the first element.
        ASSERT_EQ(escrituras.size(), 1u);
        EXPECT_EQ(escrituras[0]["name"], c.fichero);
        EXPECT_EQ(escrituras[0]["bytes"], c.tamano);
    }
    // Six saves under three keys leave three files: saving again replaces the file, and no
    // temporary file stays behind.
    EXPECT_EQ(ficheros(), (std::set<std::string>{"anuncios.dat", "anuncios_personalizados.dat",
                                                 "datos.dat"}));
}

TEST_F(Almacen, ReadsBackWhatItWrote) {
    ES_Datos datos;
    datos.skinsDron_Desbloqueado[3] = true;
    datos.skinsGorro_Desbloqueado[0] = false;
    datos.skinsArma_Seleccionado = 9;
    datos.skinsPorObjeto = -7;  // stored as it is; the game goes by the array lengths
    // Sets flags 0, 7, 14 and so on up to 294, 43 of the 300, spread along the array so that a
    // shifted or truncated read would not compare equal.
    for (std::size_t i = 0; i < datos.cartas_Desbloqueado.size(); i += 7) datos.cartas_Desbloqueado[i] = true;
    ES_Almacen::Guardar(kLlaveDatos, datos);
    ES_Almacen::Guardar(kLlaveAnuncios, ES_Anuncios{true});
    ES_Almacen::Guardar(kLlaveAnunciosPersonalizados, ES_Anuncios_Personalizados{false});

    // Cargar returns an optional, and comparing it with a plain record is false when it is empty.
    // A load that finds nothing therefore fails here too.
    EXPECT_EQ(ES_Almacen::Cargar<ES_Datos>(kLlaveDatos), datos);
    EXPECT_EQ(ES_Almacen::Cargar<ES_Anuncios>(kLlaveAnuncios), ES_Anuncios{true});
    EXPECT_EQ(ES_Almacen::Cargar<ES_Anuncios_Personalizados>(kLlaveAnunciosPersonalizados),
              ES_Anuncios_Personalizados{false});
    EXPECT_TRUE(lineasDeError().empty());
}

TEST_F(Almacen, SavingAKeyTwiceLeavesOneFileWithTheSecondValue) {
    ES_Almacen::Guardar(kLlaveAnunciosPersonalizados, ES_Anuncios_Personalizados{true});
    // The second value differs from the record's default, which is true, so a file reset to
    // defaults would not pass for the second save.
    ES_Almacen::Guardar(kLlaveAnunciosPersonalizados, ES_Anuncios_Personalizados{false});
    EXPECT_EQ(ficheros(), std::set<std::string>{"anuncios_personalizados.dat"});
    EXPECT_EQ(leer("anuncios_personalizados.dat"), esperado::AnunciosPersonalizados(false));
}

TEST_F(Almacen, MissingFileLogsOneLineNamingTheKeyAndYieldsNone) {
    EXPECT_FALSE(ES_Almacen::Existe(kLlaveDatos, ".dat"));
    // The counter is not reset by the fixture, so the test compares against its value just before
    // the load.
    int antes = eng::Log::ErrorCount();
    // A missing file yields no record at all, unlike a damaged one, which yields a default record.
    // Callers can tell a first start from a lost save by this.
    EXPECT_EQ(ES_Almacen::Cargar<ES_Datos>(kLlaveDatos), std::nullopt);
    EXPECT_EQ(eng::Log::ErrorCount(), antes + 1);
    EXPECT_EQ(lineasDeError(), std::vector<std::string>{"Save file 'datos' does not exist"});
    // A failed load must not create the file it was looking for.
    EXPECT_TRUE(ficheros().empty());
}

TEST_F(Almacen, ExistsFindsTheFileThatSaveWrote) {
    ES_Almacen::Guardar(kLlaveAnuncios, ES_Anuncios{});
    EXPECT_TRUE(ES_Almacen::Existe(kLlaveAnuncios, ".dat"));
    EXPECT_FALSE(ES_Almacen::Existe(kLlaveAnunciosPersonalizados, ".dat"));
    EXPECT_EQ(ES_Almacen::RutaDe(kLlaveAnuncios), dir.string() + "/anuncios.dat");
    EXPECT_EQ(ES_Almacen::Ruta(), dir.string());
}

// Each case damages a sound player record; the load must keep the bytes aside, untouched, and
// start from the defaults.
TEST_F(Almacen, DamagedFilesAreKeptAsideAndTheRecordStartsFromDefaults) {
    // fronteras[i] is the offset at which record i + 1 ends and the next one begins. The offsets
    // below are counted from these boundaries, so a change in the layout of the reference bytes
    // moves them along.
    const esperado::Bytes bueno = esperado::DatosBytes({});
    const std::string& b = bueno.s;
    // With quitar left at 0, as many bytes are replaced as are put in, so the size stays the same.
    // With quitar 1, a one-byte length prefix gives way to four or five bytes and the rest moves
    // back. If the find passed as at has no match, replace throws std::out_of_range, so a case
    // cannot quietly test an undamaged file.
    auto cambiar = [&](std::size_t at, std::string_view con, std::size_t quitar = 0) {
        std::string s = b;
        return s.replace(at, quitar ? quitar : con.size(), con);
    };
    const std::size_t claseDatos = bueno.fronteras[3];      // the record's class record
    // One byte of record type and a four-byte object id come before the name.
    const std::size_t nombreDatos = claseDatos + 5;          // its name's length prefix
    const std::size_t arrayGorro = bueno.fronteras[4] + 5;   // the first array's length
    const std::size_t cartas = bueno.fronteras[10] + 5;      // the card array's length
    // Counted back from the end of the class record: five bytes follow the selected drone skin,
    // which itself takes four.
    const std::size_t seleccionDron = bueno.fronteras[4] - 5 - 4;
    // Five bytes of type and id, four of length and one of element type precede the first flag.
    const std::size_t flagGorro = bueno.fronteras[4] + 10;

    struct Caso {
        std::string nombre;
        std::string bytes;
        std::string motivo;  // part of the logged error
    };
    // Name lengths are stored seven bits to a byte, low group first, array lengths as plain
    // little-endian 32-bit integers. So FF FF FF 7F is 2^28 - 1 = 268435455 as a name length but
    // 2147483647 as an array length, and 2B 01 00 00 is 0x12B = 299. The s suffix on the literals
    // is needed: without it, a string would end at its first zero byte.
    std::vector<Caso> casos = {
        {"empty file", "", "byte 0: the file ends inside the serialization header"},
        {"a text file", "{\"skins\": [1, 2]}", "byte 0: expected the serialization header"},
        {"wrong root class", cambiar(b.find("Archivo"), "Archivx"), "Archivx"},
        {"wrong record class", cambiar(b.find("ES_Datos"), "ES_Dato_"), "class name is \"ES_Dato_\""},
        {"another game's library", cambiar(b.find("Juego"), "Juega"), "the library name"},
        {"a member renamed", cambiar(b.find("cartas_"), "Cartas_"), "a member name is \"Cartas_"},
        {"name length past the end", cambiar(nombreDatos, "\xFF\xFF\xFF\x7F"s, 1), "is 268435455 bytes, "},
        {"name length over 2^31", cambiar(nombreDatos, "\xFF\xFF\xFF\xFF\x0F"s, 1), "over 2^31"},
        {"array length past the end", cambiar(cartas, "\xFF\xFF\xFF\x7F"s), "is 2147483647, "},
        {"negative array length", cambiar(arrayGorro, "\xFF\xFF\xFF\xFF"s), "negative"},
        {"11 skin flags", cambiar(arrayGorro, "\x0B\x00\x00\x00"s), "has 11 flags, expected 10"},
        {"9 skin flags", cambiar(arrayGorro, "\x09\x00\x00\x00"s), "has 9 flags, expected 10"},
        {"299 card flags", cambiar(cartas, "\x2B\x01\x00\x00"s), "has 299 flags, expected 300"},
        {"selected skin 10", cambiar(seleccionDron, "\x0A\x00\x00\x00"s),
         "skinsDron_Seleccionado is 10, outside 0..9"},
        {"selected skin -1", cambiar(seleccionDron, "\xFF\xFF\xFF\xFF"s),
         "skinsDron_Seleccionado is -1, outside 0..9"},
        {"flag byte 2", cambiar(flagGorro, "\x02"s), "not 0 or 1"},
        {"a byte after the end", b + "\x00"s, "1 bytes after the message end"},
        {"an integer member typed as object", cambiar(b.find("\x00\x07\x07"s), "\x02"s), "a member type"},
        {"an advertising file under the player's key", esperado::Anuncios(false), "class name"},
    };
    // Cut at every record boundary.
    for (std::size_t i = 0; i + 1 < bueno.fronteras.size(); ++i)
        casos.push_back({"cut after record " + std::to_string(i + 1), b.substr(0, bueno.fronteras[i]),
                         "byte " + std::to_string(bueno.fronteras[i]) + ": the file ends inside"});

    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        trazas.clear();
        // The folder is emptied for each case. A copy left by the case before would make the store
        // choose a numbered name, and the exact file set checked below would not match.
        fs::remove_all(dir);
        fs::create_directories(dir);
        escribir("datos.dat", c.bytes);
        ASSERT_TRUE(ES_Almacen::Existe(kLlaveDatos));

        // The result is a record with default values, not an empty optional, so the game can go on
        // after a damaged save.
        EXPECT_EQ(ES_Almacen::Cargar<ES_Datos>(kLlaveDatos), ES_Datos{});

        EXPECT_EQ(ficheros(), std::set<std::string>{"datos.dat.danado"});
        EXPECT_EQ(leer("datos.dat.danado"), c.bytes);
        auto errores = lineasDeError();
        ASSERT_EQ(errores.size(), 1u);
        // rfind with position 0 can match just at the start, so a result of 0 means that the line
        // begins with the full path.
        EXPECT_EQ(errores[0].rfind(ES_Almacen::RutaDe(kLlaveDatos) + ": ", 0), 0u) << errores[0];
        EXPECT_NE(errores[0].find(c.motivo), std::string::npos) << errores[0];
        EXPECT_NE(errores[0].find("kept aside as datos.dat.danado"), std::string::npos) << errores[0];
        auto apartados = deTipo("save_damaged");
        ASSERT_EQ(apartados.size(), 1u);
        EXPECT_EQ(apartados[0]["name"], "datos.dat");
        EXPECT_EQ(apartados[0]["aside"], "datos.dat.danado");
    }
}

TEST_F(Almacen, AFileLargerThanAnyRecordIsKeptAsideWithoutBeingRead) {
    // Sparse: 200 MiB on no disk at all. Read whole, it would cost 200 MiB of memory at least.
    escribir("datos.dat", esperado::DatosBytes({}).s);
    // The file still begins with a sound record of 998 bytes, so its size is the one thing wrong
    // with it.
    fs::resize_file(dir / "datos.dat", std::uintmax_t{200} << 20);

    EXPECT_EQ(ES_Almacen::Cargar<ES_Datos>(kLlaveDatos), ES_Datos{});

    EXPECT_EQ(ficheros(), std::set<std::string>{"datos.dat.danado"});
    // The size is unchanged after the move, so the file was neither cut nor replaced by a shorter
    // one.
    EXPECT_EQ(fs::file_size(dir / "datos.dat.danado"), std::uintmax_t{200} << 20);
    auto errores = lineasDeError();
    ASSERT_EQ(errores.size(), 1u);
    EXPECT_NE(errores[0].find("larger than any save record can be (over 65536 bytes); not read"), std::string::npos)
        << errores[0];
    EXPECT_EQ(deTipo("save_damaged").size(), 1u);
}

TEST_F(Almacen, EarlierDamagedCopiesAreNotReplaced) {
    escribir("anuncios.dat", "first");
    EXPECT_EQ(ES_Almacen::Cargar<ES_Anuncios>(kLlaveAnuncios), ES_Anuncios{});
    // The load above moved the file away, so the name is free for the next damaged one.
    escribir("anuncios.dat", "second");
    EXPECT_EQ(ES_Almacen::Cargar<ES_Anuncios>(kLlaveAnuncios), ES_Anuncios{});
    escribir("anuncios.dat", "third");
    EXPECT_EQ(ES_Almacen::Cargar<ES_Anuncios>(kLlaveAnuncios), ES_Anuncios{});
    EXPECT_EQ(leer("anuncios.dat.danado"), "first");
    // The first copy has no number and the count goes on from 2.
    EXPECT_EQ(leer("anuncios.dat.danado2"), "second");
    EXPECT_EQ(leer("anuncios.dat.danado3"), "third");
    // Returning the defaults does not write them: after the third load no current file exists
    // until the next save.
    EXPECT_FALSE(ES_Almacen::Existe(kLlaveAnuncios));
}

// The data folder, except that writing and renaming fail.
class CarpetaRota : public CarpetaGuardado {
public:
    std::string Ruta() override { return eng::DataFolder::Path(); }
    bool Existe(std::string_view n) override { return eng::DataFolder::Exists(n); }
    // Reading goes through to the real folder, so a load under this class still sees the files and
    // fails at the later step of moving them.
    std::optional<std::string> Leer(std::string_view n, std::size_t m) override { return eng::DataFolder::Read(n, m); }
    void EscribirAtomico(std::string_view n, std::string_view) override {
        throw std::runtime_error(std::string(n) + ": disk full");
    }
    void Apartar(std::string_view, std::string_view) override {
        throw std::runtime_error("read-only folder");
    }
};

TEST_F(Almacen, FileSystemFailuresSurfaceAndLoseNothing) {
    // Saved through the default folder, before the broken one is put in, so that there is an
    // earlier record to lose.
    ES_Almacen::Guardar(kLlaveDatos, ES_Datos{});
    ES_Almacen::UsarCarpeta(std::make_shared<CarpetaRota>());
    ES_Datos otro;
    otro.skinsGorro_Seleccionado = 4;
    // Drops the trace of the successful first save, which would otherwise be found by the check
    // for save_write below.
    trazas.clear();
    EXPECT_THROW(ES_Almacen::Guardar(kLlaveDatos, otro), std::runtime_error);
    EXPECT_TRUE(deTipo("save_write").empty()) << "a failed write must not be traced as a save";
    EXPECT_EQ(ES_Almacen::Cargar<ES_Datos>(kLlaveDatos), ES_Datos{});

    // A damaged file that cannot be moved aside stays where it is, and the load says so.
    escribir("datos.dat", "junk");
    EXPECT_THROW(ES_Almacen::Cargar<ES_Datos>(kLlaveDatos), std::runtime_error);
    // Because the move failed, the load throws instead of returning defaults; a later save could
    // otherwise overwrite the one copy of the player's bytes.
    EXPECT_EQ(leer("datos.dat"), "junk");
    ASSERT_EQ(lineasDeError().size(), 1u);
    EXPECT_NE(lineasDeError()[0].find("read-only folder"), std::string::npos);
}

TEST_F(Almacen, AWriteCutShortLeavesTheOldRecordWhole) {
    ES_Datos viejo;
    // A value that is not the default, so that falling back to a default record could not be taken
    // for the old record.
    viejo.skinsArma_Desbloqueado[5] = true;
    ES_Almacen::Guardar(kLlaveDatos, viejo);
    // The hook runs when the new contents are about to take the file's name. Throwing there stops
    // the save at the last moment at which the old file is still in place.
    eng::DataFolder::SetBeforeRenameHook([](const std::string&) { throw std::runtime_error("power cut"); });
    ES_Datos nuevo = viejo;
    nuevo.skinsArma_Seleccionado = 5;
    EXPECT_THROW(ES_Almacen::Guardar(kLlaveDatos, nuevo), std::runtime_error);
    eng::DataFolder::SetBeforeRenameHook(nullptr);
    EXPECT_EQ(ES_Almacen::Cargar<ES_Datos>(kLlaveDatos), viejo);
}

}  // namespace
