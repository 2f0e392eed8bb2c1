// The save files' byte format: one MS-NRBF object graph whose root `Archivo` boxes one record.
//
// Only one shape is written and read: header, library, `Archivo` (object id 1, one member `dato`
// of member type Object, a reference to object id 3), the record's class (object id 3) with its
// members and member types, its member values (integers and flags inline, flag arrays as
// references to ids 4, 5, ...), the flag arrays in member order, message end. Records hold
// 32-bit integers, flags and flag arrays of a fixed length; nothing else.
//
// The reader is strict on purpose: a general deserialiser resolves whatever class and library a
// file names, so it accepts exactly the shape above with the expected library, class and member
// names and types, checks every length against the bytes left and rejects anything else with an
// NrbfError naming the byte offset. A file it accepts writes back to the same bytes.
// No allocation is larger than the input. Pure code, no engine dependency (the fuzzer links it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class NrbfTipo : std::uint8_t { Int32, Boolean, BooleanArray };

struct NrbfMiembro {
    std::string nombre;  // UTF-8, written as it stands
    NrbfTipo tipo;
    std::int32_t longitud = 0;  // BooleanArray: the only length accepted when reading
};

struct NrbfClase {
    std::string nombre;
    std::vector<NrbfMiembro> miembros;  // declaration order is the file order
};

using NrbfValor = std::variant<std::int32_t, bool, std::vector<bool>>;

// Damaged, truncated or foreign bytes. offset() is where the reader stopped.
class NrbfError : public std::runtime_error {
public:
    NrbfError(std::size_t offset, const std::string& what);
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

inline constexpr std::string_view kNrbfClaseArchivo = "Archivo";
inline constexpr std::string_view kNrbfMiembroArchivo = "dato";

// The bytes of a file holding `valores` (one per member of `clase`, same order and kinds).
// Throws std::invalid_argument when a value does not fit its member (a programmer error).
std::string NrbfEscribir(std::string_view biblioteca, const NrbfClase& clase,
                         const std::vector<NrbfValor>& valores);

// The member values of the record in `bytes`, which must be an `Archivo` of library
// `biblioteca` boxing a `clase`. Throws NrbfError.
std::vector<NrbfValor> NrbfLeer(std::string_view bytes, std::string_view biblioteca,
                                const NrbfClase& clase);

// The standard's 7-bit length prefix (1 to 5 bytes, low bits first).
void NrbfEscribirLongitud(std::string& out, std::uint32_t n);
