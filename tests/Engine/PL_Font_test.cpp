#include "MemoryScreen.h"
#include "PngTestFiles.h"
#include "TestSupport.h"

#include "PL_Base.h"
#include "PL_Font.h"
#include "PL_GraphicsManager.h"
#include "PL_OS.h"
#include "PL_ResourceManager.h"
#include "Utils.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
const uint32_t BACKGROUND = 0x808080;

float Px(float n)
{
    return n / 800.0f;
}

float Py(float n)
{
    return n / 600.0f;
}

int gFontNow = 0;
int FontClock()
{
    return gFontNow;
}

// Glyphs 8 pixels wide with a clear last column, a space of 4, a caret of 2 (one lit
// column), line height 10, on an 800 x 600 screen.
int GlyphWidth(int c)
{
    if (c == ' ')
        return 4;
    if (c == '|')
        return 2;
    return c < 0x20 ? 0 : 8;
}

class FontTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        screen.Fill(BACKGROUND);
        gptPL_Base = &base;
        base.mbShimmerHold = 0;
        glyphs = MakeGlyphSet(10, GlyphWidth, 1);
        desc = PL_FontDesc();
        font = PL_Font();
        font.mpFontDesc = &desc;
        font.mpImageSet = glyphs;
        gpfnFontTickCount = FontClock;
    }
    void TearDown() override
    {
        PL_GraphicsManager::FreeImageSet_FromResourceManager(glyphs);
        PL_GraphicsManager::FreeImageSet_FromResourceManager(stroke);
        PL_GraphicsManager::FreeImageSet_FromResourceManager(glow);
        gptPL_Base = nullptr;
        gpfnFontTickCount = PL_TickCount;
    }

    std::vector<std::string> Lines(const char* text, float maxWidth, float scale = 1)
    {
        String s(text);
        std::vector<std::string> lines;
        miNextLineBegin = 0;
        for (;;)
        {
            String line = font.GetTextLine(s, miNextLineBegin, maxWidth, nullptr, scale);
            if (line.length() == 0)
                break;
            lines.push_back(line.GetPtr());
        }
        EXPECT_EQ((int)lines.size(), font.GetLineCount(s, 0, maxWidth, nullptr, scale)) << text;
        return lines;
    }

    float Draw(const char* text, unsigned long flags, unsigned long colour = 0xFFFFFFFF,
               unsigned long colour2 = 0, float scale = 1, float angle = 0)
    {
        String s(text);
        return font.DrawText(s, Px(100), Py(50), Px(200), Py(100), colour, colour2, flags, scale, angle);
    }

    MemoryScreen screen{800, 600};
    PL_Base base;
    PL_ImageSet* glyphs = nullptr;
    PL_ImageSet* stroke = nullptr;
    PL_ImageSet* glow = nullptr;
    PL_FontDesc desc;
    PL_Font font;
};

TEST_F(FontTest, LineBreaking)
{
    struct Case
    {
        const char* text;
        int widthPx;
        std::vector<std::string> lines;
    } cases[] = {
        // The space at the wrapping point belongs to neither line.
        {"HELLO WORLD", 80, {"HELLO", "WORLD"}},
        {"HELLO WORLD", 85, {"HELLO WORLD"}},
        // A number's point or comma is no place to break; other punctuation breaks after itself.
        {"PAY 12.50 NOW", 56, {"PAY", "12.50", "NOW"}},
        {"PAY 12,50 NOW", 56, {"PAY", "12,50", "NOW"}},
        {"12.34", 32, {"12.3", "4"}},
        {"AB.CD", 32, {"AB.", "CD"}},
        {"AB-CDEF", 40, {"AB-", "CDEF"}},
        // An opening bracket or quote stays with its word.
        {"AB (CD", 40, {"AB", "(CD"}},
        {"AB 'CD", 40, {"AB", "'CD"}},
        {"AB \"CD", 40, {"AB", "\"CD"}},
        // A word longer than the box breaks before the first character that does not fit.
        {"ABCDEFGHIJ", 40, {"ABCDE", "FGHIJ"}},
        // A high byte ends the line before itself and begins the next.
        {"AB\xC4"
         "CDE",
         40,
         {"AB", "\xC4"
                "CDE"}},
        // Empty lines in the text are kept as a space.
        {"AB\nCD", 400, {"AB", "CD"}},
        {"AB\n\nCD", 400, {"AB", " ", "CD"}},
        {"AB\r\nCD", 400, {"AB", " ", "CD"}},
        {"", 400, {}},
        {"   ", 400, {}},
        // A line that starts with a space still breaks inside the long word after it.
        {"ABCDE  FGHIJKLMNO", 40, {"ABCDE", " FGHI", "JKLMN", "O"}},
        // Narrower than one glyph: nothing fits.
        {"AB", 7, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lines, Lines(c.text, Px(c.widthPx))) << c.text << " in " << c.widthPx;
}

TEST_F(FontTest, WidthsAndHeights)
{
    struct Case
    {
        const char* text;
        float charSpacingPx, spaceSpacingPx, lineSpacingPx;
        float scale;
        int maxWidthPx;
        int lines;
        float widthPx, heightPx; // height in pixels of 600
    } cases[] = {
        {"HELLO WORLD", 0, 0, 0, 1, 800, 1, 84, 10},
        // Spacing after every glyph but the space, which takes its own.
        {"AB CD", 1, 2, 0, 1, 800, 1, 42, 10},
        // The caret takes no room.
        {"A|B", 0, 0, 0, 1, 800, 1, 16, 10},
        {"AB\nCDEF\nG", 0, 0, -1, 1, 800, 3, 32, 28},
        {"AB\nCDEF\nG", 0, 0, -1, 2, 800, 3, 64, 56},
        {"", 0, 0, -1, 1, 800, 0, 0, 0},
        // A line broken after a hyphen is as wide as its hyphen too.
        {"ABCD-EF", 0, 0, 0, 1, 40, 2, 40, 20},
    };
    for (const Case& c : cases)
    {
        desc.mfCharSpacing = Px(c.charSpacingPx);
        desc.mfSpaceSpacing = Px(c.spaceSpacingPx);
        desc.mfLineSpacing = Py(c.lineSpacingPx);
        String text(c.text);
        PL_Rect block{-1, -1, -1, -1};
        EXPECT_EQ(c.lines, font.GetLineCount(text, 0, Px(c.maxWidthPx), &block, c.scale)) << c.text;
        EXPECT_NEAR(Px(c.widthPx), block.mfW, 1e-5) << c.text;
        EXPECT_NEAR(Py(c.heightPx), block.mfH, 1e-5) << c.text;
        if (c.scale == 1)
        {
            EXPECT_NEAR(block.mfW, font.GetWidthUsed(text, Px(c.maxWidthPx)), 1e-6);
            EXPECT_NEAR(block.mfH, font.GetHeightUsed(text, Px(c.maxWidthPx)), 1e-6);
        }
    }
    desc.mfLineSpacing = Py(-1);
    EXPECT_NEAR(Py(10), font.GetLineHeight(0), 1e-6);
    EXPECT_NEAR(Py(9), font.GetLineHeight(1), 1e-6);
}

TEST_F(FontTest, JustificationPlacesTheFirstGlyph)
{
    // "AB" is 16 x 10 pixels in the box (100, 50, 200, 100).
    struct Case
    {
        unsigned long flags;
        int x, y;
    } cases[] = {
        {PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 100, 50},
        {PL_HJUSTIFY_RIGHT | PL_VJUSTIFY_BOTTOM, 284, 140},
        {PL_HJUSTIFY_RIGHT | PL_VJUSTIFY_TOP, 284, 50},
        {PL_HJUSTIFY_LEFT | PL_VJUSTIFY_BOTTOM, 100, 140},
        {PL_HJUSTIFY_CENTER | PL_VJUSTIFY_CENTER, 192, 95},
        {0, 192, 95},
        // Left and top are tested first.
        {PL_HJUSTIFY_LEFT | PL_HJUSTIFY_RIGHT | PL_VJUSTIFY_TOP | PL_VJUSTIFY_BOTTOM, 100, 50},
    };
    for (const Case& c : cases)
    {
        screen.Fill(BACKGROUND);
        float below = Draw("AB", c.flags, 0xFF00FF00);
        EXPECT_EQ(0x00FF00u, screen.At(c.x, c.y)) << c.flags;
        EXPECT_EQ(0x00FF00u, screen.At(c.x + 14, c.y + 9)) << c.flags;
        EXPECT_EQ(BACKGROUND, screen.At(c.x - 1, c.y)) << c.flags;
        EXPECT_EQ(BACKGROUND, screen.At(c.x, c.y - 1)) << c.flags;
        EXPECT_EQ(BACKGROUND, screen.At(c.x + 7, c.y)) << "gap column, flags " << c.flags;
        EXPECT_NEAR(Py(c.y + 10), below, 1e-5) << c.flags;
    }

    // Each line is centred on its own; the block as a whole.
    screen.Fill(BACKGROUND);
    Draw("AB\nCDEF", 0, 0xFF00FF00);
    EXPECT_EQ(0x00FF00u, screen.At(192, 90));
    EXPECT_EQ(BACKGROUND, screen.At(191, 90));
    EXPECT_EQ(0x00FF00u, screen.At(184, 100));
    EXPECT_EQ(BACKGROUND, screen.At(183, 100));
}

TEST_F(FontTest, EmptyTextDrawsNothing)
{
    EXPECT_FLOAT_EQ(Py(50), Draw("", PL_TEXT_SHADOW | PL_TEXT_STROKE));
    EXPECT_TRUE(screen.Changed(BACKGROUND).Empty());
}

TEST_F(FontTest, PassesDrawUnderTheText)
{
    // Stroke and glow frames are the glyph grown by their offset on every side, all opaque.
    stroke = MakeGlyphSet(
        14, [](int c) { return GlyphWidth(c) + 4; }, 0);
    glow = MakeGlyphSet(
        16, [](int c) { return GlyphWidth(c) + 6; }, 0);
    struct Case
    {
        unsigned long flags;
        int strokeSize, glowSize;
        unsigned long colour2;
        int x, y;
        uint32_t expected;
    } cases[] = {
        // Shadow: 3 pixels left and 2 down, black at half alpha when no colour is given.
        {PL_TEXT_SHADOW, 0, 0, 0, 97, 52, 0x404040},
        {PL_TEXT_SHADOW, 0, 0, 0, 101, 61, 0x404040},
        {PL_TEXT_SHADOW, 0, 0, 0, 97, 51, BACKGROUND},
        {PL_TEXT_SHADOW, 0, 0, 0xFFFF0000, 97, 52, 0xFF0000},
        {PL_TEXT_SHADOW, 0, 0, 0, 100, 50, 0xFFFFFF},
        // Stroke and glow: their own sets, moved up and left by their size, in the second colour.
        {PL_TEXT_STROKE, 2, 0, 0xFF0000FF, 98, 48, 0x0000FF},
        {PL_TEXT_STROKE, 2, 0, 0xFF0000FF, 97, 48, BACKGROUND},
        {PL_TEXT_STROKE, 2, 0, 0xFF0000FF, 103, 53, 0xFFFFFF},
        {PL_TEXT_STROKE, 0, 0, 0xFF0000FF, 98, 48, BACKGROUND},
        {PL_TEXT_GLOW, 0, 3, 0xFF00FF00, 97, 47, 0x00FF00},
        {PL_TEXT_GLOW, 0, 0, 0xFF00FF00, 97, 47, BACKGROUND},
        // A set of the other kind does not answer the flag.
        {PL_TEXT_GLOW, 2, 0, 0xFF00FF00, 98, 48, BACKGROUND},
    };
    for (const Case& c : cases)
    {
        screen.Fill(BACKGROUND);
        font.miStrokeSize = c.strokeSize;
        font.mpStrokeImageSet = c.strokeSize ? stroke : nullptr;
        font.miGlowSize = c.glowSize;
        font.mpGlowImageSet = c.glowSize ? glow : nullptr;
        Draw("A", c.flags | PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 0xFFFFFFFF, c.colour2);
        EXPECT_EQ(c.expected, screen.At(c.x, c.y)) << "flags " << c.flags << " at " << c.x << "," << c.y;
        EXPECT_FALSE(font.mbInShadowPass || font.mbInStrokePass || font.mbInGlowPass);
    }
}

TEST_F(FontTest, HighlightCountsOverAllLines)
{
    const uint32_t fill = PL_GraphicsManager::GammaConvert(0xFF1F1F4F) & 0xFFFFFF;
    font.mbHighlight = 1;
    font.miHighlightStart = 1;
    font.miHighlightEnd = 2;
    Draw("AB\nCD", PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP | PL_TEXT_SHADOW, 0xFF00FF00);
    EXPECT_EQ(0x00FF00u, screen.At(100, 50)); // A
    EXPECT_EQ(0xCFCFCFu, screen.At(108, 50)); // B
    EXPECT_EQ(fill, screen.At(115, 50));      // behind B's clear column
    EXPECT_EQ(0xCFCFCFu, screen.At(100, 60)); // C, the third character drawn
    EXPECT_EQ(0x00FF00u, screen.At(108, 60)); // D
    // The shadow pass keeps its own colour and draws no highlight.
    EXPECT_EQ(0x404040u, screen.At(100, 71));
    EXPECT_EQ(BACKGROUND, screen.At(104, 71));
}

TEST_F(FontTest, ColonAndCaretPlacement)
{
    struct Case
    {
        const char* text;
        float colonXPx, colonYPx;
        int litX, litY, clearX, clearY;
    } cases[] = {
        {"A:", 1, -2, 109, 48, 108, 50},
        {"A:", 0, 0, 108, 50, 108, 49},
        // A caret inside a line stands 2 pixels left; at the line's end it does not.
        {" |B", 0, 0, 102, 50, 103, 50},
        {"B|", 0, 0, 108, 50, 109, 50},
    };
    for (const Case& c : cases)
    {
        screen.Fill(BACKGROUND);
        desc.mfColonOffsetX = Px(c.colonXPx);
        desc.mfColonOffsetY = Py(c.colonYPx);
        Draw(c.text, PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP);
        EXPECT_EQ(0xFFFFFFu, screen.At(c.litX, c.litY)) << c.text;
        EXPECT_EQ(BACKGROUND, screen.At(c.clearX, c.clearY)) << c.text;
    }
}

TEST_F(FontTest, ShimmerBand)
{
    // At 175 ms the band stands exactly on a glyph at (100, 50).
    auto channel = [](int v, int a) { return a >= 255 ? v : (v * a + 0x80 * (255 - a)) >> 8; };
    struct Case
    {
        unsigned long flags;
        int k;
    } cases[] = {
        {PL_TEXT_SHIMMER, 70},
        {PL_TEXT_SHIMMER_SOFT, 35},
        {PL_TEXT_SHIMMER_DARK, -35},
        {PL_TEXT_SHIMMER_SOFT | PL_TEXT_SHIMMER, 35},
        {PL_TEXT_SHIMMER | PL_TEXT_SHIMMER_DARK, 70},
    };
    for (const Case& c : cases)
    {
        screen.Fill(BACKGROUND);
        gFontNow = 175;
        Draw("A", c.flags | PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 0xFF808080);
        int expected = channel(0x80 + c.k, std::min(255, 255 + c.k));
        EXPECT_NEAR(expected, (int)(screen.At(100, 50) & 0xFF), 1) << c.flags;
    }

    // A held shimmer leaves the colour, and is let go once the band has left the text.
    base.mbShimmerHold = 1;
    screen.Fill(BACKGROUND);
    Draw("A", PL_TEXT_SHIMMER | PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 0xFF808080);
    EXPECT_EQ(0x808080u, screen.At(100, 50));
    EXPECT_EQ(1, base.mbShimmerHold);
    gFontNow = 175 + 600;
    Draw("A", PL_TEXT_SHIMMER | PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 0xFF808080);
    EXPECT_EQ(0, base.mbShimmerHold);
    // Without a shimmer flag the hold is left alone.
    base.mbShimmerHold = 1;
    Draw("A", PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 0xFF808080);
    EXPECT_EQ(1, base.mbShimmerHold);
}

TEST_F(FontTest, ScaledAndRotatedText)
{
    // Twice the size, centred on where the upright glyph would stand, plus half a pixel.
    float below = Draw("A", PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 0xFFFFFFFF, 0, 2);
    EXPECT_NEAR(Py(70), below, 1e-5);
    MemoryScreen::Box box = screen.Changed(BACKGROUND);
    ASSERT_FALSE(box.Empty());
    EXPECT_NEAR(97, box.left, 1);
    EXPECT_NEAR(46, box.top, 1);
    EXPECT_NEAR(14, box.Width(), 1);
    EXPECT_NEAR(20, box.Height(), 1);
    EXPECT_EQ(0xFFFFFFu, screen.At(104, 56));

    // A quarter turn lays the 7 x 10 glyph on its side.
    screen.Fill(BACKGROUND);
    Draw("A", PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 0xFFFFFFFF, 0, 1, 90);
    box = screen.Changed(BACKGROUND);
    ASSERT_FALSE(box.Empty());
    EXPECT_GT(box.Width(), box.Height());
    EXPECT_EQ(0xFFFFFFu, screen.At(box.left + box.Width() / 2, box.top + box.Height() / 2));

    // A colour of alpha 0 draws nothing at any size.
    screen.Fill(BACKGROUND);
    Draw("A", PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 0, 0, 2);
    EXPECT_TRUE(screen.Changed(BACKGROUND).Empty());
}

// --- Building a font from files through the resource cache ---

// A 24-bit PNG; rgb(x, y) gives 0xRRGGBB.
std::string MakePng(int w, int h, const std::function<uint32_t(int, int)>& rgb)
{
    std::vector<uint32_t> pixels;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            pixels.push_back(rgb(x, y));
    return png_test::Encode(w, h, pixels, false);
}

class FontBuildTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        mkdir(dir.File("Graphics").c_str(), 0755);
        // 256 glyphs two pixels wide and three tall; the green byte is the coverage.
        dir.Write("Graphics/GLYPHS.png",
                  MakePng(512, 3, [](int x, int) { return x == 2 * 'A' ? 0x1180EE : 0; }));
        std::string frames;
        for (int c = 0; c < 256; c++)
            frames += "xywh " + std::to_string(2 * c) + " 0 2 3\n";
        dir.Write("Graphics/GLYPHS_ims.txt", frames);
        std::string tiny = MakePng(1, 1, [](int, int) { return 0x00C000; });
        dir.Write("Graphics/GFX_stroke_3.png", tiny);
        dir.Write("Graphics/GFX_stroke_5.png", tiny);
        dir.Write("Graphics/GLYPHS_stroke_1.png", tiny); // named after the picture, not the font
        dir.Write("Graphics/GFX_Glow_2.jpg", tiny);      // only pictures in PNG count
        dir.Write("Graphics/GFX_Glow_7.png", tiny);
        PL_ResetBaseResourcesLocation();
        gptPL_Base = &base;
        cache.Init();
        gptResourceManager = &cache;
    }
    void TearDown() override
    {
        cache.Cleanup();
        gptResourceManager = nullptr;
        gptPL_Base = nullptr;
        PL_ResetBaseResourcesLocation();
    }

    TempDir dir;
    ScopedWorkingDirectory cwd{dir.Path()};
    MemoryScreen screen{800, 600};
    PL_Base base;
    PL_ResourceManager cache;
};

TEST_F(FontBuildTest, FindsGlyphStrokeAndGlowSets)
{
    PL_FontDesc desc{"GFX", "GLYPHS", Px(1), Py(-1), Px(2), Py(-3), Px(4)};
    PL_Font* font = cache.LoadFont(&desc);
    ASSERT_NE(nullptr, font);
    ASSERT_NE(nullptr, font->mpImageSet);
    EXPECT_EQ(256, font->mpImageSet->miNumImages);
    // A 24-bit glyph picture is white with the green byte as its opacity.
    PL_Image& a = font->mpImageSet->mpImages['A'];
    EXPECT_EQ(0x80FFFFFFu, font->mpImageSet->mpulPixels[a.miX]);

    ASSERT_NE(&desc, font->mpFontDesc);
    EXPECT_STREQ("GFX", font->mpFontDesc->mcName.GetPtr());
    EXPECT_EQ(0, font->mpFontDesc->mcImageSetName.length());
    EXPECT_FLOAT_EQ(Px(1), font->mpFontDesc->mfCharSpacing);
    EXPECT_FLOAT_EQ(Py(-1), font->mpFontDesc->mfLineSpacing);
    EXPECT_FLOAT_EQ(Px(2), font->mpFontDesc->mfColonOffsetX);
    EXPECT_FLOAT_EQ(Py(-3), font->mpFontDesc->mfColonOffsetY);
    EXPECT_FLOAT_EQ(Px(4), font->mpFontDesc->mfSpaceSpacing);

    EXPECT_EQ(3, font->miStrokeSize);
    ASSERT_NE(nullptr, font->mpStrokeImageSet);
    EXPECT_EQ(0xC0FFFFFFu, font->mpStrokeImageSet->mpulPixels[0]);
    EXPECT_EQ(7, font->miGlowSize);
    EXPECT_NE(nullptr, font->mpGlowImageSet);
    EXPECT_EQ(0, font->mbHighlight);
    EXPECT_EQ(0, font->mbInStrokePass + font->mbInGlowPass + font->mbInShadowPass);

    // Shared by name: the second load is the same font.
    EXPECT_EQ(font, cache.LoadFont(&desc));
    cache.FreeFont(font);
    cache.FreeFont(font);
}

TEST_F(FontBuildTest, MissingSetsLeaveTheirPassesEmpty)
{
    PL_FontDesc plain{"PLAIN", "GLYPHS", 0, 0, 0, 0, 0};
    PL_Font* font = cache.LoadFont(&plain);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(nullptr, font->mpStrokeImageSet);
    EXPECT_EQ(nullptr, font->mpGlowImageSet);
    EXPECT_EQ(0, font->miStrokeSize + font->miGlowSize);
    cache.FreeFont(font);

    // Without its glyph picture a font measures nothing and draws nothing.
    PL_FontDesc missing{"NOPE", "NO_SUCH_GLYPHS", 0, 0, 0, 0, 0};
    font = cache.LoadFont(&missing);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(nullptr, font->mpImageSet);
    String text("AB");
    EXPECT_EQ(0.0f, font->GetWidthUsed(text, 1));
    font->DrawText(text, 0, 0, 1, 1, 0xFFFFFFFF, 0, PL_TEXT_SHADOW, 1, 0);
    EXPECT_TRUE(screen.Changed(0).Empty());
    cache.FreeFont(font);
}

} // namespace
