// The save-file codec on its own: length prefixes, and the strict reader against every cut and
// every one-byte change of a sound file.
#include <gtest/gtest.h>

#include "ficheros_esperados.h"
#include "game/core/ES_Almacen.h"
#include "game/core/ES_Anuncios.h"
#include "game/core/ES_Datos.h"
#include "game/core/Nrbf.h"

using namespace std::string_literals;

namespace {

TEST(Nrbf, LengthPrefixIsSevenBitsAtATimeLowFirst) {
    const std::pair<std::uint32_t, std::string> casos[] = {
        {0, "\x00"s},
        {127, "\x7F"s},
        {128, "\x80\x01"s},
        {300, "\xAC\x02"s},
        {16383, "\xFF\x7F"s},
        {16384, "\x80\x80\x01"s},
        {0x7FFFFFFF, "\xFF\xFF\xFF\xFF\x07"s},
    };
    for (const auto& [n, bytes] : casos) {
        std::string out;
        NrbfEscribirLongitud(out, n);
        EXPECT_EQ(out, bytes) << n;
    }
}

// A record with every kind of member and a library name long enough for a two-byte prefix.
TEST(Nrbf, MixedRecordAndLongLibraryNameRoundTrip) {
    const NrbfClase clase{"Prueba", {{"n", NrbfTipo::Int32},
                                     {"flags", NrbfTipo::BooleanArray, 3},
                                     {"f", NrbfTipo::Boolean},
                                     {"vacio", NrbfTipo::BooleanArray, 0},
                                     {"m", NrbfTipo::Int32}}};
    const std::string biblioteca(200, 'L');
    const std::vector<NrbfValor> valores = {std::int32_t{-2}, std::vector<bool>{true, false, true}, true,
                                            std::vector<bool>{}, std::int32_t{0x12345678}};
    std::string bytes = NrbfEscribir(biblioteca, clase, valores);
    EXPECT_EQ(bytes.substr(17, 7), "\x0C\x02\x00\x00\x00\xC8\x01"s);
    EXPECT_EQ(NrbfLeer(bytes, biblioteca, clase), valores);
    // Values inline in member order, arrays by reference to ids 4 and 5, written in that order.
    const std::string valoresYArrays =
        "\xFE\xFF\xFF\xFF" "\x09\x04\x00\x00\x00" "\x01" "\x09\x05\x00\x00\x00" "\x78\x56\x34\x12"
        "\x0F\x04\x00\x00\x00\x03\x00\x00\x00\x01\x01\x00\x01"
        "\x0F\x05\x00\x00\x00\x00\x00\x00\x00\x01"
        "\x0B"s;
    EXPECT_EQ(bytes.substr(bytes.size() - valoresYArrays.size()), valoresYArrays);
}

TEST(Nrbf, WriterRefusesValuesThatDoNotFitTheClass) {
    const NrbfClase clase{"Prueba", {{"n", NrbfTipo::Int32}, {"f", NrbfTipo::Boolean}}};
    EXPECT_THROW(NrbfEscribir("L", clase, {std::int32_t{1}}), std::invalid_argument);
    EXPECT_THROW(NrbfEscribir("L", clase, {true, true}), std::invalid_argument);
}

// Every shorter file is refused, and the error points inside it.
TEST(Nrbf, EveryCutOfAPlayerRecordIsRefused) {
    const std::string bueno = esperado::DatosBytes({}).s;
    const NrbfClase& clase = ES_Almacen::Clase<ES_Datos>();
    ASSERT_NO_THROW(NrbfLeer(bueno, esperado::kBiblioteca, clase));
    for (std::size_t n = 0; n < bueno.size(); ++n) {
        try {
            NrbfLeer(std::string_view(bueno).substr(0, n), esperado::kBiblioteca, clase);
            ADD_FAILURE() << "a cut at " << n << " was accepted";
        } catch (const NrbfError& e) {
            EXPECT_LE(e.offset(), n);
        }
    }
}

// The reader accepts only the one shape: any single changed byte is either refused or is a
// stored value (a flag or an integer), which then writes back to exactly the changed file.
TEST(Nrbf, EveryOneByteChangeIsRefusedOrIsAValue) {
    struct Caso {
        const char* nombre;
        std::string bytes;
        const NrbfClase& clase;
    };
    const Caso casos[] = {
        {"player record", esperado::DatosBytes({}).s, ES_Almacen::Clase<ES_Datos>()},
        {"consent", esperado::AnunciosPersonalizados(true), ES_Almacen::Clase<ES_Anuncios_Personalizados>()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        int aceptados = 0;
        for (std::size_t i = 0; i < c.bytes.size(); ++i) {
            for (unsigned char v : {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF}) {
                std::string s = c.bytes;
                if (static_cast<unsigned char>(s[i]) == v) continue;
                s[i] = static_cast<char>(v);
                try {
                    auto valores = NrbfLeer(s, esperado::kBiblioteca, c.clase);
                    ++aceptados;
                    ASSERT_EQ(NrbfEscribir(esperado::kBiblioteca, c.clase, valores), s)
                        << "byte " << i << " set to " << int(v) << " was accepted but is not a value";
                } catch (const NrbfError&) {
                }
            }
        }
        EXPECT_GT(aceptados, 0) << "stored values must stay changeable";
    }
}

}  // namespace
