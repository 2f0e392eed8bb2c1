// libFuzzer target for the save-file reader: any input is either refused with an NrbfError or
// is a file that writes back to exactly the same bytes. Anything else (a crash, a sanitizer
// report, another exception, a different re-encoding) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/ES_Almacen.h"
#include "game/core/ES_Anuncios.h"
#include "game/core/ES_Datos.h"
#include "game/core/Nrbf.h"

namespace {

template <class T>
void Probar(std::string_view bytes) {
    std::vector<NrbfValor> valores;
    try {
        valores = NrbfLeer(bytes, ES_Almacen::kBiblioteca, ES_Almacen::Clase<T>());
    } catch (const NrbfError&) {
        return;
    }
    if (NrbfEscribir(ES_Almacen::kBiblioteca, ES_Almacen::Clase<T>(), valores) != bytes) std::abort();
    T dato{};
    const auto& campos = ES_Almacen::Campos<T>();
    for (std::size_t i = 0; i < campos.size(); ++i) campos[i].poner(dato, valores[i]);
    (void)RegistroArchivo<T>::validar(dato);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Probar<ES_Datos>(bytes);
    Probar<ES_Anuncios>(bytes);
    Probar<ES_Anuncios_Personalizados>(bytes);
    return 0;
}
