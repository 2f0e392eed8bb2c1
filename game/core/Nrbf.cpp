/*
 * Converts between a list of typed values and the bytes of one fixed record layout. NrbfEscribir
 * checks the values against the class description and then appends the records in file order
 * through Writer; NrbfLeer walks the same order through Reader, whose single cursor moves forward
 * only. Both sides share the constants and helpers below, so a step added, removed or moved in one
 * needs the same change in the other. Flag arrays take two passes on both sides: a reference among
 * the member values, then the elements in a record of their own.
 */
#include "game/core/Nrbf.h"

#include <limits>

namespace {

// Record, binary and primitive type bytes of the standard, only those this shape uses.
constexpr std::uint8_t kSerializationHeader = 0x00;
constexpr std::uint8_t kClassWithMembersAndTypes = 0x05;
constexpr std::uint8_t kMemberReference = 0x09;
constexpr std::uint8_t kMessageEnd = 0x0B;
constexpr std::uint8_t kBinaryLibrary = 0x0C;
constexpr std::uint8_t kArraySinglePrimitive = 0x0F;

constexpr std::uint8_t kBinaryPrimitive = 0x00;
constexpr std::uint8_t kBinaryObject = 0x02;
constexpr std::uint8_t kBinaryPrimitiveArray = 0x07;

constexpr std::uint8_t kPrimitiveBoolean = 0x01;
constexpr std::uint8_t kPrimitiveInt32 = 0x08;

// The header names the root by id, so kRootId has to equal kArchivoId. Ids from kRecordId + 1
// upwards belong to the flag arrays; a new fixed object must not take one of those.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;
constexpr std::int32_t kArchivoId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kRecordId = 3;

// Integers and flags share one code here and are told apart by primitiveType. A new NrbfTipo value
// would fall into the plain primitive case unless it gets its own branch.
std::uint8_t binaryType(NrbfTipo t) {
    return t == NrbfTipo::BooleanArray ? kBinaryPrimitiveArray : kBinaryPrimitive;
}
// For a BooleanArray this is the type of its elements. Every kind therefore has a primitive byte,
// and the writer and reader can loop over all members without a test.
std::uint8_t primitiveType(NrbfTipo t) {
    return t == NrbfTipo::Int32 ? kPrimitiveInt32 : kPrimitiveBoolean;
}

// Used for error texts only. Reader::record also passes the name to byte(), so a file cut off
// there is reported as ending inside that very record.
const char* recordName(std::uint8_t type) {
    switch (type) {
        case kSerializationHeader: return "the serialization header";
        case kClassWithMembersAndTypes: return "a class record";
        case kMemberReference: return "a member reference";
        case kMessageEnd: return "the message end";
        case kBinaryLibrary: return "a library record";
        case kArraySinglePrimitive: return "a primitive array";
    }
    return "a record";
}

// Names from a damaged file go into log lines: keep them short and printable.
std::string printable(std::string_view s) {
    constexpr std::size_t kMax = 64;
    std::string out;
    for (std::size_t i = 0; i < s.size() && i < kMax; ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        // Quotes and backslashes are escaped too, because expectText puts the result between
        // quotes. A line feed, 0x0A, comes out as a backslash followed by x0a.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    // The limit counts input bytes, and an escaped byte takes four characters, so the result has
    // at most 64 * 4 + 3 = 259.
    if (s.size() > kMax) out += "...";
    return out;
}

class Writer {
public:
    std::string out;

    void byte(std::uint8_t b) { out += static_cast<char>(b); }
    // Lowest byte first, whatever the machine's own order: 258 is 0x0102 and becomes 02 01 00 00.
    // Going through unsigned lets negative numbers shift as plain bits, so -1 becomes four FF
    // bytes.
    void i32(std::int32_t v) {
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    void text(std::string_view s) {
        // Reader::text refuses longer lengths, and the check also keeps the cast to 32 bits below
        // from cutting the size short.
        if (s.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::invalid_argument("a text longer than 2^31 - 1 bytes cannot be written");
        NrbfEscribirLongitud(out, static_cast<std::uint32_t>(s.size()));
        out += s;
    }
};

// Borrows the bytes: they must outlive the reader and the views that text() returns. Each read
// checks the remaining length before it moves pos, so pos never passes the end and the subtraction
// in left() cannot wrap round.
class Reader {
public:
    explicit Reader(std::string_view bytes) : data(bytes) {}

    std::size_t offset() const { return pos; }
    std::size_t left() const { return data.size() - pos; }

    [[noreturn]] void fail(const std::string& what) const { throw NrbfError(pos, what); }
    // For errors found after a value has been read: callers save the position first, so the offset
    // names the start of the field and not the byte behind it.
    [[noreturn]] void failAt(std::size_t at, const std::string& what) const {
        throw NrbfError(at, what);
    }

    void need(std::size_t n, const char* what) const {
        if (left() < n)
            fail(std::string("the file ends inside ") + what + " (" + std::to_string(n) +
                 " bytes needed, " + std::to_string(left()) + " left)");
    }
    std::uint8_t byte(const char* what) {
        need(1, what);
        return static_cast<std::uint8_t>(data[pos++]);
    }
    std::int32_t i32(const char* what) {
        need(4, what);
        // Each char is made an unsigned byte before it is widened. Where char is signed, a byte
        // such as 0xFF would otherwise spread ones over the higher bytes of the result.
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(data[pos + i])) << (8 * i);
        pos += 4;
        return static_cast<std::int32_t>(u);
    }
    bool flag(const char* what) {
        std::size_t at = pos;
        std::uint8_t b = byte(what);
        // A bool could not carry any other value back to the file, so 2 to 255 are refused instead
        // of being read as true.
        if (b > 1) failAt(at, std::string(what) + " is " + std::to_string(b) + ", not 0 or 1");
        return b == 1;
    }
    std::string_view text(const char* what) {
        std::size_t at = pos;
        std::uint32_t n = 0;
        // The loop needs no end condition. A fifth byte above 0x07 throws, and one up to 0x07 has
        // no continuation bit and so ends the loop. The largest result is four bytes of seven ones
        // plus 7 shifted by 28, which is 2^31 - 1.
        for (int i = 0;; ++i) {
            std::uint8_t b = byte(what);
            if (i == 4 && b > 0x07)
                failAt(at, std::string("the length of ") + what + " is over 2^31 - 1");
            n |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        // Has to come before substr, which would quietly shorten the text at the end of the data
        // while pos still moved on by the full n.
        if (n > left())
            failAt(at, std::string("the length of ") + what + " is " + std::to_string(n) +
                           " bytes, " + std::to_string(left()) + " left");
        std::string_view s = data.substr(pos, n);
        pos += n;
        return s;
    }

    void record(std::uint8_t expected) {
        std::size_t at = pos;
        std::uint8_t type = byte(recordName(expected));
        if (type != expected)
            failAt(at, std::string("expected ") + recordName(expected) + " (record type " +
                           std::to_string(expected) + "), found record type " +
                           std::to_string(type));
    }
    void expectI32(std::int32_t expected, const char* what) {
        std::size_t at = pos;
        std::int32_t v = i32(what);
        if (v != expected)
            failAt(at, std::string(what) + " is " + std::to_string(v) + ", expected " +
                           std::to_string(expected));
    }
    void expectByte(std::uint8_t expected, const char* what) {
        std::size_t at = pos;
        std::uint8_t v = byte(what);
        if (v != expected)
            failAt(at, std::string(what) + " is " + std::to_string(v) + ", expected " +
                           std::to_string(expected));
    }
    void expectText(std::string_view expected, const char* what) {
        std::size_t at = pos;
        std::string_view v = text(what);
        if (v != expected)
            failAt(at, std::string(what) + " is \"" + printable(v) + "\", expected \"" +
                           printable(expected) + "\"");
    }

private:
    std::string_view data;
    std::size_t pos = 0;
};

// Runs before anything is written. NrbfEscribir picks the form of a value by what the variant
// holds, while the type bytes come from the class description; this check is what makes the two
// agree.
void checkValues(const NrbfClase& clase, const std::vector<NrbfValor>& valores) {
    if (valores.size() != clase.miembros.size())
        throw std::invalid_argument(clase.nombre + ": " + std::to_string(valores.size()) +
                                    " values for " + std::to_string(clase.miembros.size()) +
                                    " members");
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const NrbfMiembro& m = clase.miembros[i];
        bool fits = (m.tipo == NrbfTipo::Int32 && std::holds_alternative<std::int32_t>(valores[i])) ||
                    (m.tipo == NrbfTipo::Boolean && std::holds_alternative<bool>(valores[i])) ||
                    (m.tipo == NrbfTipo::BooleanArray &&
                     std::holds_alternative<std::vector<bool>>(valores[i]));
        if (!fits) throw std::invalid_argument(clase.nombre + "." + m.nombre + ": wrong kind of value");
    }
}

}  // namespace

// The offset is kept as a number for callers and also put into the message: offset 12 gives a text
// that starts with "byte 12: ".
NrbfError::NrbfError(std::size_t offset, const std::string& what)
    : std::runtime_error("byte " + std::to_string(offset) + ": " + what), offset_(offset) {}

void NrbfEscribirLongitud(std::string& out, std::uint32_t n) {
    // The body runs at least once, so a length of 0 still gives one 00 byte. For 300 the low seven
    // bits are 0x2C and 2 remains, so AC is written with the continuation bit set, then 02.
    do {
        auto b = static_cast<std::uint8_t>(n & 0x7F);
        n >>= 7;
        if (n) b |= 0x80;
        out += static_cast<char>(b);
    } while (n);
}

std::string NrbfEscribir(std::string_view biblioteca, const NrbfClase& clase,
                         const std::vector<NrbfValor>& valores) {
    checkValues(clase, valores);
    Writer w;
    w.byte(kSerializationHeader);
    w.i32(kRootId);
    w.i32(kHeaderId);
    w.i32(kMajorVersion);
    w.i32(kMinorVersion);

    w.byte(kBinaryLibrary);
    w.i32(kLibraryId);
    w.text(biblioteca);

    w.byte(kClassWithMembersAndTypes);
    w.i32(kArchivoId);
    w.text(kNrbfClaseArchivo);
    w.i32(1);
    w.text(kNrbfMiembroArchivo);
    w.byte(kBinaryObject);
    w.i32(kLibraryId);
    // The reference comes before the object it names. It is tied to the next class record by
    // kRecordId alone.
    w.byte(kMemberReference);
    w.i32(kRecordId);

    w.byte(kClassWithMembersAndTypes);
    w.i32(kRecordId);
    w.text(clase.nombre);
    w.i32(static_cast<std::int32_t>(clase.miembros.size()));
    // Three loops and not one, because the layout groups names, member types and primitive types.
    // An Int32 followed by a BooleanArray gives both names, then 00 07, then 08 01.
    for (const NrbfMiembro& m : clase.miembros) w.text(m.nombre);
    for (const NrbfMiembro& m : clase.miembros) w.byte(binaryType(m.tipo));
    for (const NrbfMiembro& m : clase.miembros) w.byte(primitiveType(m.tipo));
    w.i32(kLibraryId);

    // This counter and id further down both start at 4 and step once per array in member order, so
    // references and arrays pair up. Values of integer, array, flag, array give references 4 and 5
    // here, then array records 4 and 5.
    std::int32_t nextId = kRecordId + 1;
    for (const NrbfValor& v : valores) {
        if (auto* i = std::get_if<std::int32_t>(&v)) {
            w.i32(*i);
        } else if (auto* b = std::get_if<bool>(&v)) {
            w.byte(*b ? 1 : 0);
        } else {
            w.byte(kMemberReference);
            w.i32(nextId++);
        }
    }

    std::int32_t id = kRecordId + 1;
    for (const NrbfValor& v : valores) {
        auto* a = std::get_if<std::vector<bool>>(&v);
        if (!a) continue;
        if (a->size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
            throw std::invalid_argument("an array longer than 2^31 - 1 cannot be written");
        w.byte(kArraySinglePrimitive);
        w.i32(id++);
        w.i32(static_cast<std::int32_t>(a->size()));
        w.byte(kPrimitiveBoolean);
        // The vector packs its flags into bits, so they are written one at a time, each as a whole
        // byte.
        for (bool e : *a) w.byte(e ? 1 : 0);
    }
    w.byte(kMessageEnd);
    // A member of a local object is not moved implicitly on return; without the move the whole
    // buffer would be copied.
    return std::move(w.out);
}

// Any mismatch throws, so a caller gets either all the values or none.
std::vector<NrbfValor> NrbfLeer(std::string_view bytes, std::string_view biblioteca,
                                const NrbfClase& clase) {
    Reader r(bytes);
    r.record(kSerializationHeader);
    r.expectI32(kRootId, "the root object id");
    r.expectI32(kHeaderId, "the header id");
    r.expectI32(kMajorVersion, "the major version");
    r.expectI32(kMinorVersion, "the minor version");

    r.record(kBinaryLibrary);
    r.expectI32(kLibraryId, "the library id");
    r.expectText(biblioteca, "the library name");

    r.record(kClassWithMembersAndTypes);
    r.expectI32(kArchivoId, "the object id of Archivo");
    r.expectText(kNrbfClaseArchivo, "the root class name");
    r.expectI32(1, "the member count of Archivo");
    r.expectText(kNrbfMiembroArchivo, "the member name of Archivo");
    r.expectByte(kBinaryObject, "the member type of Archivo.dato");
    r.expectI32(kLibraryId, "the library id of Archivo");
    r.record(kMemberReference);
    r.expectI32(kRecordId, "the object id that Archivo.dato refers to");

    r.record(kClassWithMembersAndTypes);
    r.expectI32(kRecordId, "the object id of the record");
    r.expectText(clase.nombre, "the record's class name");
    r.expectI32(static_cast<std::int32_t>(clase.miembros.size()), "the record's member count");
    for (const NrbfMiembro& m : clase.miembros) r.expectText(m.nombre, "a member name");
    for (const NrbfMiembro& m : clase.miembros) r.expectByte(binaryType(m.tipo), "a member type");
    for (const NrbfMiembro& m : clase.miembros)
        r.expectByte(primitiveType(m.tipo), "a member's primitive type");
    r.expectI32(kLibraryId, "the library id of the record");

    std::vector<NrbfValor> valores;
    valores.reserve(clase.miembros.size());
    std::int32_t nextId = kRecordId + 1;
    for (const NrbfMiembro& m : clase.miembros) {
        switch (m.tipo) {
            case NrbfTipo::Int32: valores.emplace_back(r.i32("an integer member")); break;
            case NrbfTipo::Boolean: valores.emplace_back(r.flag("a flag member")); break;
            case NrbfTipo::BooleanArray:
                r.record(kMemberReference);
                r.expectI32(nextId++, "the object id that an array member refers to");
                // The empty array holds the member's place, which keeps valores[i] in step with
                // miembros[i]. Its elements come only after all the member values, and the second
                // pass fills them in.
                valores.emplace_back(std::vector<bool>{});
                break;
        }
    }

    std::int32_t id = kRecordId + 1;
    for (std::size_t i = 0; i < clase.miembros.size(); ++i) {
        const NrbfMiembro& m = clase.miembros[i];
        if (m.tipo != NrbfTipo::BooleanArray) continue;
        r.record(kArraySinglePrimitive);
        r.expectI32(id++, "the object id of an array");
        // Saved so that the three length errors below all point at the length field.
        std::size_t at = r.offset();
        std::int32_t n = r.i32("an array length");
        if (n < 0) r.failAt(at, "the length of " + m.nombre + " is negative (" + std::to_string(n) + ")");
        // The element bytes follow the primitive type byte.
        if (static_cast<std::size_t>(n) >= r.left())
            r.failAt(at, "the length of " + m.nombre + " is " + std::to_string(n) + ", " +
                             std::to_string(r.left() > 0 ? r.left() - 1 : 0) + " bytes left");
        if (n != m.longitud)
            r.failAt(at, m.nombre + " has " + std::to_string(n) + " flags, expected " +
                             std::to_string(m.longitud));
        r.expectByte(kPrimitiveBoolean, "the primitive type of an array");
        // The get cannot throw: the first pass stored an array for each member of this kind.
        auto& flags = std::get<std::vector<bool>>(valores[i]);
        flags.reserve(static_cast<std::size_t>(n));
        for (std::int32_t k = 0; k < n; ++k) flags.push_back(r.flag("an array flag"));
    }

    r.record(kMessageEnd);
    // Bytes after the end record are refused, as they would be lost when the values are written
    // again.
    if (r.left() != 0)
        r.fail(std::to_string(r.left()) + " bytes after the message end");
    return valores;
}
