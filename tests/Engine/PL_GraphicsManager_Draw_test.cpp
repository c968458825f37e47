/*
 * Draws primitives on an 800 x 600 screen and checks chosen pixels, many of them in pairs on
 * either side of an edge, so that a shape one pixel too large or too small fails. A test sets the
 * background with Fill, draws through G() with coordinates given as fractions of the screen, and
 * reads the result back with Pixel or Screen as 0xRRGGBB. Drawings add to what is already there,
 * so a case that depends on its background needs its own Fill first. Clip rectangles also persist
 * between calls, and each push is matched by a pop.
 */
#include "GraphicsTestSupport.h"

#include "PL_OS.h"

namespace
{
struct Probe
{
    int x, y;
    uint32_t rgb;
};
} // namespace

// The last statement has no semicolon, so the one at the call ends the loop. The argument has to
// be a named array or vector, because the commas of a braced list would split it into several
// macro arguments.
#define EXPECT_PROBES(probes)                                                                                \
    for (const Probe& p : probes)                                                                            \
    EXPECT_EQ(Pixel(p.x, p.y), p.rgb) << "at " << p.x << "," << p.y

TEST_F(GraphicsTest, FillRectEdgesAlphaAndGamma)
{
    // Rectangles are position and size, not two corners: 0.5 and 0.25 give x from 400 to 599 (400
    // + 200 - 1) and y from 300 to 449.
    struct Case
    {
        float x, y, w, h;
        unsigned long colour;
        std::vector<Probe> probes;
    } cases[] = {
        {0, 0, 1, 1, 0xFF000000, {{0, 0, 0}, {799, 599, 0}, {400, 300, 0}}},
        // (255 x 127) >> 8 for a black source at alpha 0x80
        {0, 0, 1, 1, 0x80000000, {{0, 0, 0x7E7E7E}, {799, 599, 0x7E7E7E}}},
        // red 128 is stored gamma converted
        {0, 0, 1, 1, 0xFF800000, {{10, 10, 0x7B0000}}},
        {0, 0, 1, 1, 0x00000000, {{10, 10, 0xFFFFFF}}},
        {0.5f,
         0.5f,
         0.25f,
         0.25f,
         0xFF000000,
         {{400, 300, 0},
          {599, 449, 0},
          {399, 300, 0xFFFFFF},
          {600, 449, 0xFFFFFF},
          {400, 299, 0xFFFFFF},
          {400, 450, 0xFFFFFF}}},
        // partly off the screen on every side
        {-0.1f, -0.1f, 1.2f, 1.2f, 0xFF000000, {{0, 0, 0}, {799, 599, 0}}},
    };
    for (const Case& c : cases)
    {
        // Refilled per case because blending reads the old pixel: alpha 0x80 over the black left
        // by the first case would give 0, not 0x7E.
        Fill(0xFFFFFF);
        G().FillRect(c.x, c.y, c.w, c.h, c.colour);
        EXPECT_PROBES(c.probes);
    }
}

TEST_F(GraphicsTest, ClipStackBoundsEveryPrimitive)
{
    // The shapes are chosen to cover the whole clip area, so a white probe inside it means lost
    // pixels and a black one outside means a leak. The triangle's long side runs along x + y = 2
    // and so just touches the bottom right corner of the screen; the circle's radius is 720
    // pixels, more than the 500 from centre to corner.
    struct Case
    {
        const char* name;
        void (*draw)(PL_GraphicsManager&);
    } cases[] = {
        {"FillRect", [](PL_GraphicsManager& g) { g.FillRect(0, 0, 1, 1, 0xFF000000); }},
        {"FillTriangle", [](PL_GraphicsManager& g) { g.FillTriangle(-1, -1, 3, -1, -1, 3, 0xFF000000); }},
        {"FillCurvedRect", [](PL_GraphicsManager& g) { g.FillCurvedRect(0, 0, 1, 1, 0xFF000000, 4); }},
        {"FillCircle", [](PL_GraphicsManager& g) { g.FillCircle(0.5f, 0.5f, 0.9f, 0xFF000000); }},
        {"FillOutlineRect", [](PL_GraphicsManager& g)
         { g.FillOutlineRect(0, 0, 1, 1, 0, 0xFF000000, 0xFF000000, 2, 0xFF000000, 2, 0, 0, 0, 0); }},
        {"DrawLine",
         [](PL_GraphicsManager& g)
         {
             // The lines start 15 pixels apart (600 / 40) and are 20 thick, so neighbours overlap
             // and leave no white gap. They drop 60 pixels across the screen, which makes them
             // tilted rather than axis-parallel.
             for (int i = 0; i < 40; i++)
                 g.DrawLine(0, i / 40.0f, 1, i / 40.0f + 0.1f, 0xFF000000, 20, 0);
         }},
    };
    for (const Case& c : cases)
    {
        Fill(0xFFFFFF);
        G().PushClipRect(100, 100, 199, 199);
        c.draw(G());
        G().PopClipRect();
        // Both corners of an integer clip rectangle are inclusive: 100 and 199 are painted, 99 and
        // 200 are not.
        Probe probes[] = {{99, 150, 0xFFFFFF}, {100, 150, 0}, {199, 150, 0}, {200, 150, 0xFFFFFF},
                          {150, 99, 0xFFFFFF}, {150, 100, 0}, {150, 199, 0}, {150, 200, 0xFFFFFF}};
        for (const Probe& p : probes)
            EXPECT_EQ(Pixel(p.x, p.y), p.rgb) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(GraphicsTest, ClipStackNarrowsAndRestores)
{
    // A clip larger than the screen is cut down to the last valid pixel, 799 and 599.
    G().PushClipRect(0, 0, 10000, 10000);
    EXPECT_EQ(miClipBRX, 799);
    EXPECT_EQ(miClipBRY, 599);
    // The float form takes two corners as fractions, not a size: 0.5 x 800 puts the right edge at
    // 400, where a width would have put it near 600.
    G().PushClipRect(0.25f, 0.25f, 0.5f, 0.5f);
    EXPECT_EQ(miClipULX, 200);
    EXPECT_EQ(miClipULY, 150);
    EXPECT_EQ(miClipBRX, 400);
    EXPECT_EQ(miClipBRY, 300);
    // Outside the current rectangle: empty, nothing draws.
    G().PushClipRect(500, 500, 600, 600);
    EXPECT_GT(miClipULX, miClipBRX);
    G().FillRect(0, 0, 1, 1, 0xFF000000);
    // There is no Fill in this test, so it relies on the fixture starting with a white screen.
    EXPECT_EQ(Screen(), std::vector<uint32_t>(800 * 600, 0xFFFFFF));
    G().PopClipRect();
    G().PopClipRect();
    G().PopClipRect();
    EXPECT_EQ(miClipULX, 0);
    EXPECT_EQ(miClipULY, 0);
    EXPECT_EQ(miClipBRX, 799);
    EXPECT_EQ(miClipBRY, 599);
}

TEST_F(GraphicsTest, TrianglesAndQuads)
{
    Fill(0xFFFFFF);
    G().FillTriangle(U(100), V(100), U(200), V(100), U(100), V(200), 0xFF800000);
    // The probes at 190,101 and 101,190 lie just inside the slanted side, where x + y is 300, and
    // 190,190 lies well beyond it.
    Probe probes[] = {{100, 100, 0x7B0000}, {110, 110, 0x7B0000}, {190, 101, 0x7B0000}, {101, 190, 0x7B0000},
                      {190, 190, 0xFFFFFF}, {99, 150, 0xFFFFFF},  {150, 99, 0xFFFFFF}};
    EXPECT_PROBES(probes);

    // Three vertices in one row draw nothing.
    Fill(0xFFFFFF);
    G().FillTriangle(U(100), V(100), U(200), V(100), U(300), V(100), 0xFF000000);
    G().FillTriangle(U(100), V(100), U(200), V(150), U(300), V(200), 0x00000000);
    EXPECT_EQ(Screen(), std::vector<uint32_t>(800 * 600, 0xFFFFFF));

    // Corners far off the screen still give the on-screen part of the triangle.
    G().FillTriangle(-100.0f, 0.5f, 100.0f, 0.5f, 0.5f, 0.9f, 0xFF000000);
    // The base runs from x = -80000 to 80000, so this also exercises edge arithmetic with values
    // far beyond the screen size.
    EXPECT_EQ(0x000000u, Pixel(400, 320));
    Fill(0xFFFFFF);

    // The split runs from 300,300 to 400,400. A pixel there is blended twice, (126 x 127) >> 8 =
    // 62 or 0x3E, so the probes keep away from x = y.
    G().FillQuad(U(300), V(300), U(400), V(300), U(400), V(400), U(300), V(400), 0x80000000);
    // Off the shared diagonal, which both triangles blend.
    Probe quad[] = {{390, 310, 0x7E7E7E}, {310, 390, 0x7E7E7E}, {350, 320, 0x7E7E7E},
                    {320, 350, 0x7E7E7E}, {299, 350, 0xFFFFFF}, {401, 350, 0xFFFFFF}};
    EXPECT_PROBES(quad);
}

TEST_F(GraphicsTest, CurvedRectBlendsEvenWhenOpaque)
{
    Fill(0x000000);
    // Unlike FillRect, this shape includes its far edge: a start of 100 and a size of 100 paint up
    // to 200, and 201 stays black. The radius of 10 leaves the corner pixel unpainted.
    G().FillCurvedRect(U(100), V(100), U(100), V(100), 0xFF800000, 10);
    // No gamma, but blended at weight 255: (128 x 255) >> 8.
    Probe probes[] = {{150, 150, 0x7F0000}, {100, 150, 0x7F0000}, {200, 150, 0x7F0000},
                      {150, 200, 0x7F0000}, {100, 100, 0x000000}, {201, 150, 0x000000}};
    EXPECT_PROBES(probes);
}

TEST_F(GraphicsTest, OutlineRectBandsCornersAndGap)
{
    const unsigned long fill = 0xFF0000FF, inner = 0xFF00FF00, outer = 0xFFFF0000;
    Fill(0x000000);
    // From the top edge inward come three outer rows (100 to 102), two inner rows (103 and 104),
    // then the fill from 105. The last four arguments are two corners of a box, and where it
    // crosses the top border the fill shows instead.
    G().FillOutlineRect(U(100), V(100), U(100), V(100), 4, fill, inner, 2, outer, 3, U(140), V(90), U(160),
                        V(110));
    Probe probes[] = {
        {120, 100, 0xFF0000}, {120, 102, 0xFF0000}, {120, 103, 0x00FF00},
        {120, 104, 0x00FF00}, {120, 105, 0x0000FF}, {150, 150, 0x0000FF},
        {100, 150, 0xFF0000}, {199, 150, 0xFF0000}, {150, 100, 0x0000FF}, // inside the gap: no border
        {100, 100, 0x000000},                                             // cut corner
    };
    EXPECT_PROBES(probes);
}

TEST_F(GraphicsTest, CirclesAndRings)
{
    Fill(0xFFFFFF);
    // Radius 20 pixels, as a fraction of the screen width.
    G().FillCircle(0.5f, 0.5f, U(20), 0xFF000000);
    // The radius reaches 19 pixels from the centre, not 20, both across and up, so the disc is
    // round in pixels although the screen is wider than high.
    Probe disc[] = {{400, 300, 0}, {419, 300, 0}, {420, 300, 0xFFFFFF}, {400, 281, 0}, {400, 280, 0xFFFFFF}};
    EXPECT_PROBES(disc);

    Fill(0xFFFFFF);
    G().DrawCircle(0.5f, 0.5f, U(20), 3, 0xFF000000);
    Probe ring[] = {
        {400, 300, 0xFFFFFF}, {416, 300, 0xFFFFFF}, {417, 300, 0}, {419, 300, 0}, {420, 300, 0xFFFFFF}};
    EXPECT_PROBES(ring);
}

TEST_F(GraphicsTest, LinesStraightAndTilted)
{
    Fill(0xFFFFFF);
    // Axis-parallel: a gamma-converted rectangle t pixels thick centred on the line.
    G().DrawLine(U(100), V(300), U(200), V(300), 0xFF800000, 3, 0);
    // Thickness 3 around y = 300 gives rows 298 to 300. The end point is left out, so columns run
    // from 100 to 199, whereas the tilted line below includes column 200.
    Probe flat[] = {{150, 297, 0xFFFFFF}, {150, 298, 0x7B0000}, {150, 300, 0x7B0000}, {150, 301, 0xFFFFFF},
                    {99, 299, 0xFFFFFF},  {100, 299, 0x7B0000}, {199, 299, 0x7B0000}, {200, 299, 0xFFFFFF}};
    EXPECT_PROBES(flat);

    // Tilted: the raw colour word, no gamma and no blending, whatever its alpha.
    Fill(0xFFFFFF);
    G().DrawLine(U(100), V(100), U(200), V(150), 0x40800000, 1, 0);
    Probe tilted[] = {{100, 100, 0x800000}, {200, 150, 0x800000}, {150, 125, 0x800000}, {150, 130, 0xFFFFFF}};
    EXPECT_PROBES(tilted);
    int painted = 0;
    for (uint32_t p : Screen())
        painted += p == 0x800000;
    EXPECT_EQ(painted, 101); // one pixel per column

    Fill(0xFFFFFF);
    G().DrawLine(U(100), V(100), U(104), V(200), 0xFF000000, 3, 1);
    // On a steep line the thickness spreads sideways: three columns, 99 to 101, around the start.
    Probe steep[] = {{99, 100, 0}, {100, 100, 0}, {101, 100, 0}, {102, 100, 0xFFFFFF}, {98, 100, 0xFFFFFF}};
    EXPECT_PROBES(steep);
}

TEST_F(GraphicsTest, ArrowHeadPointsAtTheEnd)
{
    Fill(0xFFFFFF);
    // The end is one pixel lower than the start, so the line is slightly tilted and the head has
    // to be turned to its direction.
    G().DrawLineWithArrowHead(U(100), V(300), U(300), V(301), 0xFF000000, 2);
    EXPECT_EQ(Pixel(200, 300), 0u);
    EXPECT_EQ(Pixel(300, 300), 0u); // the head covers the end point
    EXPECT_EQ(Pixel(295, 297), 0u);
    EXPECT_EQ(Pixel(295, 305), 0u);
    EXPECT_EQ(Pixel(320, 300), 0xFFFFFFu);
    // A line of no length must not divide by zero.
    G().DrawLineWithArrowHead(0.5f, 0.5f, 0.5f, 0.5f, 0xFF000000, 2);
}

TEST_F(GraphicsTest, ReversibleTileEffectSparesItsCore)
{
    Fill(0x000000);
    G().DrawReversibleTileEffect(U(300), V(200), U(100), V(100), 0xFFFFFFFF);
    // The centre is 349,249, so the untouched core is the 31 x 31 square from 334,234 to 364,264.
    int cx = (300 + 399) >> 1, cy = (200 + 299) >> 1;
    int changed = 0;
    for (int y = 200; y < 300; y++)
        for (int x = 300; x < 400; x++)
        {
            bool core = abs(x - cx) <= 15 && abs(y - cy) <= 15;
            if (core)
            {
                ASSERT_EQ(Pixel(x, y), 0u) << x << "," << y;
            }
            changed += Pixel(x, y) != 0;
        }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(Pixel(299, 250), 0u);
    EXPECT_EQ(Pixel(400, 250), 0u);
}
