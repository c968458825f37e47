/*
 * Checks how picture files and frame lists become image sets. The parser is tested alone on
 * strings; the other loads go through a fixture that writes small PNG files, masks and lists into
 * a temporary folder, loads them by base name and compares pixel words. The gamma tables must
 * exist before a load, since colours are converted on the way in. The fixture keeps each loaded
 * set for release at the end, and the tests switch behaviour through the globals giLoadingFontCtr,
 * mcMatteOverrideName and gptPackManager.
 */
#include "PL_GraphicsManager.h"
#include "PL_ImageSet.h"
#include "PL_PackManager.h"
#include "Utils.h"

#include "PngTestFiles.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The keyword needs a small x, while its other letters may have either case. Unknown words are
// skipped, and a slash hides the rest of its line. A missing or unreadable number counts as 0, and
// 7x reads as 7. The two extra numbers of xywh_ref are read past and do not reach the frame.
TEST(FrameList, Grammar)
{
    struct Frame
    {
        int x, y, w, h;
    };
    struct Case
    {
        const char* text;
        std::vector<Frame> frames;
    } cases[] = {
        {"/ tiles\r\nxywh 0 0 10 10 xywh_ref 10 0 5 5 2 2", {{0, 0, 10, 10}, {10, 0, 5, 5}}},
        {"XYWH 1 2 3 4", {}},
        {"xYwH 1 2 3 4", {{1, 2, 3, 4}}},
        {"xYWH_REF 1 2 3 4 5 6 xywh 7 8 9 10", {{1, 2, 3, 4}, {7, 8, 9, 10}}},
        {"xywh 1 2 3", {{1, 2, 3, 0}}},
        {"xywh -5 +6 7x 8", {{-5, 6, 7, 8}}},
        {"xywh a b 3 4", {{0, 0, 3, 4}}},
        {"xywh\t1\t2\n3\r4", {{1, 2, 3, 4}}},
        {"junk words xywh 1 1 1 1 / xywh 9 9 9 9\r\nxywh 2 2 2 2", {{1, 1, 1, 1}, {2, 2, 2, 2}}},
        {"", {}},
        {"/ only a comment", {}},
    };
    for (const Case& c : cases)
    {
        PL_ImageSet set{};
        PL_Image frames[PL_MAX_FRAMES_PER_IMAGESET];
        int count = PL_ParseFrameList(c.text, frames, PL_MAX_FRAMES_PER_IMAGESET, &set);
        ASSERT_EQ(count, (int)c.frames.size()) << c.text;
        for (int i = 0; i < count; i++)
        {
            EXPECT_EQ(frames[i].miX, c.frames[i].x) << c.text;
            EXPECT_EQ(frames[i].miY, c.frames[i].y) << c.text;
            EXPECT_EQ(frames[i].miWidth, c.frames[i].w) << c.text;
            EXPECT_EQ(frames[i].miHeight, c.frames[i].h) << c.text;
            EXPECT_EQ(frames[i].mpImageSet, &set);
        }
    }

    // One frame more than the limit: the parser stops at 500 and keeps the first ones, so the last
    // slot holds x 499.
    std::string many;
    for (int i = 0; i < 501; i++)
        many += "xywh " + std::to_string(i) + " 0 1 1\n";
    PL_Image frames[PL_MAX_FRAMES_PER_IMAGESET];
    EXPECT_EQ(PL_ParseFrameList(many.c_str(), frames, PL_MAX_FRAMES_PER_IMAGESET, nullptr), 500);
    EXPECT_EQ(frames[499].miX, 499);
}

class ImageSetTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        PL_GraphicsManager::InitGammaConversionTables();
        mFolder = mDir.Path() + "/";
    }
    void TearDown() override
    {
        for (PL_ImageSet* set : mSets)
            PL_GraphicsManager::FreeImageSet_FromResourceManager(set);
        // These globals outlive a test. Resetting them here also covers a test that a failed
        // ASSERT ended before its own reset.
        mcMatteOverrideName = "";
        giLoadingFontCtr = 0;
    }
    // ASSERT needs a function that returns void, and a failure leaves only this helper, not the
    // calling test.
    void Picture(const std::string& file, int w, int h, uint32_t argb, bool alpha)
    {
        std::vector<uint32_t> pixels((size_t)w * h, argb);
        ASSERT_TRUE(png_test::WriteFile(mDir.File(file), png_test::Encode(w, h, pixels, alpha)));
    }
    void Picture(const std::string& file, int w, int h, const std::vector<uint32_t>& pixels, bool alpha)
    {
        ASSERT_TRUE(png_test::WriteFile(mDir.File(file), png_test::Encode(w, h, pixels, alpha)));
    }
    // A null result is not recorded. A picture loaded twice is recorded twice and freed twice, so
    // this relies on each load returning a set of its own.
    PL_ImageSet* Load(const char* name)
    {
        PL_ImageSet* set = PL_GraphicsManager::LoadImageSetFromFolder(mFolder.c_str(), name);
        if (set)
            mSets.push_back(set);
        return set;
    }

    TempDir mDir;
    std::string mFolder;
    std::vector<PL_ImageSet*> mSets;
};

TEST_F(ImageSetTest, PngBeforeJpeg)
{
    // The decoder goes by content, so a PNG under the .jpg name stands in for a JPEG.
    Picture("Both.png", 2, 2, 0xFFFF0000, true);
    Picture("Both.jpg", 2, 2, 0xFF0000FF, false);
    Picture("Only.jpg", 2, 2, 0xFF0000FF, false);
    EXPECT_EQ(Load("Both")->mpulPixels[0], 0xFFFF0000u);
    EXPECT_EQ(Load("Only")->mpulPixels[0], 0xFF0000FFu);
    EXPECT_TRUE(PL_GraphicsManager::DoesImageSetExistInFolder(mFolder.c_str(), "Only"));
    EXPECT_FALSE(PL_GraphicsManager::DoesImageSetExistInFolder(mFolder.c_str(), "Nothing"));
    // Absent from the pack and the disk: no picture, and no waiting for one.
    EXPECT_EQ(Load("Nothing"), nullptr);
}

TEST_F(ImageSetTest, PixelConversionByDepth)
{
    Picture("Rgba.png", 3, 2, 0xC8804000, true);
    Picture("Rgb.png", 3, 2, 0xFF804020, false);
    PL_ImageSet* rgba = Load("Rgba");
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->miWidth, 3);
    EXPECT_EQ(rgba->miHeight, 2);
    EXPECT_EQ(rgba->miBitsPerPixel, 32);
    EXPECT_GE(rgba->miPitch, 12);
    EXPECT_EQ(rgba->mpulPixels[0], 0xC87B3E00u); // alpha kept, colours gamma converted
    ASSERT_EQ(rgba->miNumImages, 1);
    EXPECT_EQ(rgba->mpImages[0].miWidth, 3);
    EXPECT_EQ(rgba->mpImages[0].miHeight, 2);
    EXPECT_EQ(rgba->mpImages[0].mpImageSet, rgba);

    // The source 0x804020 becomes 0x7B3E1F through the gamma tables, and a picture without alpha
    // is given full opacity.
    EXPECT_EQ(Load("Rgb")->mpulPixels[5], 0xFF7B3E1Fu);
    // While a font is being built a 24-bit picture is a white glyph with green as opacity.
    giLoadingFontCtr = 1;
    PL_ImageSet* glyph = Load("Rgb");
    giLoadingFontCtr = 0;
    // The opacity is the raw green value 0x40, not the 0x3E that gamma conversion would make of
    // it.
    EXPECT_EQ(glyph->mpulPixels[0], 0x40FFFFFFu);
}

TEST_F(ImageSetTest, MaskAlphaFromGreen)
{
    // Alpha becomes 255 minus the mask's green: 0 gives 0xFF, 0xFF gives 0 and 0x40 gives 0xBF.
    // The last word shows that red and blue do not count. The picture's own alpha of 0x10 is
    // replaced.
    std::vector<uint32_t> mask = {0xFF000000, 0xFFFFFFFF, 0xFF004000, 0xFFFF40FF};
    Picture("Masked.png", 2, 2, 0x10FF0000, true);
    Picture("Masked_Matte.png", 2, 2, mask, false);
    PL_ImageSet* set = Load("Masked");
    ASSERT_NE(set, nullptr);
    const uint32_t expected[] = {0xFFFF0000, 0x00FF0000, 0xBFFF0000, 0xBFFF0000};
    // Rows are stepped by the pitch, which may be wider than two pixels.
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(set->mpulPixels[(i / 2) * (set->miPitch / 4) + i % 2], expected[i]) << i;

    // A JPEG-like 24-bit picture takes a mask too; a mask of another size is ignored.
    Picture("Flat.jpg", 2, 2, 0xFF000000, false);
    Picture("Flat_Matte.png", 2, 2, 0xFFFFFFFF, true);
    Picture("Odd.png", 2, 2, 0x80000000, true);
    Picture("Odd_Matte.png", 3, 2, 0xFF000000, false);
    EXPECT_EQ(Load("Flat")->mpulPixels[0], 0x00000000u);
    EXPECT_EQ(Load("Odd")->mpulPixels[0], 0x80000000u);

    // The override names one mask file for every load.
    Picture("Shared_Mask.png", 2, 2, 0xFF000000, false);
    mcMatteOverrideName = "Shared_Mask.png";
    // The mask's green is 0, so alpha turns to 0xFF; had the override been passed over, it would
    // stay at 0x80 as in the load above.
    EXPECT_EQ(Load("Odd")->mpulPixels[0], 0xFF000000u);
}

TEST_F(ImageSetTest, FramesFromTheList)
{
    Picture("Tiles.png", 20, 10, 0xFF000000, true);
    mDir.Write("Tiles_ims.txt", "/ two tiles\nxywh 0 0 10 10\nxywh_ref 10 0 10 10 5 5\nxywh 15 5 10 10\n");
    PL_ImageSet* set = Load("Tiles");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->miNumImages, 3);
    EXPECT_EQ(set->mpImages[1].miX, 10);
    EXPECT_EQ(set->mpImages[1].miWidth, 10);
    EXPECT_EQ(set->mpImages[1].mpImageSet, set);
    // A frame reaching past the picture is cut to it, so no blitter reads outside.
    EXPECT_EQ(set->mpImages[2].miWidth, 5);
    EXPECT_EQ(set->mpImages[2].miHeight, 5);

    Picture("Empty.png", 4, 4, 0xFF000000, true);
    // A list without frames gives no images at all, whereas a picture with no list gets one frame
    // covering it all.
    mDir.Write("Empty_ims.txt", "/ nothing here\n");
    EXPECT_EQ(Load("Empty")->miNumImages, 0);
}

TEST_F(ImageSetTest, PicturesFromThePackFirst)
{
    Picture("Packed.png", 1, 1, 0xFF00FF00, true);
    std::string png = mDir.Read("Packed.png");
    // Header (4 + 50 bytes), one entry, then the data.
    std::string pack(54, '\0');
    // Numbers in the pack are stored with the lowest byte first.
    auto put32 = [&](uint32_t v)
    {
        for (int i = 0; i < 4; i++)
            pack += (char)(v >> (8 * i));
    };
    put32(1);
    put32((uint32_t)GetHash((char*)"Packed.png"));
    // The data offset counts from the start of the pack: 54 bytes of header, 4 for the entry count
    // and 12 for the single entry make 70.
    put32(54 + 4 + 12);
    put32((uint32_t)png.size());
    pack += png;
    mDir.Write("Test.pak", pack);
    // The loose file differs, so the test can tell which one was read.
    Picture("Packed.png", 1, 1, 0xFFFF0000, true);

    PL_PackManager pm;
    pm.InitFromFile(mDir.File("Test.pak").c_str());
    ASSERT_TRUE(pm.mbInitialized);
    gptPackManager = &pm;
    PL_ImageSet* set = Load("Packed");
    // The global is cleared before the check that may leave the test, so it cannot point at a dead
    // local. The pixels are read after the pack is closed, so the set may not depend on it.
    gptPackManager = nullptr;
    pm.Cleanup();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->mpulPixels[0], 0xFF00FF00u);
}

TEST(ImageSetCreate, OwnsItsPixels)
{
    PL_ImageSet* set = PL_GraphicsManager::CreateImageSet(5, 3, 0x80808080);
    EXPECT_EQ(set->miPitch, 20);
    EXPECT_EQ(set->mpsSurface, nullptr);
    ASSERT_EQ(set->miNumImages, 1);
    EXPECT_EQ(set->mpImages[0].miWidth, 5);
    // Index 14 is the last of 5 x 3 pixels.
    EXPECT_EQ(set->mpulPixels[14], 0x80808080u); // not gamma converted
    PL_GraphicsManager::FreeImageSet_FromResourceManager(set);
}
