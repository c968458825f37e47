// A composed scene compared pixel for pixel with a committed picture.
// Regenerate the picture only on purpose:
//   ZELMIE_REGENERATE_GOLDEN=1 ./tests_Engine --gtest_filter=GraphicsGolden.*

#include "GraphicsTestSupport.h"
#include "PngTestFiles.h"

#include <SDL/SDL_image.h>

#include <cstdlib>
#include <string>

namespace
{
// The source directory is built in at compile time, so the picture is found from any working
// directory and regeneration writes into the source tree.
const char* kGoldenPath = ZELMIE_SOURCE_DIR "/tests/Engine/golden/Scene.png";
const int kWidth = 200, kHeight = 150;

class GraphicsGolden : public GraphicsTest
{
  protected:
    // Opens a smaller screen than the other tests use. The scene is given mostly in fractions and
    // scales with it, but border widths and radii in pixels do not, so a new size needs a new
    // picture.
    void SetUp() override { Open(kWidth, kHeight); }

    // The order of the calls is part of the expected result, because translucent shapes blend with
    // what lies below. The second rectangle, at alpha 0x80, overlaps the first between 0.3 and
    // 0.55 across. Moving or adding a call changes the picture.
    void DrawScene()
    {
        PL_GraphicsManager& g = G();
        g.WipePage(0xFF203040);
        g.FillRect(0.05f, 0.05f, 0.5f, 0.4f, 0xFFC08040);
        g.FillRect(0.3f, 0.2f, 0.5f, 0.5f, 0x8040A0E0);
        g.FillCurvedRect(0.6f, 0.05f, 0.35f, 0.3f, 0xC0F0F0F0, 6);
        g.FillCircle(0.25f, 0.7f, 0.1f, 0xFF30C060);
        g.DrawCircle(0.25f, 0.7f, 0.14f, 2, 0xA0FFFF00);
        g.FillTriangle(0.55f, 0.95f, 0.75f, 0.55f, 0.95f, 0.95f, 0xFFE04060);
        g.DrawLine(0.02f, 0.98f, 0.98f, 0.4f, 0xFFFFFFFF, 2, 0);
        g.DrawBeveledRect(0.62f, 0.42f, 0.3f, 0.12f, 0xFF606080, 0xFF8080A0, 0, 2.0f, 2.0f);

        // A soft-edged sprite, plain, faded, scaled and turned.
        PL_ImageSet* sprite = MakeSet(16, 16,
                                      [](int x, int y)
                                      {
                                          int dx = x - 8, dy = y - 8;
                                          // Alpha falls from 255 at the centre to 59 at seven
                                          // pixels (255 - 49 x 4). At eight it would be -1, which
                                          // without the limit at 0 would turn into full alpha
                                          // after the shift.
                                          int alpha = std::max(0, 255 - (dx * dx + dy * dy) * 4);
                                          // Red grows to the right and green downwards, so a
                                          // mirrored or wrongly turned sprite gives different
                                          // colours.
                                          return (uint32_t)alpha << 24 | (uint32_t)(x * 16) << 16 |
                                                 (uint32_t)(y * 16) << 8 | 0x80u;
                                      });
        PL_Image* frame = &sprite->mpImages[0];
        g.DrawImage(frame, 0.05f, 0.5f);
        g.DrawImage(frame, 0.12f, 0.5f, 0.5f);
        g.DrawImageScaled(frame, 0.5f, 0.5f, 1.7f, 1.0f);
        g.DrawImageRotatedAndScaled(frame, 0.8f, 0.75f, 30.0f, 1.3f, 0.9f);

        g.PushClipRect(0.0f, 0.0f, 0.5f, 0.5f);
        g.DrawCycleRect(0.02f, 0.02f, 0.9f, 0.9f, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 4, 45.0f);
        g.PopClipRect();

        // One step of the iris transition onto a screen-sized picture.
        PL_ImageSet* next =
            MakeSet(kWidth, kHeight,
                    [](int x, int y)
                    { return 0xFF000000u | (uint32_t)((x * 3) & 0xFF) << 16 | (uint32_t)((y * 5) & 0xFF); });
        // At 0.35 the iris is only partly open, so the shapes drawn earlier still count in the
        // area around it.
        g.DrawImageFullScreenFX1(&next->mpImages[0], 0.35f);
    }
};
} // namespace

TEST_F(GraphicsGolden, ComposedSceneMatchesThePicture)
{
    DrawScene();
    std::vector<uint32_t> shot = Screen();
    ASSERT_EQ(shot.size(), (size_t)kWidth * kHeight);

    // The variable only has to exist; its value is not read, so even 0 regenerates. The test then
    // ends as skipped, so writing a picture is not mistaken for passing the comparison.
    if (getenv("ZELMIE_REGENERATE_GOLDEN"))
    {
        ASSERT_TRUE(png_test::WriteFile(kGoldenPath, png_test::Encode(kWidth, kHeight, shot, false)));
        GTEST_SKIP() << "golden picture written to " << kGoldenPath;
    }

    SDL_Surface* golden = IMG_Load(kGoldenPath);
    ASSERT_NE(golden, nullptr) << kGoldenPath;
    ASSERT_EQ(golden->w, kWidth);
    ASSERT_EQ(golden->h, kHeight);
    // The loop below reads three bytes per pixel, so a picture saved with a palette or an alpha
    // channel would be misread.
    ASSERT_EQ(golden->format->BytesPerPixel, 3);
    int mismatches = 0;
    std::string first;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++)
        {
            // Rows are stepped by pitch because a surface may pad them beyond the 600 bytes that
            // 200 pixels need.
            const uint8_t* p = (const uint8_t*)golden->pixels + y * golden->pitch + x * 3;
            uint32_t expected = (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
            // The order of the two conditions matters: the counter goes up only on a difference,
            // and its old value is 0 only for the first, whose position is kept for the message.
            if (shot[y * kWidth + x] != expected && mismatches++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
        }
    SDL_FreeSurface(golden);
    EXPECT_EQ(mismatches, 0) << "first difference at " << first;
}
