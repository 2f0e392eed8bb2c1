// A GL 3.3 context for the rendering tests: an SDL window that is never shown, on the
// offscreen video driver (EGL through Mesa's llvmpipe) or, failing that, on an Xvfb server the
// tests start on a free display number (GAME_TEST_GL=x11 forces that). Tests skip with the
// reason when neither works.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"

namespace testgl {

// The shared window of this test program, made on first use; null with reason() when none.
eng::GLWindow* Window();
const std::string& Reason();

// A world drawn with the test context at a small screen size.
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64, kHeight = 48;
    void SetUp() override;
    void TearDown() override;
    eng::RenderSystem& rs() { return eng::RenderSystem::of(*world); }
    // Pixel of the last composed screen, from the bottom left.
    glm::u8vec4 ScreenPixel(int x, int y);
    glm::u8vec4 Centre() { return ScreenPixel(kWidth / 2, kHeight / 2); }

    std::unique_ptr<eng::World> world;
};

glm::u8vec4 PixelOf(const eng::Texture2D& t, int x, int y);

}  // namespace testgl
