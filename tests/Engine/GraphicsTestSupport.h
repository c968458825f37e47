#pragma once

// A windowed video mode on the dummy driver, with helpers to paint and read back the
// frame buffer.

#include "PL_GraphicsManager.h"
#include "Utils.h"

#include <gtest/gtest.h>

#include <vector>

class GraphicsTest : public ::testing::Test
{
  protected:
    void SetUp() override { Open(800, 600); }
    void TearDown() override
    {
        for (PL_ImageSet* set : mSets)
            PL_GraphicsManager::FreeImageSet_FromResourceManager(set);
        gptGraphicsManager->Cleanup();
        delete gptGraphicsManager;
        gptGraphicsManager = nullptr;
    }
    void Open(int width, int height)
    {
        InitGetAngleFastLookupTable();
        gptGraphicsManager = new PL_GraphicsManager;
        gptGraphicsManager->Init(width, height, 0);
        ASSERT_NE(gptGraphicsManager->GetScreenBuffer(), nullptr);
    }

    PL_GraphicsManager& G() { return *gptGraphicsManager; }
    uint32_t Pixel(int x, int y) { return G().GetScreenBuffer()[y * miScreenPitchLongs + x] & 0xFFFFFF; }
    void Fill(uint32_t rgb)
    {
        for (int y = 0; y < miScreenHeight; y++)
            for (int x = 0; x < miScreenWidth; x++)
                G().GetScreenBuffer()[y * miScreenPitchLongs + x] = rgb;
    }
    std::vector<uint32_t> Screen()
    {
        std::vector<uint32_t> copy;
        for (int y = 0; y < miScreenHeight; y++)
            for (int x = 0; x < miScreenWidth; x++)
                copy.push_back(Pixel(x, y));
        return copy;
    }
    // Screen units of a pixel position.
    static float U(int px) { return px / 800.0f; }
    static float V(int py) { return py / 600.0f; }

    // A set kept until the test ends; pixel(x, y) gives each pixel.
    template <typename F> PL_ImageSet* MakeSet(int width, int height, F pixel)
    {
        PL_ImageSet* set = PL_GraphicsManager::CreateImageSet(width, height, 0);
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                set->mpulPixels[y * width + x] = pixel(x, y);
        mSets.push_back(set);
        return set;
    }
    // Each pixel names its own place: red = column, green = row, opaque.
    PL_ImageSet* Gradient(int width, int height)
    {
        return MakeSet(width, height,
                       [](int x, int y) { return 0xFF000000u | (uint32_t)x << 16 | (uint32_t)y << 8; });
    }

    std::vector<PL_ImageSet*> mSets;
};
