// The interface over the 3D picture: images (tint, fills), raw images, texts, shadows, canvas
// group alpha and canvas sort order.
#include <gtest/gtest.h>

#include "GLContext.h"
#include "Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

using namespace eng;
using namespace testgl;

namespace {

// Draws interface graphics with the real renderer and judges them by the pixels read back from the
// screen. Each test builds canvases and graphics in the fixture's world, runs a frame and then
// samples, so a property changed afterwards needs another frame before the next look. Boxes are
// anchored so that their coordinates are screen pixels counted from the bottom left, the same way
// the pixels are read. The parameterised suites reuse the same fixture for several strings and
// fill kinds.
class Interface : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The base set-up can return without a world, and returning from it does not end this one,
        // so the pointer is tested before use.
        if (!world) return;
        // The black background matters: a lit pixel can then only come from the interface.
        AddCamera(*world, {0, 0, 0}, {0, 0, 0, 1});
    }

    SceneObject* Canvas_(int order = 0) {
        SceneObject* o = world->CreateObject("Canvas" + std::to_string(order));
        o->AddComponent<RectTransform>();
        o->AddComponent<Canvas>()->sortingOrder = order;
        return o;
    }

    // A box with its bottom-left corner at pos (screen pixels at scale 1).
    SceneObject* Box(SceneObject* parent, glm::vec2 pos, glm::vec2 size, const std::string& name = "Box") {
        SceneObject* o = world->CreateObject(name, parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        // With both anchors and the pivot in the parent's corner, anchoredPosition is the box's
        // own corner and sizeDelta its whole size: {20, 20} with {10, 10} covers pixels 20 to 30
        // both ways.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    }

    // Has no sprite, so the image paints its flat colour over the whole screen and any sampled
    // pixel will do.
    Image* Filled(SceneObject* parent, glm::vec4 color) {
        auto* img = Box(parent, {0, 0}, {kWidth, kHeight})->AddComponent<Image>();
        img->color = color;
        return img;
    }

    // Pixels brighter than a threshold in and out of a screen rectangle.
    std::pair<int, int> LitInsideOutside(UIRect r) {
        auto img = rs().ReadScreen();
        int in = 0, out = 0;
        // Each pixel is tested at its centre, so whole-number edges split cleanly: for a box
        // starting at x = 16, pixel 15 is tested at 15.5 and counts as outside.
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                glm::u8vec4 p = PixelOf(*img, x, y);
                // The sum of the three channels decides, so a faint trace such as (20, 20, 19) is
                // still dark while (20, 20, 20) counts as lit.
                if (p.r + p.g + p.b < 60) continue;
                (r.contains({x + 0.5f, y + 0.5f}) ? in : out)++;
            }
        return {in, out};
    }
};

class Texts : public Interface, public ::testing::WithParamInterface<const char*> {};

TEST_P(Texts, TextPaintsPixelsInsideItsBoxAndNoneOutside) {
    SceneObject* canvas = Canvas_();
    auto* t = Box(canvas, {8, 10}, {48, 24})->AddComponent<Text>();
    t->text = GetParam();
    t->fontSize = 16;
    t->alignment = TextAnchor::MiddleCenter;
    world->Frame(1 / 60.f);
    auto [in, out] = LitInsideOutside({8, 10, 48, 24});
    // The limit is low because the same check has to hold for a single small letter.
    EXPECT_GT(in, 15) << GetParam();
    EXPECT_EQ(out, 0) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Words, Texts, ::testing::Values("Hola", "ñ", "¿Qué?", "Año\nÉl"));

// Draws AB alone, then as the first line of a text with many more large glyphs, and compares the
// two pictures: glyphs placed early must not be spoilt by those that no longer fit.
TEST_F(Interface, TextThatOverflowsTheGlyphAtlasStillShowsItsFirstGlyphsRight) {
    rs().SetScreenSize(320, 240);
    auto firstLine = [&](const std::string& text) {
        auto* t = Box(Canvas_(), {0, 0}, {320, 240}, "Text")->AddComponent<Text>();
        t->text = text;
        t->fontSize = 200;
        // Letting the text overflow both ways keeps the long second line from wrapping or being
        // cut, so AB is laid out alike in both texts.
        t->horizontalOverflow = HorizontalWrapMode::Overflow;
        t->verticalOverflow = VerticalWrapMode::Overflow;
        world->Frame(1 / 60.f);
        auto img = rs().ReadScreen();
        // The text's parent is its canvas. It goes only after the picture is read, and the extra
        // frame lets the screen be drawn without it before the next text comes.
        world->Destroy(t->object()->transform()->parent()->object());
        world->Frame(1 / 60.f);
        return img;
    };
    std::string many = "AB\n";
    for (char c = 'a'; c <= 'z'; ++c) many += c;
    // Starts at C because A and B are already in the first line; every character asks for a glyph
    // not used before.
    for (char c = 'C'; c <= 'Z'; ++c) many += c;
    many += "0123456789áéíóúñÁÉÍÓÚÑüÜ¿¡çÇàèìòùâêîôûäëïöÿ";
    auto alone = firstLine("AB");
    // A fresh atlas for the long text: make the renderer anew.
    rs().DetachGL();
    ASSERT_TRUE(rs().AttachGL());
    auto crowded = firstLine(many);
    ASSERT_TRUE(alone && crowded);
    int differing = 0, lit = 0;
    // Rows count from the bottom. Leaving out the lowest 40 (240 - 200) keeps the crowded text's
    // second line out of the comparison.
    for (int y = 40; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            glm::u8vec4 a = PixelOf(*alone, x, y), b = PixelOf(*crowded, x, y);
            lit += a.r > 128;
            differing += std::abs(int(a.r) - int(b.r)) > 40;
        }
    // Two black pictures would also be equal, so enough bright pixels must be there for the
    // comparison to mean something.
    EXPECT_GT(lit, 500);
    EXPECT_EQ(differing, 0);
}

TEST_F(Interface, TextColourAndEmptyTextsAreHonoured) {
    SceneObject* canvas = Canvas_();
    auto* t = Box(canvas, {0, 0}, {kWidth, kHeight})->AddComponent<Text>();
    t->text = "MMMM";
    t->fontSize = 30;
    t->color = {0, 1, 0, 1};
    world->Frame(1 / 60.f);
    auto img = rs().ReadScreen();
    int green = 0, other = 0;
    for (int y = 0; y < img->height; ++y)
        for (int x = 0; x < img->width; ++x) {
            glm::u8vec4 p = PixelOf(*img, x, y);
            if (p.g > 128) ++green;
            if (p.r > 40 || p.b > 40) ++other;
        }
    EXPECT_GT(green, 30);
    EXPECT_EQ(other, 0);
    t->text = "";
    world->Frame(1 / 60.f);
    // An empty rectangle contains no pixel, so the second number counts every lit pixel on the
    // screen.
    EXPECT_EQ(LitInsideOutside({0, 0, 0, 0}).second, 0);
}

struct FillCase {
    const char* name;
    FillMethod method;
    // Its meaning depends on the method: 0 is left for horizontal and bottom for vertical and
    // radial, 1 is right for horizontal, 2 is top for radial.
    int origin;
    float amount;
    // Screen pixels expected to be white and black. A negative shown.x means that no pixel should
    // be lit.
    glm::ivec2 shown, hidden;
};
class Fills : public Interface, public ::testing::WithParamInterface<FillCase> {};

TEST_P(Fills, FilledImageShowsOnlyItsFilledPart) {
    const FillCase& c = GetParam();
    Image* img = Filled(Canvas_(), {1, 1, 1, 1});
    img->type = ImageType::Filled;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    world->Frame(1 / 60.f);
    if (c.shown.x >= 0) {
        EXPECT_TRUE(Near(ScreenPixel(c.shown.x, c.shown.y), {1, 1, 1})) << Show(ScreenPixel(c.shown.x, c.shown.y));
    }
    EXPECT_TRUE(Near(ScreenPixel(c.hidden.x, c.hidden.y), {0, 0, 0})) << Show(ScreenPixel(c.hidden.x, c.hidden.y));
}

// A quarter turn clockwise from the top covers the upper right part, hence {44, 36} lit and {20,
// 36} dark. The names given to the cases must be unique and without spaces, as gtest builds the
// test names from them.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Fills,
    ::testing::Values(FillCase{"HorizontalFromLeft", FillMethod::Horizontal, 0, 0.5f, {10, 24}, {54, 24}},
                      FillCase{"HorizontalFromRight", FillMethod::Horizontal, 1, 0.5f, {54, 24}, {10, 24}},
                      FillCase{"VerticalFromBottom", FillMethod::Vertical, 0, 0.25f, {32, 4}, {32, 30}},
                      // Clockwise from the bottom sweeps through the left side first.
                      FillCase{"RadialHalfClockwise", FillMethod::Radial360, 0, 0.5f, {14, 24}, {50, 24}},
                      FillCase{"RadialQuarterFromTop", FillMethod::Radial360, 2, 0.25f, {44, 36}, {20, 36}},
                      FillCase{"Empty", FillMethod::Horizontal, 0, 0, {-1, -1}, {32, 24}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Interface, ImageTintMultipliesItsSprite) {
    auto tex = std::make_shared<Texture2D>(1, 1);
    tex->setPixel(0, 0, 0xFFFF00FFu);  // yellow
    // Cyan times yellow leaves green alone: (0, 1, 1) x (1, 1, 0) = (0, 1, 0). Tint or sprite by
    // itself would show another colour.
    Image* img = Filled(Canvas_(), {0, 1, 1, 1});
    img->sprite = Sprite::FromTexture(tex);
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0, 1, 0})) << Show(Centre());
}

TEST_F(Interface, CanvasGroupAlphaFadesEverythingUnderIt) {
    SceneObject* canvas = Canvas_();
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Filled(canvas, {1, 1, 1, 1});
    world->Frame(1 / 60.f);
    // The group sits on the canvas and the image on a child, so half grey, white at 0.5 over
    // black, shows that the alpha reached down the hierarchy.
    EXPECT_TRUE(Near(Centre(), glm::vec3(0.5f), 6)) << Show(Centre());
    group->alpha = 0;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0, 0, 0})) << Show(Centre());
}

TEST_F(Interface, HigherSortOrderIsDrawnOnTop) {
    // The canvas with the higher order is made first, so creation order alone would leave green on
    // top.
    Canvas* red = Canvas_(1)->GetComponent<Canvas>();
    Filled(red->object(), {1, 0, 0, 1});
    Canvas* green = Canvas_(0)->GetComponent<Canvas>();
    Filled(green->object(), {0, 1, 0, 1});
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {1, 0, 0})) << Show(Centre());
    // Raised from 0 to 2, above red's 1, on a canvas already drawn: the order has to be looked at
    // again and not kept from the first frame.
    green->sortingOrder = 2;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {0, 1, 0})) << Show(Centre());
}

TEST_F(Interface, ShadowIsDrawnOffsetBelowItsGraphic) {
    SceneObject* canvas = Canvas_();
    SceneObject* box = Box(canvas, {20, 20}, {10, 10});
    box->AddComponent<Image>()->color = {1, 0, 0, 1};
    auto* sh = box->AddComponent<Shadow>();
    sh->effectColor = {0, 0, 1, 1};
    sh->effectDistance = {6, -6};
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(ScreenPixel(25, 25), {1, 0, 0})) << "the shadow covered its graphic";
    // The box covers 20 to 30 both ways; moved by {6, -6} its shadow covers x 26 to 36 and y 14 to
    // 24, so this pixel is in the shadow alone.
    EXPECT_TRUE(Near(ScreenPixel(33, 16), {0, 0, 1})) << Show(ScreenPixel(33, 16));
    // Would be blue if the offset were applied the opposite way, to x 14 to 24 and y 26 to 36.
    EXPECT_TRUE(Near(ScreenPixel(18, 32), {0, 0, 0}));
}

TEST_F(Interface, RawImageShowsWhatACameraDrewIntoARenderTexture) {
    Camera* shooter = AddCamera(*world, {0, 0, 100}, {0, 1, 0, 1}, "Shooter");
    auto rt = std::make_shared<RenderTexture>(32, 24);
    shooter->targetTexture = rt;
    // A lower depth draws this camera before the main one, so the texture is filled by the time
    // the interface shows it in the same frame.
    shooter->depth = -1;
    AddCube(*world, {0, 0, 103}, {1, 0, 0, 1});
    auto* raw = Box(Canvas_(), {0, 0}, {kWidth, kHeight})->AddComponent<RawImage>();
    raw->texture = rt;
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), {1, 0, 0})) << Show(Centre());
    EXPECT_TRUE(Near(ScreenPixel(1, 1), {0, 1, 0})) << Show(ScreenPixel(1, 1));
    // The lower-left quarter of the texture stretched over the screen: the cube's corner region.
    raw->uvRect = {0, 0, 0.25f, 0.25f};
    world->Frame(1 / 60.f);
    // The screen's centre now reads the texture at (0.125, 0.125), pixel (4, 3) of 32 x 24, which
    // is background.
    EXPECT_TRUE(Near(Centre(), {0, 1, 0})) << Show(Centre());
}

TEST_F(Interface, MaskClipsItsChildrenToItsBox) {
    SceneObject* mask = Box(Canvas_(), {16, 12}, {20, 20}, "Mask");
    mask->AddComponent<RectMask2D>();
    // The offset cancels the mask's own position, so the image starts at the screen's corner and
    // would fill it all if nothing clipped it.
    auto* img = Box(mask, {-16, -12}, {kWidth, kHeight}, "Big")->AddComponent<Image>();
    img->color = {1, 1, 1, 1};
    world->Frame(1 / 60.f);
    auto [in, out] = LitInsideOutside({16, 12, 20, 20});
    // Exactly 20 x 20: a clip edge off by one pixel on any side changes one of the two counts.
    EXPECT_EQ(in, 400);
    EXPECT_EQ(out, 0);
}

TEST_F(Interface, RawImageWithAPictureAndWithNothing) {
    auto tex = std::make_shared<Texture2D>(2, 1);
    tex->setPixel(0, 0, 0xFF0000FFu);
    tex->setPixel(1, 0, 0x0000FFFFu);
    auto* raw = Box(Canvas_(), {0, 0}, {kWidth, kHeight})->AddComponent<RawImage>();
    raw->texture = tex;
    world->Frame(1 / 60.f);
    // Sampled near the edges, far from the middle where the two texels meet and could blend.
    EXPECT_TRUE(Near(ScreenPixel(4, 24), {1, 0, 0})) << Show(ScreenPixel(4, 24));
    EXPECT_TRUE(Near(ScreenPixel(60, 24), {0, 0, 1})) << Show(ScreenPixel(60, 24));
    // Without a texture the raw image is still drawn, as a plain rectangle of its colour.
    raw->texture = nullptr;
    raw->color = {0.5f, 0.5f, 0.5f, 1};
    world->Frame(1 / 60.f);
    EXPECT_TRUE(Near(Centre(), glm::vec3(0.5f), 6)) << Show(Centre());
}

}  // namespace
