// A temporary data folder and a trace listener, shared by the services tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/services/DataFolder.h"
#include "support/TempFolder.h"

class TempDataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        dir = root + "/data";
        eng::DataFolder::SetPath(dir);
        eng::Trace::SetListener([this](const nlohmann::json& r) { records.push_back(r); });
    }
    void TearDown() override {
        eng::Trace::SetListener(nullptr);
        eng::DataFolder::SetBeforeRenameHook(nullptr);
        eng::DataFolder::SetPath({});
    }
    std::vector<nlohmann::json> recordsOf(const std::string& type) const {
        std::vector<nlohmann::json> out;
        for (const auto& r : records)
            if (r.value("type", "") == type) out.push_back(r);
        return out;
    }
    std::vector<std::string> filesInFolder() const {
        std::vector<std::string> out;
        if (std::filesystem::exists(dir))
            for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

    TempFolder tmp{"services-test"};
    std::string root = tmp.str(), dir;
    std::vector<nlohmann::json> records;
};
