#include "game/core/ES_Almacen.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace fs = std::filesystem;

namespace {

class Disco : public CarpetaGuardado {
public:
    explicit Disco(std::string ruta) : ruta_(std::move(ruta)) {}

    std::string Ruta() override { return ruta_; }

    bool Existe(std::string_view nombre) override {
        std::error_code ec;
        return fs::is_regular_file(de(nombre), ec);
    }

    std::optional<std::string> Leer(std::string_view nombre) override {
        fs::path p = de(nombre);
        std::error_code ec;
        if (!fs::exists(p, ec)) {
            if (ec) throw std::runtime_error(p.string() + ": cannot be read: " + ec.message());
            return std::nullopt;
        }
        std::ifstream in(p, std::ios::binary);
        if (!in) throw std::runtime_error(p.string() + ": cannot be opened for reading");
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) throw std::runtime_error(p.string() + ": read failed");
        return bytes;
    }

    void EscribirAtomico(std::string_view nombre, std::string_view bytes) override {
        fs::path p = de(nombre);
        std::error_code ec;
        fs::create_directories(ruta_, ec);
        if (ec) throw std::runtime_error(ruta_ + ": cannot create the folder: " + ec.message());
        fs::path tmp = p;
        tmp += ".tmp";
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.flush();
            if (!out) {
                out.close();
                fs::remove(tmp, ec);
                throw std::runtime_error(p.string() + ": cannot be written");
            }
        }
        fs::rename(tmp, p, ec);
        if (ec) {
            std::error_code ignored;
            fs::remove(tmp, ignored);
            throw std::runtime_error(p.string() + ": cannot be replaced: " + ec.message());
        }
    }

    void Renombrar(std::string_view nombre, std::string_view nuevo) override {
        std::error_code ec;
        fs::rename(de(nombre), de(nuevo), ec);
        if (ec)
            throw std::runtime_error(de(nombre).string() + ": cannot be renamed to " +
                                     std::string(nuevo) + ": " + ec.message());
    }

private:
    fs::path de(std::string_view nombre) const { return fs::path(ruta_) / std::string(nombre); }
    std::string ruta_;
};

std::shared_ptr<CarpetaGuardado>& elegida() {
    static std::shared_ptr<CarpetaGuardado> carpeta;
    return carpeta;
}

CarpetaGuardado& carpeta() {
    auto& c = elegida();
    if (!c) {
        const std::string& dir = eng::CurrentLaunchOptions().dataDir;
        c = CarpetaEnDisco(dir.empty() ? "." : dir);
    }
    return *c;
}

std::string nombreDe(std::string_view llave) {
    return std::string(llave) + std::string(ES_Almacen::kExtension);
}

}  // namespace

std::shared_ptr<CarpetaGuardado> CarpetaEnDisco(std::string ruta) {
    return std::make_shared<Disco>(std::move(ruta));
}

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
    eng::Trace::Record("save_write", {{"name", nombre}, {"bytes", bytes.size()}});
}

std::optional<std::string> ES_Almacen::LeerFichero(std::string_view llave) {
    std::optional<std::string> bytes = carpeta().Leer(nombreDe(llave));
    if (!bytes) Error(TipoError::FicheroInexistente, llave);
    return bytes;
}

void ES_Almacen::ApartarDanado(std::string_view llave, const std::string& motivo) {
    CarpetaGuardado& c = carpeta();
    std::string nombre = nombreDe(llave);
    std::string aparte = nombre + std::string(kSufijoDanado);
    // Earlier damaged copies stay: each one may be all that is left of a player's progress.
    for (int n = 2; c.Existe(aparte); ++n) aparte = nombre + std::string(kSufijoDanado) + std::to_string(n);
    try {
        c.Renombrar(nombre, aparte);
    } catch (const std::exception& e) {
        // Left in place, the next save would overwrite it: surface instead.
        eng::Log::Error(RutaDe(llave), ": ", motivo, "; ", e.what());
        throw;
    }
    eng::Log::Error(RutaDe(llave), ": ", motivo, "; kept aside as ", aparte,
                    "; the record starts from its defaults");
    eng::Trace::Record("save_damaged", {{"name", nombre}, {"aside", aparte}, {"error", motivo}});
}
