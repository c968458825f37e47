// Laying out and drawing a paragraph of 200 characters in a 20-pixel font on an 800 x 600
// frame buffer in memory.

#include "PL_Font.h"
#include "PL_GraphicsManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
const char* PARAGRAPH = "Zelmie dipped her quill and the letters tumbled down the page: a word here, "
                        "a longer one there, each tile 12.50 points or more when chained well. "
                        "\"Quick,\" said the owl, (who kept score) \"spell it now\"";

// 256 glyphs of 6 to 12 pixels, 20 tall, with soft edges; the stroke set grown by 2.
PL_ImageSet* MakeSet(int height, int grow)
{
    int total = 0;
    for (int c = 0; c < 256; c++)
        total += 6 + c % 7 + 2 * grow;
    PL_ImageSet* set = PL_GraphicsManager::CreateImageSet(total, height + 2 * grow, 0);
    delete[] set->mpImages;
    set->miNumImages = 256;
    set->mpImages = new PL_Image[256];
    int x = 0;
    for (int c = 0; c < 256; c++)
    {
        int w = 6 + c % 7 + 2 * grow;
        set->mpImages[c] = {w, height + 2 * grow, set, x, 0};
        for (int row = 0; row < height + 2 * grow; row++)
            for (int col = 0; col < w - 1; col++)
                set->mpulPixels[(size_t)row * total + x + col] =
                    (uint32_t)((row * 37 + col * 11 + c) & 0xFF) << 24 | 0xFFFFFF;
        x += w;
    }
    return set;
}

struct Scene
{
    Scene() : pixels(800 * 600, 0x336699)
    {
        PL_GraphicsManager::InitGammaConversionTables();
        mpCurDestOffscreenSurface = pixels.data();
        miScreenWidth = 800;
        miScreenHeight = 600;
        miScreenPitchLongs = 800;
        miScreenPitchBytes = 3200;
        mfPixelSizeH = 1.0f / 800;
        mfPixelSizeV = 1.0f / 600;
        miClipULX = miClipULY = 0;
        miClipBRX = 799;
        miClipBRY = 599;
        gptGraphicsManager = &manager;
        desc = PL_FontDesc();
        desc.mfLineSpacing = -1.0f / 600;
        font = PL_Font();
        font.mpFontDesc = &desc;
        font.mpImageSet = MakeSet(20, 0);
        font.mpStrokeImageSet = MakeSet(20, 2);
        font.miStrokeSize = 2;
    }
    ~Scene()
    {
        PL_GraphicsManager::FreeImageSet_FromResourceManager(font.mpImageSet);
        PL_GraphicsManager::FreeImageSet_FromResourceManager(font.mpStrokeImageSet);
        gptGraphicsManager = nullptr;
        mpCurDestOffscreenSurface = nullptr;
    }
    std::vector<uint32_t> pixels;
    PL_GraphicsManager manager;
    PL_FontDesc desc;
    PL_Font font;
};

void BM_LayoutParagraph(benchmark::State& state)
{
    Scene scene;
    String text(PARAGRAPH);
    int lines = 0;
    for (auto _ : state)
    {
        PL_Rect block;
        lines = scene.font.GetLineCount(text, 0, 0.4f, &block, 1.0f);
        benchmark::DoNotOptimize(block);
    }
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * (int64_t)strlen(PARAGRAPH));
}
BENCHMARK(BM_LayoutParagraph);

void DrawParagraph(benchmark::State& state, unsigned long flags, float scale)
{
    Scene scene;
    String text(PARAGRAPH);
    for (auto _ : state)
    {
        float y = scene.font.DrawText(text, 0.1f, 0.1f, 0.4f, 0.8f, 0xFFFFFFFF, 0xFF000000, flags, scale, 0);
        benchmark::DoNotOptimize(y);
    }
    state.SetItemsProcessed(state.iterations() * (int64_t)strlen(PARAGRAPH));
}

void BM_DrawParagraph(benchmark::State& state)
{
    DrawParagraph(state, PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 1.0f);
}
BENCHMARK(BM_DrawParagraph);

void BM_DrawParagraphCentredWithStrokeAndShadow(benchmark::State& state)
{
    DrawParagraph(state, PL_TEXT_STROKE | PL_TEXT_SHADOW, 1.0f);
}
BENCHMARK(BM_DrawParagraphCentredWithStrokeAndShadow);

void BM_DrawParagraphScaled(benchmark::State& state)
{
    DrawParagraph(state, PL_HJUSTIFY_LEFT | PL_VJUSTIFY_TOP, 1.5f);
}
BENCHMARK(BM_DrawParagraphScaled);
} // namespace
