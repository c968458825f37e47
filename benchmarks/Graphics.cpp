// Blitters and the page flip against a plain memcpy of one 800 x 600 x 4 frame.

#include "PL_GraphicsManager.h"
#include "Utils.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
struct Screen
{
    Screen(int fullScreen)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        InitGetAngleFastLookupTable();
        gptGraphicsManager = new PL_GraphicsManager;
        gptGraphicsManager->Init(800, 600, fullScreen);
    }
    ~Screen()
    {
        for (PL_ImageSet* set : sets)
            PL_GraphicsManager::FreeImageSet_FromResourceManager(set);
        gptGraphicsManager->Cleanup();
        delete gptGraphicsManager;
        gptGraphicsManager = nullptr;
    }
    // A picture whose alpha runs through every value, so the blend path is taken throughout.
    PL_Image* Picture(int w, int h, bool opaque)
    {
        PL_ImageSet* set = PL_GraphicsManager::CreateImageSet(w, h, 0);
        for (int i = 0; i < w * h; i++)
        {
            uint32_t alpha = opaque ? 255 : (uint32_t)(i * 7 % 254 + 1);
            set->mpulPixels[i] = alpha << 24 | (uint32_t)(i * 2654435761u) >> 8;
        }
        sets.push_back(set);
        return &set->mpImages[0];
    }
    std::vector<PL_ImageSet*> sets;
};

const size_t kFrameBytes = 800 * 600 * 4;

void BM_Memcpy(benchmark::State& state)
{
    std::vector<uint8_t> src(kFrameBytes, 1), dst(kFrameBytes, 0);
    for (auto _ : state)
    {
        memcpy(dst.data(), src.data(), kFrameBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_Memcpy);

void BM_FullScreenCopy(benchmark::State& state)
{
    Screen screen(0);
    PL_Image* picture = screen.Picture(800, 600, true);
    for (auto _ : state)
    {
        gptGraphicsManager->DrawImage(picture, 0, 0, 1.0f, 1);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_FullScreenCopy);

void BM_FullScreenBlend(benchmark::State& state)
{
    Screen screen(0);
    PL_Image* picture = screen.Picture(800, 600, false);
    for (auto _ : state)
    {
        gptGraphicsManager->DrawImage(picture, 0, 0, 1.0f, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_FullScreenBlend);

void BM_FullScreenBlendWithOpacity(benchmark::State& state)
{
    Screen screen(0);
    PL_Image* picture = screen.Picture(800, 600, false);
    for (auto _ : state)
    {
        gptGraphicsManager->DrawImage(picture, 0, 0, 0.7f, 0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_FullScreenBlendWithOpacity);

void BM_ScaledRotatedSprite(benchmark::State& state)
{
    Screen screen(0);
    PL_Image* sprite = screen.Picture(64, 64, false);
    float angle = 0;
    for (auto _ : state)
    {
        angle += 7.0f;
        gptGraphicsManager->DrawImageRotatedAndScaled(sprite, 0.5f, 0.5f, angle, 1.3f, 0.9f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ScaledRotatedSprite);

void BM_Tile44(benchmark::State& state)
{
    Screen screen(0);
    PL_Image* tile = screen.Picture(44, 44, false);
    for (auto _ : state)
    {
        gptGraphicsManager->DrawImage(tile, 0.3f, 0.4f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Tile44);

// The dim behind every open dialog, once per frame.
void BM_RadialDim(benchmark::State& state)
{
    Screen screen(0);
    for (auto _ : state)
    {
        gptGraphicsManager->WipePage(0xFFC0C0C0);
        gptGraphicsManager->DoRadialDim(0.6f);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RadialDim);

// The window's flip: the frame copied to the surface and handed to the dummy driver,
// without the pacing sleep.
void BM_PresentWindowed(benchmark::State& state)
{
    Screen screen(0);
    for (auto _ : state)
        gptGraphicsManager->PresentPage(0, nullptr);
    state.SetBytesProcessed(state.iterations() * kFrameBytes);
}
BENCHMARK(BM_PresentWindowed);

// The full flip with counting; the last flip is set far back so pacing never sleeps.
void BM_FlipPageFullScreen(benchmark::State& state)
{
    Screen screen(1);
    for (auto _ : state)
    {
        miLastDrawTickCount = SDL_GetTicks() - 100000;
        gptGraphicsManager->FlipPage(0, nullptr);
    }
}
BENCHMARK(BM_FlipPageFullScreen);
} // namespace
