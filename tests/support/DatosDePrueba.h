// A game test's own temporary data folder (preferences, save files, caches), the trace records
// of the test and repeatable sound; nothing of it outlives the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Trace.h"
#include "engine/services/DataFolder.h"
#include "support/TempFolder.h"

class DatosDePrueba : public ::testing::Test {
protected:
    // subcarpeta: where inside the temporary folder the data folder is ("" for the folder itself).
    explicit DatosDePrueba(std::string subcarpeta = {}) : subcarpeta_(std::move(subcarpeta)) {}

    void SetUp() override {
        datos = subcarpeta_.empty() ? raiz : raiz / subcarpeta_;
        eng::DataFolder::SetPath(datos.string());
        eng::AudioSystem::SetOutput(eng::AudioOutput::Loopback);
        eng::Trace::SetListener([this](const nlohmann::json& r) { trazas.push_back(r); });
    }
    void TearDown() override {
        eng::Trace::SetListener(nullptr);
        eng::DataFolder::SetBeforeRenameHook(nullptr);
        eng::DataFolder::SetPath({});
    }

    std::vector<nlohmann::json> deTipo(const std::string& tipo) const {
        std::vector<nlohmann::json> v;
        for (const auto& r : trazas)
            if (r.value("type", "") == tipo) v.push_back(r);
        return v;
    }

    // The field campo of each record of type tipo, in order.
    std::vector<std::string> campos(const std::string& tipo, const std::string& campo) const {
        std::vector<std::string> v;
        for (const auto& r : deTipo(tipo)) v.push_back(r.at(campo).get<std::string>());
        return v;
    }

    TempFolder carpeta_{"juego-prueba"};
    std::filesystem::path raiz = carpeta_.path(), datos;
    std::vector<nlohmann::json> trazas;

private:
    std::string subcarpeta_;
};
