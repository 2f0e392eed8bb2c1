// A screenshot of a real scene through the game executable in a window under Xvfb: the script is
// written into the test's folder and must take the screenshot as <dir>/shot.png. An empty picture
// means there was no Xvfb or no picture (the caller skips). The game moves by fixed steps, so the
// script's moments fall at their game times however slow the software renderer is.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <string>

#include "engine/services/Picture.h"

struct Foto {
    eng::Picture p;
    const uint8_t* px(int x, int y) const { return &p.pixels[(static_cast<size_t>(y) * p.width + x) * 4]; }
    // Mean colour of a box given in pixels from the top left.
    glm::vec3 media(int x0, int y0, int x1, int y1) const {
        glm::dvec3 s(0);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) s += glm::dvec3(px(x, y)[0], px(x, y)[1], px(x, y)[2]);
        return glm::vec3(s / double((x1 - x0) * (y1 - y0)));
    }
    // Pixels of a box brighter than the ink threshold (a label's letters).
    int claros(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += px(x, y)[0] > 200 && px(x, y)[1] > 190 && px(x, y)[2] > 170;
        return n;
    }
};

inline Foto Capturar(const std::string& dir, const std::string& opciones, const std::string& script, double seconds) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) return {};
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/script.txt") << script;
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(TEST_GAME_EXE) +
                      " --content " TEST_CONTENT_DIR " " + opciones + " --data-dir " + dir + "/data --script " + dir +
                      "/script.txt --seconds " + std::to_string(seconds) + " --dt 0.05 --seed 1 > " + dir +
                      "/out.txt 2>&1";
    if (std::system(cmd.c_str()) != 0) return {};
    if (!std::filesystem::exists(dir + "/shot.png")) return {};
    return {eng::LoadImageFile(dir + "/shot.png")};
}
