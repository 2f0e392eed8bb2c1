// What the tests of the game's services share: a data folder of their own (preferences, save
// files, the remote configuration cache), the trace and log lines of the test, no game state left
// over from an earlier test, and repeatable sound.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/services/DataFolder.h"
#include "game/core/ES_Almacen.h"
#include "game/core/ES_EstadoJuego.h"
#include "support/DatosDePrueba.h"

class ServiciosJuego : public DatosDePrueba {
protected:
    ServiciosJuego() : DatosDePrueba("datos") {}
    void SetUp() override {
        DatosDePrueba::SetUp();
        ES_Almacen::UsarCarpeta(nullptr);
        ES_EstadoJuego::estadoJuego = nullptr;
    }
    void TearDown() override {
        ES_EstadoJuego::estadoJuego = nullptr;
        ES_Almacen::UsarCarpeta(nullptr);
        DatosDePrueba::TearDown();
    }

    std::vector<std::string> lineas(const std::string& nivel) const {
        std::vector<std::string> v;
        for (const auto& r : deTipo("log"))
            if (r.value("level", "") == nivel) v.push_back(r.value("message", ""));
        return v;
    }
    std::vector<std::string> errores() const { return lineas("error"); }
    // Log lines of a level that contain every one of the texts.
    size_t lineasCon(const std::string& nivel, std::initializer_list<std::string> textos) const {
        size_t n = 0;
        for (const std::string& l : lineas(nivel)) {
            bool todas = true;
            for (const std::string& t : textos) todas = todas && l.find(t) != std::string::npos;
            n += todas;
        }
        return n;
    }

    bool existe(const std::string& nombre) const { return std::filesystem::exists(datos / nombre); }
    std::string leer(const std::string& nombre) const {
        std::ifstream in(datos / nombre, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void escribir(const std::string& nombre, const std::string& bytes) const {
        std::filesystem::create_directories(datos);
        std::ofstream(datos / nombre, std::ios::binary) << bytes;
    }
    // An integer as the preferences file on disk holds it now (not as the store in memory has it).
    std::optional<int> preferenciaEnDisco(const std::string& clave) const {
        if (!existe("prefs.json")) return std::nullopt;
        nlohmann::json j = nlohmann::json::parse(leer("prefs.json"));
        if (!j.contains("ints") || !j["ints"].contains(clave)) return std::nullopt;
        return j["ints"][clave].get<int>();
    }

};

// Frames of 1/60 s until the condition holds, for at most `segundos` of real time (network
// answers arrive on the server's own time), with `pausaMs` of real time after each frame.
inline bool FramesHasta(eng::World& w, const std::function<bool()>& cond, double segundos = 10, int pausaMs = 1) {
    auto fin = std::chrono::steady_clock::now() + std::chrono::duration<double>(segundos);
    while (!cond()) {
        if (std::chrono::steady_clock::now() > fin) return false;
        w.Frame(1 / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(pausaMs));
    }
    return true;
}

inline void Frames(eng::World& w, int n) {
    for (int i = 0; i < n; ++i) w.Frame(1 / 60.f);
}
