/*
 * Checks the graphics manager's arithmetic by itself and then its effect on real pixels. The
 * gamma, dirty rectangle and pacing tests feed tables of inputs to static or free functions and
 * compare exact results. The tests on the fixture work with an 800 x 600 screen and look at two
 * places: the buffer that drawing goes to, and the surface in mpsScreen that a flip copies it
 * into. Some of them write globals such as miFrameCount and gptPL_Base to stage a condition.
 */
#include "GraphicsTestSupport.h"

#include "PL_Base.h"
#include "PL_GraphicsManager.h"

#include <SDL/SDL.h>

#include <cstring>

TEST(GraphicsGamma, TableValuesAndColourConversion)
{
    PL_GraphicsManager::InitGammaConversionTables();
    struct Case
    {
        int in, out;
    } cases[] = {{0, 0}, {32, 31}, {64, 62}, {128, 123}, {200, 191}, {245, 233}, {250, 244}, {255, 255}};
    for (const Case& c : cases)
    {
        // Each table holds its value already shifted to its channel's place. Input 128 gives 123,
        // stored as 0x7B0000, 0x7B00 and 0x7B.
        EXPECT_EQ(maulGammaConvertPCToMacR[c.in], (unsigned long)c.out << 16) << c.in;
        EXPECT_EQ(maulGammaConvertPCToMacG[c.in], (unsigned long)c.out << 8) << c.in;
        EXPECT_EQ(maulGammaConvertPCToMacB[c.in], (unsigned long)c.out) << c.in;
    }
    // Alpha passes through; each channel goes through its own table.
    EXPECT_EQ(PL_GraphicsManager::GammaConvert(0x80FF8040UL), 0x80FF7B3EUL);
}

TEST(GraphicsDirtyRects, HeldOnTheScreen)
{
    // Fractions become pixels and are then cut to the screen. The second case starts at (700, 500)
    // with 200 x 200 pixels and keeps 100 x 100; the third starts at x -50 and keeps 50 of its 100
    // columns. A rectangle with no area left is dropped instead of being returned with size 0,
    // like the last one, which ends 180 pixels above the top.
    struct Case
    {
        PL_Rect in;
        int kept, x, y, w, h;
    } cases[] = {
        {{0.5f, 0.5f, 0.25f, 0.25f}, 1, 400, 300, 200, 150},
        {{700 / 800.f, 500 / 600.f, 200 / 800.f, 200 / 600.f}, 1, 700, 500, 100, 100},
        {{-50 / 800.f, 10 / 600.f, 100 / 800.f, 100 / 600.f}, 1, 0, 10, 50, 100},
        {{0, 0, 801 / 800.f, 1}, 1, 0, 0, 800, 600},
        {{799 / 800.f, 599 / 600.f, 1 / 800.f, 1 / 600.f}, 1, 799, 599, 1, 1},
        {{-0.5f, -0.4f, 2.0f, 2.0f}, 1, 0, 0, 800, 600},
        {{1.1f, 0, 0.2f, 0.2f}, 0, 0, 0, 0, 0},
        {{0.2f, 0.2f, 0, 0.2f}, 0, 0, 0, 0, 0},
        {{0.2f, -0.5f, 0.2f, 0.2f}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SDL_Rect out[PL_MAX_DIRTY_RECTS];
        ASSERT_EQ(PL_ScreenRectsFromDirtyRects(1, &c.in, 800, 600, out), c.kept)
            << c.in.mfX << "," << c.in.mfY;
        if (c.kept)
        {
            EXPECT_EQ(out[0].x, c.x);
            EXPECT_EQ(out[0].y, c.y);
            EXPECT_EQ(out[0].w, c.w);
            EXPECT_EQ(out[0].h, c.h);
        }
    }
    // All twelve lie on the screen, so only the capacity of the output array can limit the count.
    PL_Rect many[12];
    for (PL_Rect& r : many)
        r = {0.1f, 0.1f, 0.1f, 0.1f};
    SDL_Rect out[PL_MAX_DIRTY_RECTS];
    EXPECT_EQ(PL_ScreenRectsFromDirtyRects(12, many, 800, 600, out), PL_MAX_DIRTY_RECTS);
}

TEST(GraphicsPacing, FrameWait)
{
    // The result is cut to whole milliseconds only after the subtraction: at rate 80 a frame lasts
    // 12.5 ms, and 12.5 - 20 = -7.5 gives -7. The last rate asks for 20000 ms and is held at
    // 10000.
    struct Case
    {
        float rate;
        int elapsed, wait;
    } cases[] = {
        {30, 0, 33},      // a window at 30 frames per second
        {30, 40, 2},      // a slow frame in a window still sleeps 2 ms
        {80, 0, 12},      // full screen
        {80, 20, -7},     // a slow full-screen frame does not sleep
        {0.75f, 0, 1333}, // hibernating
        {0.05f, 0, 10000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PL_GetFrameWait(c.rate, c.elapsed), c.wait) << c.rate << " " << c.elapsed;
}

TEST_F(GraphicsTest, FrameRateOverTheRing)
{
    miFrameCount = 1;
    EXPECT_FLOAT_EQ(G().GetFrameRate(), 1.0f);
    miFrameCount = 100;
    // The ring has 64 slots, so frames 36 to 99 survive, stamped 720 to 1980. 64 frames over 1260
    // ms give 50.79, and the expected 50.7 is that value cut, not rounded, to one decimal.
    for (int frame = 0; frame < 100; frame++)
        maiFrameTickCount[frame & 63] = frame * 20;
    EXPECT_FLOAT_EQ(G().GetFrameRate(), 50.7f);
}

TEST_F(GraphicsTest, OpensWhiteAndKeepsAnUnchangedMode)
{
    EXPECT_EQ(G().GetScreenWidth(), 800);
    EXPECT_EQ(G().GetScreenHeight(), 600);
    EXPECT_FALSE(G().IsFullScreen());
    EXPECT_FLOAT_EQ(G().GetPixelSizeH(), 1 / 800.0f);
    EXPECT_EQ(Pixel(0, 0), 0xFFFFFFu);
    EXPECT_EQ(Pixel(799, 599), 0xFFFFFFu);
    EXPECT_EQ(((uint32_t*)mpsScreen->pixels)[300 * (mpsScreen->pitch / 4) + 400] & 0xFFFFFF, 0xFFFFFFu);

    int tick = G().miVideoModeTickCount;
    int frames = G().GetFrameCtr();
    uint32_t* buffer = G().GetScreenBuffer();
    // Lets the millisecond clock move on, so a mode that was set again would show a different tick
    // count.
    SDL_Delay(2);
    G().SetVideoMode(800, 600, 0, 0);
    EXPECT_EQ(G().miVideoModeTickCount, tick);
    EXPECT_EQ(G().GetFrameCtr(), frames);
    EXPECT_EQ(G().GetScreenBuffer(), buffer);
}

TEST_F(GraphicsTest, SmallDesktopForcesFullScreen)
{
    struct Case
    {
        int width, height, fullScreen;
    } cases[] = {{1024, 768, 0}, {800, 768, 1}, {1024, 600, 1}};
    for (const Case& c : cases)
    {
        // The base is a local of the loop body, so the global pointer must be cleared before the
        // body ends. A desktop that equals the requested size in just one direction is enough to
        // force full screen.
        PL_Base base;
        base.miDesktopWidth = c.width;
        base.miDesktopHeight = c.height;
        gptPL_Base = &base;
        G().SetVideoMode(800, 600, 0, 1);
        gptPL_Base = nullptr;
        EXPECT_EQ(G().IsFullScreen(), c.fullScreen) << c.width << "x" << c.height;
        // Full screen draws straight into the surface; a window into its own buffer.
        EXPECT_EQ(G().GetScreenBuffer() == (uint32_t*)mpsScreen->pixels, c.fullScreen != 0);
    }
}

TEST_F(GraphicsTest, DirtyFlipCopiesOnlyItsRectangles)
{
    Fill(0x000000);
    // The first rectangle covers x 400 to 599 and y 300 to 449. The second starts at (720, 540)
    // and is cut at the screen edge. The points below sit on both sides of these borders.
    PL_Rect rects[2] = {{0.5f, 0.5f, 0.25f, 0.25f}, {0.9f, 0.9f, 0.5f, 0.5f}};
    G().FlipPage(2, rects);
    const uint32_t* shown = (const uint32_t*)mpsScreen->pixels;
    int pitch = mpsScreen->pitch / 4;
    struct Case
    {
        int x, y;
        uint32_t rgb;
    } cases[] = {{400, 300, 0},        {599, 449, 0}, {399, 300, 0xFFFFFF}, {600, 300, 0xFFFFFF},
                 {400, 450, 0xFFFFFF}, {720, 540, 0}, {799, 599, 0},        {719, 540, 0xFFFFFF}};
    for (const Case& c : cases)
        EXPECT_EQ(shown[c.y * pitch + c.x] & 0xFFFFFF, c.rgb) << c.x << "," << c.y;
}

TEST_F(GraphicsTest, CaptionReachesTheWindowAsUtf8)
{
    G().SetWindowCaption("Caf\xe9 Quill");
    char* title = nullptr;
    char* icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, "Caf\xc3\xa9 Quill");
}

TEST_F(GraphicsTest, BeveledRectRingsAndCorners)
{
    const unsigned long edge = 0xFF808080, fill = 0xFF204060;
    // The edge channel is 128, so the outer ring is expected at 76 and 180 and the dark side of
    // the inner one at 96, all before gamma conversion.
    unsigned long dark0 = PL_GraphicsManager::GammaConvert(ModifyRGB(edge, -52, -52, -52)) & 0xFFFFFF;
    unsigned long light0 = PL_GraphicsManager::GammaConvert(ModifyRGB(edge, 52, 52, 52)) & 0xFFFFFF;
    unsigned long dark1 = PL_GraphicsManager::GammaConvert(ModifyRGB(edge, -32, -32, -32)) & 0xFFFFFF;
    unsigned long body = PL_GraphicsManager::GammaConvert(fill) & 0xFFFFFF;

    // Bevel 2 without rounding: two complete rings round the body.
    G().DrawBeveledRect(U(100), V(100), U(50), V(40), fill, edge, 0, 2.0f, 0.0f);
    struct Case
    {
        int x, y;
        unsigned long rgb;
    } square[] = {{100, 100, dark0},  {148, 100, dark0}, {100, 120, dark0}, {149, 120, light0},
                  {120, 139, light0}, {101, 101, dark1}, {120, 101, dark1}, {120, 120, body}};
    for (const Case& c : square)
        EXPECT_EQ(Pixel(c.x, c.y), c.rgb) << c.x << "," << c.y;

    // Rounding 2 shortens the outer ring by 2 pixels at each end and the inner one by 1.
    Fill(0xFFFFFF);
    // The outer top row now runs from x 102 to 147. At (102, 101) the outer shade is still
    // expected, and the inner one shows from 103 to 146.
    G().DrawBeveledRect(U(100), V(100), U(50), V(40), fill, edge, 0, 2.0f, 2.0f);
    Case rounded[] = {{100, 100, 0xFFFFFF}, {101, 100, 0xFFFFFF}, {102, 100, dark0},    {147, 100, dark0},
                      {148, 100, 0xFFFFFF}, {149, 100, 0xFFFFFF}, {100, 101, 0xFFFFFF}, {100, 102, dark0},
                      {102, 101, dark0},    {103, 101, dark1},    {146, 101, dark1}};
    for (const Case& c : rounded)
        EXPECT_EQ(Pixel(c.x, c.y), c.rgb) << c.x << "," << c.y;
}
