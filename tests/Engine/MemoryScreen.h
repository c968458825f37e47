#pragma once

// A frame buffer in memory standing in for the screen, and glyph sets built in memory,
// for tests that check what text and sprites put on the screen.

#include "PL_GraphicsManager.h"
#include "PL_ImageSet.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

class MemoryScreen
{
  public:
    MemoryScreen(int width, int height, uint32_t background = 0)
        : mWidth(width), mHeight(height), mPixels((size_t)width * height, background), mManager()
    {
        PL_GraphicsManager::InitGammaConversionTables();
        mpCurDestOffscreenSurface = mPixels.data();
        miScreenWidth = width;
        miScreenHeight = height;
        miScreenPitchLongs = width;
        miScreenPitchBytes = width * 4;
        mfPixelSizeH = 1.0f / width;
        mfPixelSizeV = 1.0f / height;
        miClipULX = 0;
        miClipULY = 0;
        miClipBRX = width - 1;
        miClipBRY = height - 1;
        gptGraphicsManager = &mManager;
    }
    ~MemoryScreen()
    {
        gptGraphicsManager = nullptr;
        mpCurDestOffscreenSurface = nullptr;
        miScreenWidth = miScreenHeight = miScreenPitchLongs = miScreenPitchBytes = 0;
        mfPixelSizeH = mfPixelSizeV = 0;
        miClipBRX = miClipBRY = -1;
    }
    MemoryScreen(const MemoryScreen&) = delete;
    MemoryScreen& operator=(const MemoryScreen&) = delete;

    uint32_t At(int x, int y) const { return mPixels[(size_t)y * mWidth + x] & 0xFFFFFF; }
    void Fill(uint32_t colour) { std::fill(mPixels.begin(), mPixels.end(), colour); }

    // The box around every pixel that differs from the background; empty when none does.
    struct Box
    {
        int left, top, right, bottom;
        bool Empty() const { return right < left; }
        int Width() const { return right - left + 1; }
        int Height() const { return bottom - top + 1; }
    };
    Box Changed(uint32_t background) const
    {
        Box box{mWidth, mHeight, -1, -1};
        for (int y = 0; y < mHeight; y++)
            for (int x = 0; x < mWidth; x++)
                if (At(x, y) != (background & 0xFFFFFF))
                {
                    box.left = std::min(box.left, x);
                    box.top = std::min(box.top, y);
                    box.right = std::max(box.right, x);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }

    PL_GraphicsManager& Manager() { return mManager; }

  private:
    int mWidth, mHeight;
    std::vector<uint32_t> mPixels;
    PL_GraphicsManager mManager;
};

// A set of 256 frames side by side, frame c as wide as width(c) and `height` tall; every
// pixel is opaque white except the rightmost `gap` columns of each frame.
inline PL_ImageSet* MakeGlyphSet(int height, const std::function<int(int)>& width, int gap)
{
    int total = 0;
    for (int c = 0; c < 256; c++)
        total += width(c);
    PL_ImageSet* set = PL_GraphicsManager::CreateImageSet(total, height, 0);
    delete[] set->mpImages;
    set->miNumImages = 256;
    set->mpImages = new PL_Image[256];
    int x = 0;
    for (int c = 0; c < 256; c++)
    {
        int w = width(c);
        set->mpImages[c] = {w, height, set, x, 0};
        for (int row = 0; row < height; row++)
            for (int col = 0; col < w - gap; col++)
                set->mpulPixels[(size_t)row * total + x + col] = 0xFFFFFFFF;
        x += w;
    }
    return set;
}

// One frame of w x h, every pixel the given word.
inline PL_ImageSet* MakeSolidSet(int w, int h, uint32_t word)
{
    return PL_GraphicsManager::CreateImageSet(w, h, word);
}
