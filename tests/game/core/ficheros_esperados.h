// Save files built by hand, byte by byte, for comparison with what the store writes.
// Nothing here calls the writer.
#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace esperado {

using namespace std::string_literals;

// 60 bytes long, which is the 0x3C in front of it in the file.
inline const std::string kBiblioteca = "Juego, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Grows a file from its first byte to its last; each method returns the object, so that a record
// reads as one chain closed by fin().
struct Bytes {
    std::string s;
    std::vector<std::size_t> fronteras;  // where each record ends

    // Callers pass literals with the s suffix because many hold zero bytes: a plain literal would
    // be cut at its first zero.
    Bytes& raw(std::string_view b) {
        s += b;
        return *this;
    }
    // Low byte first. The value goes through unsigned so that negative numbers shift cleanly: -2
    // becomes FE FF FF FF.
    Bytes& i32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) s += static_cast<char>((u >> (8 * i)) & 0xFF);
        return *this;
    }
    // The length is written out by the caller as the number of UTF-8 bytes.
    Bytes& lps(int longitud, std::string_view texto) {
        // A miscount throws here instead of yielding a wrong reference file. Above 127 the prefix
        // would need a second byte, which this helper does not write.
        if (longitud != static_cast<int>(texto.size()) || longitud > 127)
            throw std::logic_error("wrong hand-written length for " + std::string(texto));
        s += static_cast<char>(longitud);
        s += texto;
        return *this;
    }
    // Call it after the last byte of each record; the stored offset is one past that byte, so the
    // first record in Comienzo() gives 17.
    Bytes& fin() {
        fronteras.push_back(s.size());
        return *this;
    }
};

// Header, library, Archivo and its reference to object 3: the same in every file.
inline Bytes Comienzo() {
    Bytes b;
    b.raw("\x00"s).raw("\x01\x00\x00\x00"s).raw("\xFF\xFF\xFF\xFF"s).raw("\x01\x00\x00\x00"s)
        .raw("\x00\x00\x00\x00"s).fin();
    // The library gets id 2, which each class record repeats in its last four bytes before the
    // values.
    b.raw("\x0C"s).raw("\x02\x00\x00\x00"s).lps(60, kBiblioteca).fin();
    b.raw("\x05"s).raw("\x01\x00\x00\x00"s).lps(7, "Archivo").raw("\x01\x00\x00\x00"s)
        .lps(4, "dato").raw("\x02"s).raw("\x02\x00\x00\x00"s).fin();
    // The reference promises an object with id 3, so the caller's next record must carry that id.
    b.raw("\x09"s).raw("\x03\x00\x00\x00"s).fin();
    return b;
}

// ES_Anuncios { desactivados = false }, every byte written out.
inline const std::string kAnunciosPorDefecto =
    "\x00" "\x01\x00\x00\x00" "\xFF\xFF\xFF\xFF" "\x01\x00\x00\x00" "\x00\x00\x00\x00"
    "\x0C" "\x02\x00\x00\x00" "\x3C" "Juego, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"
    "\x05" "\x01\x00\x00\x00" "\x07" "Archivo" "\x01\x00\x00\x00" "\x04" "dato" "\x02" "\x02\x00\x00\x00"
    "\x09" "\x03\x00\x00\x00"
    "\x05" "\x03\x00\x00\x00" "\x0B" "ES_Anuncios" "\x01\x00\x00\x00" "\x0C" "desactivados"
    "\x00" "\x01" "\x02\x00\x00\x00"
    "\x00"
    "\x0B"s;

// The same layout as the constant above, but put together from counted pieces, so the two can be
// checked against each other. True and false differ in one byte, the one just before the closing
// 0x0B.
inline std::string Anuncios(bool desactivados) {
    Bytes b = Comienzo();
    b.raw("\x05"s).raw("\x03\x00\x00\x00"s).lps(11, "ES_Anuncios").raw("\x01\x00\x00\x00"s)
        .lps(12, "desactivados").raw("\x00"s).raw("\x01"s).raw("\x02\x00\x00\x00"s)
        .raw(desactivados ? "\x01"s : "\x00"s).fin();
    b.raw("\x0B"s).fin();
    return b.s;
}

// Differs from Anuncios() only in the class name, the member name and their lengths.
inline std::string AnunciosPersonalizados(bool activado) {
    Bytes b = Comienzo();
    b.raw("\x05"s).raw("\x03\x00\x00\x00"s).lps(26, "ES_Anuncios_Personalizados")
        .raw("\x01\x00\x00\x00"s).lps(8, "activado").raw("\x00"s).raw("\x01"s)
        .raw("\x02\x00\x00\x00"s).raw(activado ? "\x01"s : "\x00"s).fin();
    b.raw("\x0B"s).fin();
    return b.s;
}

// The player record's values, in file order.
struct Datos {
    std::int32_t skinsPorObjeto = 10;
    // Each inner list names just its first element, so in all six groups flag 0 is true and the
    // other nine are false.
    std::array<std::array<bool, 10>, 6> desbloqueado{{{true}, {true}, {true}, {true}, {true}, {true}}};
    std::array<std::int32_t, 6> seleccionado{};
    std::array<bool, 300> cartas{};
};

// Lays out the class record as all names, then the type bytes, then all values, with the array
// contents in records of their own after it. The count 0x0E is 1 number, 6 flag arrays, 6
// selections and the card array. Adding or moving a member means changing the count, the names,
// both type rows and the values together.
inline Bytes DatosBytes(const Datos& d) {
    Bytes b = Comienzo();
    b.raw("\x05"s).raw("\x03\x00\x00\x00"s).lps(8, "ES_Datos").raw("\x0E\x00\x00\x00"s);
    b.lps(14, "skinsPorObjeto");
    // The literal with the ñ is split after \xB1 because the letters e and c are hex digits and
    // would be read as part of the escape.
    b.lps(23, "skinsGorro_Desbloqueado").lps(22, "skinsArma_Desbloqueado")
        .lps(24, "skinsPuerta_Desbloqueado")
        .lps(25, "skinsMu\xC3\xB1" "eco_Desbloqueado")  // 24 letters, 25 bytes
        .lps(30, "skinsPantallaCine_Desbloqueado").lps(22, "skinsDron_Desbloqueado");
    b.lps(23, "skinsGorro_Seleccionado").lps(22, "skinsArma_Seleccionado")
        .lps(24, "skinsPuerta_Seleccionado").lps(25, "skinsMu\xC3\xB1" "eco_Seleccionado")
        .lps(30, "skinsPantallaCine_Seleccionado").lps(22, "skinsDron_Seleccionado");
    b.lps(19, "cartas_Desbloqueado");
    // This row and the next have 14 bytes each, one per member in the order of the names: the
    // number, six arrays, six numbers, one array.
    b.raw("\x00\x07\x07\x07\x07\x07\x07\x00\x00\x00\x00\x00\x00\x07"s);
    b.raw("\x08\x01\x01\x01\x01\x01\x01\x08\x08\x08\x08\x08\x08\x01"s);
    b.raw("\x02\x00\x00\x00"s);
    b.i32(d.skinsPorObjeto);
    // Flag arrays stand here only as references, ids 4 to 9 for the six groups and 10 for the
    // cards; the selections between them are written in place.
    for (int id = 4; id <= 9; ++id) b.raw("\x09"s).i32(id);
    for (std::int32_t s : d.seleccionado) b.i32(s);
    b.raw("\x09"s).i32(10).fin();
    // The ids must follow the references above: k = 0 writes object 4 and k = 5 object 9. Each
    // flag takes a whole byte, ten to a group.
    for (int k = 0; k < 6; ++k) {
        b.raw("\x0F"s).i32(4 + k).raw("\x0A\x00\x00\x00"s).raw("\x01"s);
        for (bool f : d.desbloqueado[k]) b.raw(f ? "\x01"s : "\x00"s);
        b.fin();
    }
    // The length 2C 01 00 00 is 0x12C, or 300, and must stay equal to the size of cartas.
    b.raw("\x0F"s).raw("\x0A\x00\x00\x00"s).raw("\x2C\x01\x00\x00"s).raw("\x01"s);
    for (bool f : d.cartas) b.raw(f ? "\x01"s : "\x00"s);
    b.fin();
    b.raw("\x0B"s).fin();
    return b;
}

}  // namespace esperado
