/*
 * Moves the bytes of save records between the header's templates and a replaceable folder. Guardar
 * encodes a value and hands it to EscribirFichero; Cargar reads through LeerFichero, decodes, and
 * passes whatever it rejects to ApartarDanado. They share one folder for the whole program, held
 * without a lock, and one rule for turning a key into a file name.
 */
#include "game/core/ES_Almacen.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/services/DataFolder.h"

namespace {

class CarpetaDatos : public CarpetaGuardado {
public:
    std::string Ruta() override { return eng::DataFolder::Path(); }
    bool Existe(std::string_view nombre) override { return eng::DataFolder::Exists(nombre); }
    std::optional<std::string> Leer(std::string_view nombre, std::size_t maximo) override {
        return eng::DataFolder::Read(nombre, maximo);
    }
    void EscribirAtomico(std::string_view nombre, std::string_view bytes) override {
        eng::DataFolder::WriteAtomic(nombre, bytes);
    }
    void Apartar(std::string_view nombre, std::string_view sufijo) override {
        eng::DataFolder::MoveAside(nombre, sufijo);
    }
};

// A local static is built on first use, so even another file's static initialiser may call this.
// Null means that no folder has been chosen.
std::shared_ptr<CarpetaGuardado>& elegida() {
    static std::shared_ptr<CarpetaGuardado> carpeta;
    return carpeta;
}

// After UsarCarpeta(nullptr) the next call lands here with null and makes the default folder
// again. The reference must not be kept across UsarCarpeta, which may destroy the object.
CarpetaGuardado& carpeta() {
    auto& c = elegida();
    if (!c) c = std::make_shared<CarpetaDatos>();
    return *c;
}

// Key "datos" gives "datos.dat".
std::string nombreDe(std::string_view llave) {
    return std::string(llave) + std::string(ES_Almacen::kExtension);
}

}  // namespace

void ES_Almacen::UsarCarpeta(std::shared_ptr<CarpetaGuardado> c) { elegida() = std::move(c); }

std::string ES_Almacen::Ruta() { return carpeta().Ruta(); }

std::string ES_Almacen::RutaDe(std::string_view llave) {
    return Ruta() + std::string(kSeparador) + nombreDe(llave);
}

bool ES_Almacen::Existe(std::string_view nombreFichero, std::string_view /*extension*/) {
    // The common extension, not the argument: a path built any other way than Guardar's would
    // make callers overwrite a saved record with defaults.
    return carpeta().Existe(nombreDe(nombreFichero));
}

void ES_Almacen::Error(TipoError tipo, std::string_view llave) {
    switch (tipo) {
        case TipoError::FicheroInexistente:
            eng::Log::Error(kErrorPrefijo, llave, kErrorSufijo);
            break;
    }
}

void ES_Almacen::EscribirFichero(std::string_view llave, const std::string& bytes) {
    std::string nombre = nombreDe(llave);
    carpeta().EscribirAtomico(nombre, bytes);
    // Reached only when the write did not throw, so a failed save leaves no entry.
    eng::Trace::Record("save_write", {{"name", nombre}, {"bytes", bytes.size()}});
}

// Both failures return nullopt, and rechazo tells them apart: empty for a missing file, filled for
// an oversized one. Cargar therefore tests rechazo first. An empty file is neither: it yields an
// empty string and goes on to decoding.
std::optional<std::string> ES_Almacen::LeerFichero(std::string_view llave, std::string& rechazo) {
    std::optional<std::string> bytes;
    try {
        bytes = carpeta().Leer(nombreDe(llave), kMaxBytesFichero);
    } catch (const eng::FileTooLarge&) {
        rechazo = "larger than any save record can be (over " + std::to_string(kMaxBytesFichero) + " bytes); not read";
        return std::nullopt;
    }
    if (!bytes) Error(TipoError::FicheroInexistente, llave);
    return bytes;
}

void ES_Almacen::ApartarDanado(std::string_view llave, const std::string& motivo) {
    CarpetaGuardado& c = carpeta();
    std::string nombre = nombreDe(llave);
    // For "datos.dat" the names tried are "datos.dat.danado", then "datos.dat.danado2",
    // "datos.dat.danado3" and so on until one is free.
    std::string sufijo(kSufijoDanado);
    // Earlier damaged copies stay: each one may be all that is left of a player's progress.
    for (int n = 2; c.Existe(nombre + sufijo); ++n) sufijo = std::string(kSufijoDanado) + std::to_string(n);
    std::string aparte = nombre + sufijo;
    try {
        c.Apartar(nombre, sufijo);
    } catch (const std::exception& e) {
        // Left in place, the next save would overwrite it: surface instead.
        eng::Log::Error(RutaDe(llave), ": ", motivo, "; ", e.what());
        // Passes the same exception on through Cargar, so the caller gets no defaults it could
        // save over the damaged file.
        throw;
    }
    eng::Log::Error(RutaDe(llave), ": ", motivo, "; kept aside as ", aparte,
                    "; the record starts from its defaults");
    eng::Trace::Record("save_damaged", {{"name", nombre}, {"aside", aparte}, {"error", motivo}});
}
