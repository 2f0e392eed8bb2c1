// What the renderer reads: image fills, text layout, pictures and fonts (with bad files).
#include <cstdio>
#include <fstream>

#include "UiFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Texture.h"
#include "support/TempFolder.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

using namespace eng;

// Checks the data handed to the renderer: fill geometry, text layouts, font metrics and glyph
// bitmaps, and decoded pictures. The image tests set fields on an Image, ask for its triangle fan
// and compare that with FillContains, so that the drawn shape and the shape that answers point
// queries stay the same. The text test changes one Text step by step, and later layouts depend on
// the settings made before them. The font and picture tests need no scene; they also feed in
// damaged files and expect a ContentError.
class GraphicsTest : public UiTest {
protected:
    // Every call makes a new canvas. The caller destroys it through the image's parent once the
    // case is done.
    Image* filled(FillMethod m, int origin, float amount, bool clockwise) {
        SceneObject* c = canvas();
        SceneObject* o = box(c, "Fill", {0, 0}, {100, 100});
        auto* im = o->GetComponent<Image>();
        im->type = ImageType::Filled;
        im->fillMethod = m;
        im->fillOrigin = origin;
        im->fillAmount = amount;
        im->fillClockwise = clockwise;
        return im;
    }
};

namespace {
// Inside the triangle fan the renderer would draw.
bool inFan(const std::vector<FillVertex>& fan, glm::vec2 p) {
    auto cross = [](glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; };
    // Vertex 0 is shared by the triangles (0, i, i + 1). Writing the bound as i + 1 < size keeps
    // it valid for an empty fan, where size - 2 would wrap around; with fewer than three vertices
    // nothing is covered.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        glm::vec2 a = fan[0].position, b = fan[i].position, c = fan[i + 1].position;
        float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
        // A point is inside when its three cross products do not have mixed signs, so either
        // winding order works. The small tolerance counts points on an edge as inside.
        bool neg = d1 < -1e-4f || d2 < -1e-4f || d3 < -1e-4f, pos = d1 > 1e-4f || d2 > 1e-4f || d3 > 1e-4f;
        if (!(neg && pos)) return true;
    }
    return false;
}
}  // namespace

TEST_F(GraphicsTest, RadialFillCoversTheSweptAngleOnly) {
    // Local points of a 100 x 100 box with its pivot at the bottom left; centre (50, 50).
    glm::vec2 lowerLeft{30, 20}, upperLeft{20, 70}, upperRight{70, 80}, lowerRight{80, 30};
    struct Case {
        int origin;
        float amount;
        bool clockwise;
        std::vector<bool> inside;  // lowerLeft, upperLeft, upperRight, lowerRight
    };
    // Measured clockwise from the bottom around (50, 50), the points lie at about 34, 124, 214 and
    // 304 degrees. An amount of 0.6 sweeps 216 degrees, so it just takes in the third point and
    // leaves out the fourth. The origins 0, 1, 2 and 3 are bottom, right, top and left.
    std::vector<Case> cases = {
        {0, 0.25f, true, {true, false, false, false}},  // from the bottom toward the left
        {0, 0.25f, false, {false, false, false, true}},  // from the bottom toward the right
        {0, 0.6f, true, {true, true, true, false}},
        {2, 0.5f, true, {false, false, true, true}},  // from the top toward the right, half way
        {1, 0.25f, true, {false, false, false, true}},  // from the right, down
        {3, 0.75f, false, {true, false, true, true}},  // from the left, down and round
        {0, 0, true, {false, false, false, false}},
        {0, 1, true, {true, true, true, true}},
    };
    for (auto& k : cases) {
        Image* im = filled(FillMethod::Radial360, k.origin, k.amount, k.clockwise);
        std::vector<FillVertex> fan = im->FillShape();
        std::vector<glm::vec2> pts = {lowerLeft, upperLeft, upperRight, lowerRight};
        for (size_t i = 0; i < pts.size(); ++i) {
            EXPECT_EQ(im->FillContains(pts[i]), k.inside[i])
                << "origin " << k.origin << " amount " << k.amount << " point " << i;
            EXPECT_EQ(inFan(fan, pts[i]), k.inside[i]) << "fan, origin " << k.origin << " amount " << k.amount << " point " << i;
        }
        // The angle alone would accept this point when the fill is full, so the box's bounds have
        // to be tested too.
        EXPECT_FALSE(im->FillContains({150, 50}));  // outside the box
        w.Destroy(im->object()->transform()->parent()->object());
        w.Frame(1 / 60.f);
    }
}

TEST_F(GraphicsTest, LinearFillsAndOutOfRangeAmounts) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        glm::vec2 point;
        bool inside;
    };
    // Origin 0 fills from the left or bottom, origin 1 from the right or top. With 0.3 of 100
    // units the left fill ends at 30, between the points 25 and 35, and the right one starts at
    // 70, between 65 and 75. Amounts of 7 and -2 act as 1 and 0.
    std::vector<Case> cases = {
        {FillMethod::Horizontal, 0, 0.3f, {25, 90}, true},  {FillMethod::Horizontal, 0, 0.3f, {35, 90}, false},
        {FillMethod::Horizontal, 1, 0.3f, {75, 10}, true},  {FillMethod::Horizontal, 1, 0.3f, {65, 10}, false},
        {FillMethod::Vertical, 0, 0.5f, {90, 45}, true},    {FillMethod::Vertical, 1, 0.5f, {90, 45}, false},
        {FillMethod::Vertical, 0, 7.0f, {90, 99}, true},    {FillMethod::Vertical, 0, -2.0f, {90, 1}, false},
    };
    for (auto& k : cases) {
        Image* im = filled(k.method, k.origin, k.amount, true);
        EXPECT_EQ(im->FillContains(k.point), k.inside) << static_cast<int>(k.method) << " " << k.amount;
        EXPECT_EQ(inFan(im->FillShape(), k.point), k.inside) << static_cast<int>(k.method) << " " << k.amount;
        w.Destroy(im->object()->transform()->parent()->object());
        w.Frame(1 / 60.f);
    }
}

TEST_F(GraphicsTest, TextWrapsAlignsTruncatesAndFits) {
    SceneObject* c = canvas();
    SceneObject* o = box(c, "Label", {0, 0}, {120, 40}, false);
    auto* t = o->AddComponent<Text>();
    t->fontSize = 16;
    t->text = "Has encontrado la llave del sótano";
    const Font& f = t->usedFont();
    TextLayout l = t->Layout();
    ASSERT_GE(l.lines.size(), 2u);
    for (auto& line : l.lines) EXPECT_LE(line.width, 120.01f);
    EXPECT_TRUE(l.truncated);  // 40 units hold two lines of 16
    EXPECT_EQ(l.lines.size(), 2u);
    // Top-left: the first glyph starts at the left edge, one ascent below the top.
    EXPECT_NEAR(l.glyphs[0].pen.x, 0, 1e-4f);
    // Layout coordinates have y growing upwards from the box's bottom, so the top edge is at 40
    // and the first baseline lies one ascent lower.
    EXPECT_NEAR(l.lines[0].baseline, 40 - f.ascent(16), 1e-3f);

    t->verticalOverflow = VerticalWrapMode::Overflow;
    t->alignment = TextAnchor::MiddleRight;
    l = t->Layout();
    EXPECT_FALSE(l.truncated);
    std::u32string all;
    for (auto& g : l.glyphs) all += g.codepoint;
    EXPECT_NE(all.find(U'ó'), std::u32string::npos);  // decoded as one letter
    for (auto& line : l.lines) {
        // Lines refer to their glyphs by first index and count in one shared list. The end of the
        // last glyph, its pen position plus advance, is the line's right edge and has to meet the
        // box's edge at 120.
        const TextGlyph& last = l.glyphs[line.firstGlyph + line.glyphCount - 1];
        EXPECT_NEAR(last.pen.x + last.advance, 120, 0.5f);  // right-aligned
    }

    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    l = t->Layout();
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_GT(l.size.x, 120);

    // Wrapping and truncation are switched back on because best fit needs limits to fit into. The
    // text was cut off at size 16, so the size found must be smaller, yet not below the minimum of
    // 4.
    t->horizontalOverflow = HorizontalWrapMode::Wrap;
    t->verticalOverflow = VerticalWrapMode::Truncate;
    t->resizeTextForBestFit = true;
    t->resizeTextMinSize = 4;
    t->resizeTextMaxSize = 60;
    l = t->Layout();
    EXPECT_FALSE(l.truncated);
    EXPECT_LT(l.fontSize, 16);
    EXPECT_GE(l.fontSize, 4);
    EXPECT_LE(l.size.y, 40.01f);

    // The byte c3 announces a second byte, but the bracket is not a continuation byte, so c3
    // becomes one replacement character. The f0 9f at the end is the start of a four-byte sequence
    // and becomes one more, not one per byte.
    t->text = std::string("ok\xc3(\xf0\x9f", 6);  // broken bytes
    t->resizeTextForBestFit = false;
    l = t->Layout();
    size_t replaced = 0;
    for (auto& g : l.glyphs) replaced += g.codepoint == 0xFFFD;
    EXPECT_EQ(replaced, 2u);
}

TEST(Fonts, MetricsAndGlyphsOfTheDefaultFont) {
    auto f = Font::Default();
    EXPECT_GT(f->ascent(20), 0);
    EXPECT_LT(f->descent(20), 0);
    // The font size is the distance from ascent to descent. Descent is negative, being below the
    // baseline, so subtracting it adds the two parts.
    EXPECT_NEAR(f->ascent(20) - f->descent(20), 20, 1e-3f);
    EXPECT_TRUE(f->hasGlyph(U'ñ'));
    EXPECT_GT(f->measure(U"WWW", 20), f->measure(U"iii", 20));
    GlyphBitmap g = f->rasterize(U'Ñ', 32);
    EXPECT_GT(g.width, 0);
    EXPECT_GT(g.top, 0);
    size_t lit = 0;
    for (auto a : g.alpha) lit += a > 128;
    EXPECT_GT(lit, 10u);
    // A space has no ink and yields an empty bitmap, so code that uses the alpha data must cope
    // with zero bytes.
    EXPECT_TRUE(f->rasterize(U' ', 32).alpha.empty());
}

TEST(Pictures, LoadsPngsBottomRowFirstAndReportsBadFiles) {
    TempFolder tmp("ui-pictures");
    std::string dir = tmp.str();
    // 2 x 2: top row red, green; bottom row blue, white.
    unsigned char px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string good = dir + "/ui_test_good.png";
    ASSERT_TRUE(stbi_write_png(good.c_str(), 2, 2, 4, px, 8));
    auto t = Texture2D::LoadAsset({nullptr, "pics/good.png", good});
    ASSERT_EQ(t->width, 2);
    // Pixels are packed as red, green, blue, alpha from the highest byte down. The PNG stores its
    // top row first and the texture its bottom row first, so (0, 0) is the third pixel of the
    // array and (1, 1) the second.
    EXPECT_EQ(t->pixel(0, 0), 0x0000ffffu);  // bottom left: blue
    EXPECT_EQ(t->pixel(1, 1), 0x00ff00ffu);  // top right: green
    auto sprite = Sprite::FromTexture(t);
    EXPECT_EQ(sprite->uv(), glm::vec4(0, 0, 1, 1));

    std::string bad = dir + "/ui_test_bad.png";
    {
        // The file opens with a correct PNG signature, so checking the first bytes is not enough
        // to reject it. The enclosing block closes the stream, which writes the data out before
        // the loader reads it.
        std::ofstream out(bad, std::ios::binary);
        out << "\x89PNG\r\n\x1a\n garbage";
    }
    std::string truncated = dir + "/ui_test_truncated.png";
    {
        std::ifstream in(good, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(truncated, std::ios::binary);
        out << bytes.substr(0, bytes.size() / 2);
    }
    for (auto& [shown, full] : std::vector<std::pair<std::string, std::string>>{
             {"pics/bad.png", bad}, {"pics/truncated.png", truncated}, {"pics/missing.png", dir + "/nope.png"}}) {
        // The message is checked as well as the type: it must begin with the content name followed
        // by a colon, not with the path on disk. A load that succeeds is reported as a failure
        // here.
        try {
            Texture2D::LoadAsset({nullptr, shown, full});
            ADD_FAILURE() << shown << " loaded";
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(shown + ":", 0), 0u) << e.what();
        }
    }
    EXPECT_THROW(Texture2D::Decode(nullptr, 0, "empty"), ContentError);
    EXPECT_THROW(Font::FromFile(bad, "fonts/bad.ttf"), ContentError);
    EXPECT_THROW(Font::FromFile(good, "fonts/png.ttf"), ContentError);
    std::remove(good.c_str());
    std::remove(bad.c_str());
    std::remove(truncated.c_str());
}

TEST_F(GraphicsTest, PreserveAspectDrawsTheSpriteInItsOwnProportionsPlacedByThePivot) {
    struct Case {
        const char* name;
        glm::vec2 box, pivot, sprite;
        bool preserve;
        glm::vec2 min, max;  // the drawn rectangle, local space
        bool cornerDrawn;    // the box's bottom-left corner is part of the picture
    };
    // The sprite is scaled by the smaller of the two box-to-sprite ratios, and the pivot divides
    // the space left over. For 50 x 100 in 200 x 100 the scale is 1 and 150 units remain; pivot x
    // 1 puts them all on the left, so the picture spans -50 to 0. A sprite of size zero has no
    // proportions and fills the box.
    const Case cases[] = {
        {"wide sprite, square box, centred", {100, 100}, {0.5f, 0.5f}, {200, 100}, true, {-50, -25}, {50, 25}, false},
        {"wide sprite, pivot at the bottom left", {100, 100}, {0, 0}, {200, 100}, true, {0, 0}, {100, 50}, true},
        {"tall sprite, wide box, pivot at the right",
         {200, 100},
         {1, 0.5f},
         {50, 100},
         true,
         {-50, -50},
         {0, 50},
         false},
        {"same proportions", {100, 50}, {0, 0}, {40, 20}, true, {0, 0}, {100, 50}, true},
        {"field off: stretched", {100, 100}, {0.5f, 0.5f}, {200, 100}, false, {-50, -50}, {50, 50}, true},
        {"no picture size: the box", {100, 100}, {0.5f, 0.5f}, {0, 0}, true, {-50, -50}, {50, 50}, true},
    };
    SceneObject* c = canvas();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SceneObject* o = box(c, "Picture", {0, 0}, k.box);
        o->GetComponent<RectTransform>()->pivot = k.pivot;
        auto* im = o->GetComponent<Image>();
        im->sprite = std::make_shared<Sprite>();
        im->sprite->width = k.sprite.x;
        im->sprite->height = k.sprite.y;
        im->preserveAspect = k.preserve;
        std::vector<FillVertex> fan = im->FillShape();
        ASSERT_EQ(fan.size(), 4u);
        // The bounds start inside out, so the first vertex replaces both of them.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const FillVertex& v : fan) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        EXPECT_NEAR(lo.x, k.min.x, 1e-3f);
        EXPECT_NEAR(lo.y, k.min.y, 1e-3f);
        EXPECT_NEAR(hi.x, k.max.x, 1e-3f);
        EXPECT_NEAR(hi.y, k.max.y, 1e-3f);
        EXPECT_EQ(fan[0].uv, glm::vec2(0, 0)) << "the whole sprite, not a crop";
        EXPECT_EQ(fan[2].uv, glm::vec2(1, 1));
        // One unit in from the box's corner is still within the box, but in the first case (-49,
        // -49) lies below the picture's bottom at -25 and must not count as part of it.
        glm::vec2 corner = o->GetComponent<RectTransform>()->rect().min() + glm::vec2(1, 1);
        EXPECT_EQ(im->FillContains(corner), k.cornerDrawn) << "the box outside the picture is not part of it";
        w.Destroy(o);
        w.Frame(1 / 60.f);
    }
}
