/*
 * Draws small generated pictures into an 800 x 600 frame buffer and compares single pixels, or the
 * whole screen, with values worked out by hand or by a plain loop. The fixture opens a new
 * graphics manager for each test and keeps the image sets until the test ends, so one frame can be
 * drawn many times. Expected colours carry no alpha, since Pixel and Screen drop the top byte.
 * White is the usual backdrop because it exposes a needless blend: white blended on white comes
 * out as 0xFEFEFE, while an untouched pixel stays 0xFFFFFF.
 */
#include "GraphicsTestSupport.h"

namespace
{
// The colour Gradient gives column x, row y, without its alpha byte, so it compares directly with
// Pixel. A probe thus tells which source pixel landed there.
uint32_t Grad(int x, int y)
{
    return (uint32_t)x << 16 | (uint32_t)y << 8;
}
} // namespace

TEST_F(GraphicsTest, DrawImageClipsAtEveryEdge)
{
    PL_Image* frame = &Gradient(10, 10)->mpImages[0];
    // Positions are truncated toward zero, so -5 pixels starts at -4.
    struct Case
    {
        // Where the frame is drawn, then the pixel looked at and what it must hold. Drawn at x =
        // -5 the frame starts at -4, so column 4 shows at x = 0, column 9 at x = 5, and x = 6 is
        // the first untouched pixel.
        int x, y;
        int probeX, probeY;
        uint32_t rgb;
    } cases[] = {
        {-5, 100, 0, 100, Grad(4, 0)},    {-5, 100, 5, 100, Grad(9, 0)},  {-5, 100, 6, 100, 0xFFFFFF},
        {100, -3, 100, 0, Grad(0, 2)},    {100, -3, 100, 7, Grad(0, 9)},  {100, -3, 100, 8, 0xFFFFFF},
        {795, 100, 799, 100, Grad(4, 0)}, {795, 100, 794, 100, 0xFFFFFF}, {100, 597, 100, 599, Grad(0, 2)},
        {100, 597, 100, 596, 0xFFFFFF},   {-20, 100, 0, 100, 0xFFFFFF},   {100, 600, 100, 599, 0xFFFFFF},
    };
    // The gradient is opaque, so the blending and the copying path must clip alike and give the
    // same colours.
    for (int copy = 0; copy < 2; copy++)
        for (const Case& c : cases)
        {
            Fill(0xFFFFFF);
            G().DrawImage(frame, U(c.x), V(c.y), 1.0f, copy);
            EXPECT_EQ(Pixel(c.probeX, c.probeY), c.rgb) << "copy " << copy << " drawn at " << c.x << ","
                                                        << c.y << " probe " << c.probeX << "," << c.probeY;
        }

    // Inside a clip rectangle the source origin moves with the clipped columns.
    Fill(0xFFFFFF);
    // The corners are inclusive: column and row 204 are still painted, 205 is not. With the frame
    // at (198, 197), the first visible pixel is source column 200 - 198 = 2, row 200 - 197 = 3.
    G().PushClipRect(200, 200, 204, 204);
    G().DrawImage(frame, U(198), V(197), 1.0f, 0);
    G().PopClipRect();
    EXPECT_EQ(Pixel(200, 200), Grad(2, 3));
    EXPECT_EQ(Pixel(204, 204), Grad(6, 7));
    EXPECT_EQ(Pixel(205, 204), 0xFFFFFFu);
    EXPECT_EQ(Pixel(199, 200), 0xFFFFFFu);
}

TEST_F(GraphicsTest, DrawImageOpacityAndCopyMode)
{
    // Opacity becomes a whole number of 255ths, rounded down, and the blend divides by 256. Red at
    // weight 126 over white gives (255 x 126 + 255 x 129) >> 8 = 0xFE in red and (255 x 129) >> 8
    // = 0x80 in the others. Opacity 0.003 rounds down to 0 and must leave the screen alone,
    // because even a blend of weight 0 would turn white into 0xFEFEFE.
    struct Case
    {
        uint32_t pixel;
        float opacity;
        int copy;
        uint32_t rgb;
    } cases[] = {
        {0xFFFF0000, 1.0f, 0, 0xFF0000},
        {0xFFFF0000, 0.5f, 0, 0xFE8080}, // op 127, weight (255 x 127) >> 8 = 126
        {0xFFFF0000, 0.003f, 0, 0xFFFFFF},
        {0x80FF0000, 1.0f, 0, 0xFE7E7E},
        {0x80FF0000, 0.5f, 0, 0xFEBFBF}, // weight (128 x 127) >> 8 = 63
        {0x00FF0000, 1.0f, 0, 0xFFFFFF},
        {0x00123456, 1.0f, 1, 0x123456}, // copies ignore alpha
        {0x00123456, 0.5f, 1, 0xFFFFFF}, // below full opacity a copy blends
        {0xFFFF0000, 0.5f, 1, 0xFE8080},
        {0xFFFF0000, -0.5f, 0, 0xFFFFFF}, // no opacity at all, not a wrapped weight
    };
    for (const Case& c : cases)
    {
        PL_Image* frame = &MakeSet(1, 1, [&](int, int) { return c.pixel; })->mpImages[0];
        Fill(0xFFFFFF);
        G().DrawImage(frame, U(10), V(10), c.opacity, c.copy);
        EXPECT_EQ(Pixel(10, 10), c.rgb)
            << std::hex << c.pixel << " opacity " << c.opacity << " copy " << c.copy;
    }
}

TEST_F(GraphicsTest, FullScreenCopyMatchesThePicture)
{
    // The pixels have alpha 0, so a blend would draw nothing and only a true copy can pass. Their
    // scrambled colours make a picture shifted by a column or a row show up, and the clear top
    // byte lets them be compared with Screen as they are.
    PL_ImageSet* set = MakeSet(
        800, 600, [](int x, int y) { return (uint32_t)((x * 7 + y * 13) * 2654435761u) & 0x00FFFFFF; });
    G().DrawImage(&set->mpImages[0], 0, 0, 1.0f, 1);
    std::vector<uint32_t> expected(set->mpulPixels, set->mpulPixels + 800 * 600);
    EXPECT_EQ(Screen(), expected);

    // A clip that leaves out the last column copies row by row, with the same rows.
    Fill(0xFFFFFF);
    // Clip edges are inclusive, so 798 shuts out column 799 alone, which must keep the white fill.
    G().PushClipRect(0, 0, 798, 599);
    G().DrawImage(&set->mpImages[0], 0, 0, 1.0f, 1);
    G().PopClipRect();
    for (int y = 0; y < 600; y++)
        expected[y * 800 + 799] = 0xFFFFFF;
    EXPECT_EQ(Screen(), expected);
}

TEST_F(GraphicsTest, DrawImageScaledSamplesAndAverages)
{
    PL_Image* grad = &Gradient(4, 4)->mpImages[0];
    // Scale 1 about the centre pixel (100, 100): an exact copy from (98, 98).
    G().DrawImageScaled(grad, U(100), V(100), 1.0f);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(Pixel(98 + x, 98 + y), Grad(x, y)) << x << "," << y;
    // Scale 2 doubles every pixel.
    Fill(0xFFFFFF);
    // The 4 x 4 frame becomes 8 x 8 and covers 96 to 103 in both directions. The probes run down
    // the diagonal, then just outside the left and right edges.
    G().DrawImageScaled(grad, U(100), V(100), 2.0f);
    for (int k = 0; k < 8; k++)
        EXPECT_EQ(Pixel(96 + k, 96 + k), Grad(k / 2, k / 2)) << k;
    EXPECT_EQ(Pixel(95, 96), 0xFFFFFFu);
    EXPECT_EQ(Pixel(104, 96), 0xFFFFFFu);
    // The top-left form puts the corner at the given point.
    Fill(0xFFFFFF);
    // The arguments after the scale are opacity, tint and the top-left switch. A tint of 0 means
    // no tint, so the picture keeps its own colours.
    G().DrawImageScaled(grad, U(100), V(100), 1.0f, 1.0f, 0, 1);
    EXPECT_EQ(Pixel(100, 100), Grad(0, 0));
    EXPECT_EQ(Pixel(103, 103), Grad(3, 3));
    EXPECT_EQ(Pixel(99, 100), 0xFFFFFFu);
    // Half opacity blends a weight of 126.
    Fill(0xFFFFFF);
    G().DrawImageScaled(grad, U(100), V(100), 1.0f, 0.5f);
    // Source pixel (0, 0) is black, so only the backdrop's share is left: (255 x (255 - 126)) >> 8
    // = 0x80.
    EXPECT_EQ(Pixel(98, 98), 0x808080u);

    // Half size averages sample A with sample B half a step on in both directions.
    PL_Image* mixed = &MakeSet(4, 4,
                               [](int x, int y)
                               {
                                   // Red is odd in every pixel, so the rounding of the average can
                                   // be seen. The largest red is 20 x 3 + 60 x 3 + 1 = 241, so no
                                   // channel spills into the next.
                                   return 0xFF000000u | (uint32_t)(20 * x + 60 * y + 1) << 16 |
                                          (uint32_t)(7 * x) << 8 | (uint32_t)(3 * y + 1);
                               })
                           ->mpImages[0];
    Fill(0xFFFFFF);
    G().DrawImageScaled(mixed, U(100), V(100), 0.5f);
    // Each sample is halved before the two are added, which drops both low bits: red is (0x01 >>
    // 1) + (0x51 >> 1) = 0x28, where halving the sum would give 0x29.
    EXPECT_EQ(Pixel(99, 99), 0x280302u);  // A (0,0) = 01 00 01, B (1,1) = 51 07 04
    EXPECT_EQ(Pixel(100, 99), 0x501102u); // A (2,0) = 29 0E 01, B (3,1) = 79 15 04
    EXPECT_EQ(Pixel(98, 99), 0xFFFFFFu);
    EXPECT_EQ(Pixel(101, 99), 0xFFFFFFu);

    // With a tint the same call samples single pixels and paints the tint.
    Fill(0xFFFFFF);
    G().DrawImageScaled(mixed, U(100), V(100), 0.5f, 1.0f, 0xFF00FF00);
    EXPECT_EQ(Pixel(99, 99), 0x00FF00u);
    EXPECT_EQ(Pixel(100, 100), 0x00FF00u);
    EXPECT_EQ(Pixel(101, 100), 0xFFFFFFu);
    // The tint's alpha scales the opacity.
    Fill(0xFFFFFF);
    // This tint is not 0, so it counts as a tint, but its alpha of 0 leaves nothing to paint.
    G().DrawImageScaled(mixed, U(100), V(100), 0.5f, 1.0f, 0x00FF0000);
    EXPECT_EQ(Pixel(99, 99), 0xFFFFFFu);
}

TEST_F(GraphicsTest, RotatedAndScaledTurnsClockwise)
{
    PL_Image* grad = &Gradient(6, 6)->mpImages[0];
    // This draw goes onto the buffer as Init left it, while the rotated one goes onto a white
    // fill. The whole-screen comparison therefore also needs the buffer to start out white.
    G().DrawImageScaled(grad, U(400), V(300), 1.5f, 0.8f);
    std::vector<uint32_t> scaled = Screen();
    Fill(0xFFFFFF);
    G().DrawImageRotatedAndScaled(grad, U(400), V(300), 0.0f, 1.5f, 0.8f);
    EXPECT_EQ(Screen(), scaled);

    // After a quarter turn the frame's top edge is on the right.
    PL_Image* topRed =
        &MakeSet(10, 10, [](int, int y) { return y == 0 ? 0xFFFF0000u : 0xFF00FF00u; })->mpImages[0];
    Fill(0xFFFFFF);
    // Row 300 now crosses the frame from its old bottom edge on the left to its old top edge on
    // the right. A turn the other way would put the red at the left end.
    G().DrawImageRotatedAndScaled(topRed, U(400), V(300), 90.0f, 1.0f);
    int leftmost = -1, rightmost = -1;
    for (int x = 380; x < 420; x++)
        if (Pixel(x, 300) != 0xFFFFFF)
        {
            if (leftmost < 0)
                leftmost = x;
            rightmost = x;
        }
    ASSERT_GE(leftmost, 0);
    EXPECT_EQ(Pixel(rightmost, 300), 0xFF0000u);
    // The red edge is one pixel thick, so two pixels in must be green even if sampling shifts the
    // edge by one.
    EXPECT_EQ(Pixel(rightmost - 2, 300), 0x00FF00u);
    EXPECT_EQ(Pixel(leftmost, 300), 0x00FF00u);
    EXPECT_NEAR(rightmost - leftmost, 10, 1);
    int topmost = -1;
    for (int y = 280; y < 320 && topmost < 0; y++)
        if (Pixel(400, y) != 0xFFFFFF)
            topmost = y;
    EXPECT_EQ(Pixel(400, topmost), 0x00FF00u);
}

TEST_F(GraphicsTest, DrawImageRotatedByQuarterTurns)
{
    PL_Image* frame = &Gradient(3, 2)->mpImages[0];
    // An odd number of turns makes the 3 x 2 frame 2 wide and 3 tall, still with its top-left
    // corner at (100, 100). For one turn, source (x, y) lands at (1 - y, x), so (2, 0) goes to (1,
    // 2). Turn counts wrap in both directions: 4 acts as 0 and -1 as 3.
    struct Case
    {
        int turns;
        int x, y;
        uint32_t rgb;
    } cases[] = {
        {0, 102, 101, Grad(2, 1)},  {1, 101, 102, Grad(2, 0)}, {1, 100, 100, Grad(0, 1)},
        {1, 102, 100, 0xFFFFFF},    {2, 100, 100, Grad(2, 1)}, {2, 102, 101, Grad(0, 0)},
        {3, 101, 102, Grad(0, 1)},  {3, 100, 100, Grad(2, 0)}, {4, 102, 101, Grad(2, 1)},
        {-1, 101, 102, Grad(0, 1)},
    };
    for (const Case& c : cases)
    {
        Fill(0xFFFFFF);
        G().DrawImageRotated(frame, U(100), V(100), c.turns);
        EXPECT_EQ(Pixel(c.x, c.y), c.rgb) << c.turns << " turns at " << c.x << "," << c.y;
    }
}

TEST_F(GraphicsTest, ColorizedPaintsTheShape)
{
    // One opaque, one half-clear and one clear pixel, all black, so any green on the screen comes
    // from the colour passed in and not from the picture.
    PL_Image* frame =
        &MakeSet(3, 1, [](int x, int) { return x == 0   ? 0xFF000000u
                                               : x == 1 ? 0x80000000u
                                                        : 0u; })
             ->mpImages[0];
    struct Case
    {
        // The colour's alpha scales the pixel's: 0x80 gives (255 x 128) >> 8 = 127 for the first
        // pixel and (128 x 128) >> 8 = 64 for the second. With alpha 0xFF the second pixel keeps
        // its full weight of 128, hence 0x7E and not 0x7F.
        unsigned long colour;
        uint32_t first, second;
    } cases[] = {
        {0xFF00FF00, 0x00FF00, 0x7EFE7E},
        {0x8000FF00, 0x7FFE7F, 0xBEFEBE}, // weights 127 and 64
        {0x0000FF00, 0xFFFFFF, 0xFFFFFF},
    };
    for (const Case& c : cases)
    {
        Fill(0xFFFFFF);
        G().DrawImageColorized(frame, U(10), V(10), c.colour);
        EXPECT_EQ(Pixel(10, 10), c.first) << std::hex << c.colour;
        EXPECT_EQ(Pixel(11, 10), c.second) << std::hex << c.colour;
        EXPECT_EQ(Pixel(12, 10), 0xFFFFFFu);
    }
    // The rainbow colour paints the shape in hues, never in the marker colour itself.
    Fill(0xFFFFFF);
    G().DrawImageColorized(frame, U(10), V(10), 0xFF123456);
    EXPECT_NE(Pixel(10, 10), 0xFFFFFFu);
    EXPECT_NE(Pixel(10, 10), 0x123456u);
    EXPECT_EQ(Pixel(12, 10), 0xFFFFFFu);
}

TEST_F(GraphicsTest, ColorWheelPaintsOnlyVisiblePixels)
{
    // A checkerboard of opaque and clear pixels, so painting a clear one shows up right beside a
    // visible one.
    PL_Image* frame =
        &MakeSet(8, 8, [](int x, int y) { return (x + y) % 2 ? 0xFF0000C0u : 0u; })->mpImages[0];
    for (int mode = 0; mode < 2; mode++)
    {
        Fill(0xFFFFFF);
        G().DrawImageColorWheelWithContrast(frame, U(100), V(100), 1.0f, 40, 0, 0, mode);
        for (int y = 0; y < 8; y++)
            for (int x = 0; x < 8; x++)
                if ((x + y) % 2 == 0)
                {
                    EXPECT_EQ(Pixel(100 + x, 100 + y), 0xFFFFFFu) << mode;
                }
        EXPECT_NE(Pixel(101, 100), 0xFFFFFFu) << mode;
        Fill(0xFFFFFF);
        // 0.001 x 255 is below one step of opacity, so even the visible pixels must stay
        // untouched.
        G().DrawImageColorWheelWithContrast(frame, U(100), V(100), 0.001f, 40, 0, 0, mode);
        EXPECT_EQ(Pixel(101, 100), 0xFFFFFFu) << mode;
    }
}

TEST_F(GraphicsTest, WideRowsBlendLikeSinglePixels)
{
    // A row wide enough for every path of the row blender, with alphas of all kinds.
    const int width = 37;
    // A fixed seed gives the same pixels on every run. The multiples of 5 are tested first, so
    // column 35 is clear, while 7, 14, 21 and 28 are opaque.
    uint32_t state = 12345;
    PL_ImageSet* set = MakeSet(width, 3,
                               [&](int x, int)
                               {
                                   state = state * 1103515245u + 12345u;
                                   uint32_t alpha = x % 5 == 0 ? 0 : x % 7 == 0 ? 255 : (state >> 16) & 0xFF;
                                   return alpha << 24 | (state & 0xFFFFFF);
                               });
    for (float opacity : {1.0f, 0.6f})
    {
        // The backdrop is painted again for each opacity so the second draw does not blend onto
        // the first. Its channels stay below 256 (36 x 7 = 252 in blue), so none carries into the
        // next and the same formula serves for d below.
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < width; x++)
                G().GetScreenBuffer()[(50 + y) * miScreenPitchLongs + 50 + x] =
                    (uint32_t)(x * 0x030507 + y * 0x110000);
        G().DrawImage(&set->mpImages[0], U(50), V(50), opacity, 0);
        int op = (int)(opacity * 255);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < width; x++)
            {
                uint32_t s = set->mpulPixels[y * width + x], d = (uint32_t)(x * 0x030507 + y * 0x110000);
                uint32_t a = s >> 24, expected = d & 0xFFFFFF;
                // At full opacity alpha is used as it is, since scaling by 255 and shifting would
                // turn 255 into 254. At 0.6, op is 153 and the largest weight is (255 x 153) >> 8
                // = 152.
                uint32_t w = opacity < 1 ? (a * op) >> 8 : a;
                // The test is on alpha, not on the weight. At 0.6 a pixel of alpha 1 has weight (1
                // x 153) >> 8 = 0 but is still blended, which lowers each non-zero backdrop
                // channel by one.
                if (a != 0)
                {
                    // Full weight takes the source as it is; the formula below would make each
                    // non-zero channel one too low, as (200 x 255) >> 8 = 199.
                    if (w == 255)
                        expected = s & 0xFFFFFF;
                    else
                    {
                        expected = 0;
                        for (int shift = 0; shift < 24; shift += 8)
                            expected |= ((((s >> shift) & 0xFF) * w + ((d >> shift) & 0xFF) * (255 - w)) >> 8)
                                        << shift;
                    }
                }
                ASSERT_EQ(Pixel(50 + x, 50 + y), expected)
                    << "opacity " << opacity << " at " << x << "," << y;
            }
    }
}
