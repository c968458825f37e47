/*
 * Checks the dimming, the colour-cycling border and the five picture transitions. Exact pixels are
 * compared where the result is fixed, such as at the start or end of an effect; in between, the
 * tests compare brightness or count copied pixels, so they accept some change in the shape of an
 * effect. The transitions are called with a picture and a progress value, and a fresh Fill before
 * each call is needed because they leave unrevealed pixels as they were.
 */
#include "GraphicsTestSupport.h"

TEST_F(GraphicsTest, RadialDimFromNothingToBlack)
{
    Fill(0x808080);
    G().DoRadialDim(0.0f);
    EXPECT_EQ(Screen(), std::vector<uint32_t>(800 * 600, 0x808080));
    G().DoRadialDim(1.0f);
    EXPECT_EQ(Screen(), std::vector<uint32_t>(800 * 600, 0));

    // Between the two the edges darken more than the centre; the clip is not applied.
    Fill(0xFFFFFF);
    G().PushClipRect(0, 0, 10, 10);
    G().DoRadialDim(0.6f);
    G().PopClipRect();
    // The screen is grey throughout, so the lowest byte stands for brightness. The centre and the
    // top edge both lie outside the pushed clip: were it applied, both would stay 255 and the last
    // comparison would fail.
    uint32_t centre = Pixel(400, 300) & 0xFF, corner = Pixel(0, 0) & 0xFF, edge = Pixel(400, 0) & 0xFF;
    EXPECT_LT(corner, edge);
    EXPECT_LT(edge, centre);
}

TEST_F(GraphicsTest, CycleRectBand)
{
    const unsigned long red = 0xFFFF0000, green = 0xFF00FF00, blue = 0xFF0000FF;
    Fill(0xFFFFFF);
    // A border of 1 paints nothing, since the band is one pixel narrower than the border value.
    G().DrawCycleRect(U(100), V(100), U(100), V(100), red, green, blue, 1, 0.0f);
    EXPECT_EQ(Screen(), std::vector<uint32_t>(800 * 600, 0xFFFFFF));

    // Border 5 paints a band 4 pixels wide.
    G().DrawCycleRect(U(100), V(100), U(100), V(100), red, green, blue, 5, 0.0f);
    EXPECT_NE(Pixel(100, 150), 0xFFFFFFu);
    EXPECT_NE(Pixel(103, 150), 0xFFFFFFu);
    EXPECT_EQ(Pixel(104, 150), 0xFFFFFFu);
    EXPECT_EQ(Pixel(99, 150), 0xFFFFFFu);
    EXPECT_NE(Pixel(199, 150), 0xFFFFFFu);
    EXPECT_EQ(Pixel(195, 150), 0xFFFFFFu);
    // The first colour lies straight up from the centre, the second opposite it.
    uint32_t up = Pixel(150, 100), down = Pixel(149, 199);
    EXPECT_GE(up >> 16, 0xF0u);
    EXPECT_LT((up >> 8) & 0xFF, 0x10u);
    EXPECT_LT(down >> 16, 0x10u);
    EXPECT_GE((down >> 8) & 0xFF, 0xF0u);
}

namespace
{
// Holds a member function pointer so one loop can run the five transitions; the name tells in a
// failure message which one broke.
struct Transition
{
    const char* name;
    void (PL_GraphicsManager::*draw)(PL_Image*, float);
};
const Transition kTransitions[] = {
    {"iris", &PL_GraphicsManager::DrawImageFullScreenFX1},
    {"blinds", &PL_GraphicsManager::DrawImageFullScreenFX2},
    {"clock", &PL_GraphicsManager::DrawImageFullScreenFX3},
    {"cross", &PL_GraphicsManager::DrawImageFullScreenFX4},
    {"dissolve", &PL_GraphicsManager::DrawImageFullScreenFX5},
};
} // namespace

TEST_F(GraphicsTest, TransitionsRevealThePicture)
{
    // The picture is black on a white screen, so counting zero pixels counts the copied ones.
    PL_Image* picture = &MakeSet(800, 600, [](int, int) { return 0x00000000u; })->mpImages[0];
    for (const Transition& t : kTransitions)
    {
        int copied[3];
        const float steps[3] = {0.0f, 0.5f, 1.0f};
        for (int i = 0; i < 3; i++)
        {
            Fill(0xFFFFFF);
            G().PushClipRect(0, 0, 10, 10); // transitions ignore the clip
            (G().*t.draw)(picture, steps[i]);
            G().PopClipRect();
            copied[i] = 0;
            for (uint32_t p : Screen())
                copied[i] += p == 0;
        }
        EXPECT_EQ(copied[0], 0) << t.name;
        // The bounds are 96000 and 432000 of 480000 pixels, wide enough for different patterns. A
        // clipped transition could copy at most 11 x 11 = 121 pixels and would fail here.
        EXPECT_GT(copied[1], 800 * 600 / 5) << t.name;
        EXPECT_LT(copied[1], 800 * 600 * 9 / 10) << t.name;
        // Full coverage is not required at 1.0, because the blinds leave 12 of the 800 columns
        // uncopied.
        EXPECT_GT(copied[2], copied[1]) << t.name;
    }
}

TEST_F(GraphicsTest, TransitionDetails)
{
    // The value changes with position, so a shifted copy is noticed, and it stays within 0 to 255,
    // so white never passes for the picture.
    PL_Image* picture =
        &MakeSet(800, 600, [](int x, int y) { return (uint32_t)(x ^ y) & 0xFF; })->mpImages[0];
    auto isPicture = [&](int x, int y) { return Pixel(x, y) == ((uint32_t)(x ^ y) & 0xFF); };

    // Blinds at the end copy 63 of every 64 columns.
    Fill(0xFFFFFF);
    G().DrawImageFullScreenFX2(picture, 1.0f);
    // Column 62 is the first one left white (63 & 63 = 63), then 126 and so on; column 63 is
    // copied because 64 & 63 is 0.
    for (int x = 0; x < 800; x++)
        EXPECT_EQ(isPicture(x, 10), ((x + 1) & 63) != 63) << x;

    // Iris and cross end with the whole picture.
    for (auto draw :
         {&PL_GraphicsManager::DrawImageFullScreenFX1, &PL_GraphicsManager::DrawImageFullScreenFX4})
    {
        // The progress of 1.5 also shows that a value past the end is accepted.
        Fill(0xFFFFFF);
        (G().*draw)(picture, 1.5f);
        for (int y = 0; y < 600; y += 7)
            for (int x = 0; x < 800; x += 7)
                ASSERT_TRUE(isPicture(x, y)) << x << "," << y;
    }

    // The clock at half way has revealed the right half only.
    Fill(0xFFFFFF);
    G().DrawImageFullScreenFX3(picture, 0.5f);
    EXPECT_TRUE(isPicture(600, 100));
    EXPECT_TRUE(isPicture(600, 500));
    EXPECT_FALSE(isPicture(200, 100));
    EXPECT_FALSE(isPicture(200, 500));

    // The dissolve repeats its pattern and comes in from the bottom.
    Fill(0xFFFFFF);
    G().DrawImageFullScreenFX5(picture, 0.5f);
    std::vector<uint32_t> first = Screen();
    Fill(0xFFFFFF);
    G().DrawImageFullScreenFX5(picture, 0.5f);
    // Equal screens from equal backgrounds mean that the pattern carries no random state from one
    // call to the next.
    EXPECT_EQ(Screen(), first);
    int top = 0, bottom = 0;
    for (int x = 0; x < 800; x++)
    {
        top += isPicture(x, 50);
        bottom += isPicture(x, 550);
    }
    EXPECT_LT(top, bottom);
}
