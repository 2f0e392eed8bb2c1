// Save files: the player record written and read back, through the store (atomic, synced
// writes in a temporary data folder) and through the codec alone (bytes in memory).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/services/DataFolder.h"
#include "game/core/ES_Almacen.h"
#include "game/core/ES_Datos.h"
#include "game/core/Nrbf.h"
#include "tests/support/TempFolder.h"

namespace {

ES_Datos UnJugador() {
    ES_Datos d;
    d.skinsDron_Desbloqueado[3] = true;
    d.skinsMuñeco_Seleccionado = 2;
    for (std::size_t i = 0; i < d.cartas_Desbloqueado.size(); i += 3) d.cartas_Desbloqueado[i] = true;
    return d;
}

}  // namespace

// One iteration: Guardar then Cargar of the player record.
static void BM_DatosGuardarYCargar(benchmark::State& state) {
    TempFolder dir("almacen-bench");
    eng::DataFolder::SetPath(dir.str());
    ES_Almacen::UsarCarpeta(nullptr);
    const ES_Datos datos = UnJugador();
    for (auto _ : state) {
        ES_Almacen::Guardar(kLlaveDatos, datos);
        auto leido = ES_Almacen::Cargar<ES_Datos>(kLlaveDatos);
        if (!leido || *leido != datos) state.SkipWithError("the record did not read back");
        benchmark::DoNotOptimize(leido);
    }
    eng::DataFolder::SetPath("");
}
BENCHMARK(BM_DatosGuardarYCargar)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// One iteration: the record's bytes made and parsed, no disk.
static void BM_DatosCodificarYLeer(benchmark::State& state) {
    const ES_Datos datos = UnJugador();
    const auto& campos = ES_Almacen::Campos<ES_Datos>();
    const NrbfClase& clase = ES_Almacen::Clase<ES_Datos>();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::vector<NrbfValor> valores;
        for (const auto& c : campos) valores.push_back(c.tomar(datos));
        std::string s = NrbfEscribir(ES_Almacen::kBiblioteca, clase, valores);
        ES_Datos leido;
        auto otra = NrbfLeer(s, ES_Almacen::kBiblioteca, clase);
        for (std::size_t i = 0; i < campos.size(); ++i) campos[i].poner(leido, otra[i]);
        bytes += s.size();
        benchmark::DoNotOptimize(leido);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_DatosCodificarYLeer)->Iterations(1000)->Unit(benchmark::kMicrosecond);
