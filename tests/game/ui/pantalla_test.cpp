// Screenshots under Xvfb of what draws over the game's picture: the examined object before the
// camera with its close button, the toy car's camera through the worn-tape pass (noise, against
// the same view with the pass's settings at rest), and the hall camera on the television's
// monitor through the old-television pass (dark scan lines between its coarse rows).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/Captura.h"
#include "support/TempFolder.h"

namespace {
float luma(const Foto& f, int x, int y) {
    const uint8_t* p = f.px(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

// Mean brightness step between horizontally neighbouring pixels of a box: grain.
float grano(const Foto& f, int x0, int y0, int x1, int y1) {
    double s = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1 - 1; ++x) s += std::abs(luma(f, x + 1, y) - luma(f, x, y));
    return static_cast<float>(s / ((x1 - x0 - 1) * (y1 - y0)));
}

// Rows of a box much darker than the box's middle row brightness.
int filasOscuras(const Foto& f, int x0, int y0, int x1, int y1) {
    std::vector<float> filas;
    for (int y = y0; y < y1; ++y) {
        double s = 0;
        for (int x = x0; x < x1; ++x) s += luma(f, x, y);
        filas.push_back(static_cast<float>(s / (x1 - x0)));
    }
    std::vector<float> orden = filas;
    std::nth_element(orden.begin(), orden.begin() + orden.size() / 2, orden.end());
    float mediana = orden[orden.size() / 2];
    return static_cast<int>(std::count_if(filas.begin(), filas.end(), [&](float v) { return v < 0.5f * mediana; }));
}

class Pantalla : public ::testing::Test {
protected:
    Foto capturar(const std::string& script, double seconds) {
        return Capturar(dir, "--scene Game", script + shot(seconds - 0.3), seconds);
    }
    std::string shot(double t) const { return std::to_string(t) + " screenshot " + dir + "/shot.png\n"; }
    TempFolder tmp{"screen"};
    std::string dir = tmp.str();
};

#define SIN_FOTO_SALTAR(f) \
    if ((f).p.pixels.empty()) GTEST_SKIP() << "no Xvfb or no picture: " << dir;

TEST_F(Pantalla, TheExaminedMusicBoxIsDrawnBeforeTheCameraWithItsCloseButton) {
    Foto f = capturar("1.2 teleport Player 26.6 0.95 -5.3\n1.3 mouse_delta 450 -165\n2.0 key_tap f\n", 3.6);
    SIN_FOTO_SALTAR(f);
    ASSERT_EQ(f.p.width, 1280);
    // The box's red body fills the middle of the view.
    glm::vec3 caja = f.media(540, 220, 740, 320);
    EXPECT_GT(caja.r, 120.0f);
    EXPECT_LT(caja.g, caja.r * 0.6f);
    // "PUT BACK" (light letters on the dark button at 520..760, 614..686).
    EXPECT_GT(f.claros(560, 630, 720, 670), 100);
}

const char* const kConducir =
    "1.0 set Car/Camera DR_CongelarFotograma.tiempoMaximoVariacion 0\n"
    "1.2 teleport Player 21.5 0.95 -2.8\n1.3 mouse_delta 900 -256\n1.8 key_tap r\n";

TEST_F(Pantalla, TheToyCarsCameraIsSeenThroughTheWornTape) {
    Foto cinta = capturar(kConducir, 3.2);
    SIN_FOTO_SALTAR(cinta);
    float conCinta = grano(cinta, 200, 120, 1080, 520);
    // The same view with the pass's settings at rest: no noise, no offsets, no lines.
    Foto quieta = capturar(
        "0.9 set Car/Camera VHS_Effect._textureIntensity 0\n"
        "0.9 set Car/Camera VHS_Effect.offsetColor 0\n"
        "0.9 set Car/Camera VHS_Effect._OffsetDistortion 0\n"
        "0.9 set Car/Camera VHS_Effect._verticalOffset 0\n"
        "0.9 set Car/Camera VHS_Effect._scan false\n" +
            std::string(kConducir),
        3.2);
    SIN_FOTO_SALTAR(quieta);
    float sinCinta = grano(quieta, 200, 120, 1080, 520);
    EXPECT_GT(conCinta, 3 * sinCinta + 2) << "grain " << conCinta << " against " << sinCinta;
    // The recording mark of the interference overlay (red letters at the top).
    glm::vec3 rec = cinta.media(560, 8, 720, 28);
    EXPECT_GT(rec.r, rec.g + 20);
}

const char* const kTelevisor = "1.2 teleport Player 30.3 0.95 2.9\n1.3 mouse_delta -450 -135\n2.0 key_tap f\n";

TEST_F(Pantalla, TheHallCameraOnTheTelevisionShowsScanLinesBetweenItsRows) {
    // The monitor's picture: 400 x 225 at (150, 59) from the top left.
    Foto tv = capturar("1.1 set HallCamera TV_Effect._resolution 40\n" + std::string(kTelevisor), 3.4);
    SIN_FOTO_SALTAR(tv);
    int conLineas = filasOscuras(tv, 156, 62, 544, 280);
    Foto plana = capturar("1.1 set HallCamera TV_Effect._resolution 4000\n1.1 set HallCamera TV_Effect._hardScan 0\n" +
                              std::string(kTelevisor),
                          3.4);
    SIN_FOTO_SALTAR(plana);
    int sinLineas = filasOscuras(plana, 156, 62, 544, 280);
    EXPECT_GE(conLineas, 20) << "about one dark line per coarse row";
    EXPECT_LE(sinLineas, 4);
    EXPECT_GT(plana.media(156, 62, 544, 280).r + plana.media(156, 62, 544, 280).g, 40.0f) << "the hall is seen";
}
}  // namespace
