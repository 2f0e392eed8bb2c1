// The game's file store: one value per file in the persistent data folder, each file one MS-NRBF
// graph whose root `Archivo` boxes the value (format in Nrbf.h). Main thread only; every call
// opens, uses and closes its file before it returns (blocking disk I/O).
//
// Records that can be stored specialise RegistroArchivo<T> next to their type (ES_Datos.h,
// ES_Anuncios.h): class name, members in declaration order, and a soundness check.
//
// Writes replace the file atomically, so an interrupted write leaves the old file whole.
// A file that is damaged, truncated or foreign (not an `Archivo` of this game boxing a T) is
// logged, kept aside under another name, and loads as T's defaults.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Nrbf.h"

// Where the store's files live: by default the engine's persistent data folder
// (engine/services/DataFolder.h, atomic writes); tests may put another in its place. Names are
// plain file names inside the folder. Failures throw std::runtime_error naming the file.
class CarpetaGuardado {
public:
    virtual ~CarpetaGuardado() = default;
    virtual std::string Ruta() = 0;
    virtual bool Existe(std::string_view nombre) = 0;
    // nullopt when the file does not exist. A file larger than `maximo` bytes throws
    // eng::FileTooLarge (engine/services/DataFolder.h) before any of it is read.
    virtual std::optional<std::string> Leer(std::string_view nombre, std::size_t maximo) = 0;
    // Replaces the file so that a crash leaves either the old bytes or the new ones.
    virtual void EscribirAtomico(std::string_view nombre, std::string_view bytes) = 0;
    // Renames nombre to nombre + sufijo; the caller picks a suffix that is not taken.
    virtual void Apartar(std::string_view nombre, std::string_view sufijo) = 0;
};

// One member of a stored record, bound to the C++ member it reads and writes.
template <class T>
struct CampoArchivo {
    NrbfMiembro miembro;
    std::function<NrbfValor(const T&)> tomar;
    std::function<void(T&, const NrbfValor&)> poner;
};

template <class T>
CampoArchivo<T> Campo(std::string nombre, std::int32_t T::*m) {
    return {{std::move(nombre), NrbfTipo::Int32},
            [m](const T& t) { return NrbfValor(t.*m); },
            [m](T& t, const NrbfValor& v) { t.*m = std::get<std::int32_t>(v); }};
}
template <class T>
CampoArchivo<T> Campo(std::string nombre, bool T::*m) {
    return {{std::move(nombre), NrbfTipo::Boolean},
            [m](const T& t) { return NrbfValor(t.*m); },
            [m](T& t, const NrbfValor& v) { t.*m = std::get<bool>(v); }};
}
template <class T, std::size_t N>
CampoArchivo<T> Campo(std::string nombre, std::array<bool, N> T::*m) {
    static_assert(N < 0x7FFFFFFF);
    return {{std::move(nombre), NrbfTipo::BooleanArray, static_cast<std::int32_t>(N)},
            [m](const T& t) { return NrbfValor(std::vector<bool>((t.*m).begin(), (t.*m).end())); },
            [m](T& t, const NrbfValor& v) {
                const auto& a = std::get<std::vector<bool>>(v);
                for (std::size_t i = 0; i < N; ++i) (t.*m)[i] = a.at(i);
            }};
}

// Specialise for every stored record:
//   static constexpr std::string_view clase = "ES_...";
//   static std::vector<CampoArchivo<T>> campos();   // declaration order = file order
//   static std::string validar(const T&);          // empty when the values are sound
template <class T>
struct RegistroArchivo;

// The root of every file: boxes the stored value. Only the store makes one.
template <class T>
struct Archivo {
    T dato{};
};

class ES_Almacen {
public:
    enum class TipoError { FicheroInexistente = 0 };

    // Texts that files depend on: versions that read each other's files must keep them.
    static constexpr std::string_view kSeparador = "/";
    static constexpr std::string_view kExtension = ".dat";
    static constexpr std::string_view kBiblioteca =
        "Juego, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view kErrorPrefijo = "Save file '";
    static constexpr std::string_view kErrorSufijo = "' does not exist";
    // A damaged file is renamed to its name plus this, plus a number from 2 when taken.
    static constexpr std::string_view kSufijoDanado = ".danado";
    // No record comes near it (datos.dat, the largest, is 998 bytes): a larger file is damaged
    // and is not read at all.
    static constexpr std::size_t kMaxBytesFichero = 64 * 1024;

    // Replaces the file of key `llave` with `valor` boxed in an `Archivo`. Throws
    // std::runtime_error when the file cannot be written; the old file is then unchanged.
    template <class T>
    static void Guardar(std::string_view llave, const T& valor) {
        Archivo<T> archivo{valor};
        std::vector<NrbfValor> valores;
        for (const CampoArchivo<T>& c : Campos<T>()) valores.push_back(c.tomar(archivo.dato));
        EscribirFichero(llave, NrbfEscribir(kBiblioteca, Clase<T>(), valores));
    }

    // The value stored under `llave`. A missing file logs the missing-file error line and yields
    // nullopt; a damaged one is kept aside and yields T's defaults. Throws std::runtime_error
    // when the file exists but cannot be read.
    template <class T>
    static std::optional<T> Cargar(std::string_view llave) {
        std::string rechazo;
        std::optional<std::string> bytes = LeerFichero(llave, rechazo);
        if (!rechazo.empty()) return Apartado<T>(llave, rechazo);
        if (!bytes) return std::nullopt;
        Archivo<T> archivo;
        try {
            std::vector<NrbfValor> valores = NrbfLeer(*bytes, kBiblioteca, Clase<T>());
            const auto& campos = Campos<T>();
            for (std::size_t i = 0; i < campos.size(); ++i) campos[i].poner(archivo.dato, valores[i]);
        } catch (const NrbfError& e) {
            return Apartado<T>(llave, e.what());
        }
        if (std::string motivo = RegistroArchivo<T>::validar(archivo.dato); !motivo.empty())
            return Apartado<T>(llave, motivo);
        return std::move(archivo.dato);
    }

    // true when the file of key `nombreFichero` exists. The path always uses the common
    // extension, exactly as Guardar and Cargar build it; callers pass kExtension.
    static bool Existe(std::string_view nombreFichero, std::string_view extension = kExtension);

    // Logs the error line of `tipo` for `llave`.
    static void Error(TipoError tipo, std::string_view llave);

    // The persistent data folder.
    static std::string Ruta();
    // Ruta() + kSeparador + llave + kExtension, for messages.
    static std::string RutaDe(std::string_view llave);

    // Replaces the folder; nullptr goes back to the persistent data folder.
    static void UsarCarpeta(std::shared_ptr<CarpetaGuardado> carpeta);

    // The members of T as bound and as written.
    template <class T>
    static const std::vector<CampoArchivo<T>>& Campos() {
        static const std::vector<CampoArchivo<T>> campos = RegistroArchivo<T>::campos();
        return campos;
    }
    template <class T>
    static const NrbfClase& Clase() {
        static const NrbfClase clase = [] {
            NrbfClase c{std::string(RegistroArchivo<T>::clase), {}};
            for (const CampoArchivo<T>& campo : Campos<T>()) c.miembros.push_back(campo.miembro);
            return c;
        }();
        return clase;
    }
private:
    template <class T>
    static T Apartado(std::string_view llave, const std::string& motivo) {
        ApartarDanado(llave, motivo);
        return T{};
    }

    static void EscribirFichero(std::string_view llave, const std::string& bytes);
    // Sets rechazo (and returns nullopt) for a file too large to be a record.
    static std::optional<std::string> LeerFichero(std::string_view llave, std::string& rechazo);
    static void ApartarDanado(std::string_view llave, const std::string& motivo);
};
