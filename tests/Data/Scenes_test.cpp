// The illustrated scenes the build paints into Graphics/: formats, sizes, frame lists,
// masks, patches that must register with their backgrounds, and readable text areas.
#include "../../tools/scenegen/SceneManifest.h"
#include "LevelDesign.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>

namespace
{

// Holds the painted pictures and their frame lists against SceneManifest, and in the last test
// against the game's level records. Load decodes a PNG into a Picture whose pixels are 32-bit ARGB
// whatever the file's depth, with bpp keeping the decoded depth for the format check. The tests
// then compare sizes, single pixels or average brightness, using FrameOf to cut one cell from a
// sheet. At does no bounds check, so callers must keep x and y inside the picture. The only state
// the tests share is the cache inside Load.
struct Picture
{
    int w = 0, h = 0, bpp = 0;
    std::vector<uint32_t> argb;
    uint32_t At(int x, int y) const { return argb[(size_t)y * w + x]; }
};

std::string GraphicsPath(const std::string& name) { return std::string(ZELMIE_RUNTIME_DIR) + "/Graphics/" + name; }

// Loaded through the same decoder the game uses; cached, since several tests share them.
const Picture* Load(const std::string& name)
{
    // Pictures sit behind unique_ptr, so the returned pointers stay valid while the map grows. A
    // failed load is stored as null and not tried again.
    static std::map<std::string, std::unique_ptr<Picture>> cache;
    auto it = cache.find(name);
    if (it != cache.end())
        return it->second.get();
    std::unique_ptr<Picture> pic;
    if (SDL_Surface* s = IMG_Load(GraphicsPath(name + ".png").c_str()))
    {
        pic.reset(new Picture);
        pic->w = s->w;
        pic->h = s->h;
        pic->bpp = s->format->BitsPerPixel;
        pic->argb.resize((size_t)s->w * s->h);
        SDL_LockSurface(s);
        int bytes = s->format->BytesPerPixel;
        for (int y = 0; y < s->h; y++)
            for (int x = 0; x < s->w; x++)
            {
                // Rows are found by pitch, not width times bytes, because SDL may pad them. The
                // bytes are joined lowest first, so 11 22 33 (hex) becomes 0x332211, the pixel
                // value SDL expects on a little-endian machine.
                const Uint8* p = (const Uint8*)s->pixels + y * s->pitch + x * bytes;
                Uint32 v = 0;
                for (int k = 0; k < bytes; k++)
                    v |= (Uint32)p[k] << (8 * k);
                Uint8 r, g, b, a;
                // SDL reports alpha 255 for formats without an alpha channel, so 24-bit pictures
                // come out fully opaque.
                SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
                pic->argb[(size_t)y * s->w + x] = ((uint32_t)a << 24) | (r << 16) | (g << 8) | b;
            }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    // Taken before the move, which leaves pic empty.
    Picture* raw = pic.get();
    cache[name] = std::move(pic);
    return raw;
}

const SceneEntry* Find(const std::string& name)
{
    for (const SceneEntry& e : SceneManifest())
        if (e.mcName == name)
            return &e;
    return nullptr;
}

// Frame lists as the game reads them: '/' comments, "xywh x y w h" items.
std::vector<std::vector<int>> ReadFrameList(const std::string& text)
{
    std::vector<std::vector<int>> frames;
    std::string clean;
    for (size_t i = 0; i < text.size(); i++)
    {
        // The skip stops on the line end, which then becomes a space and still separates words. A
        // comment that runs to the end of the text leaves i at the size, hence the second bounds
        // check below.
        if (text[i] == '/')
            while (i < text.size() && text[i] != '\n' && text[i] != '\r')
                i++;
        if (i < text.size())
            clean += (unsigned char)text[i] <= 0x20 ? ' ' : text[i];
    }
    std::istringstream in(clean);
    std::string word;
    while (in >> word)
    {
        if (word != "xywh")
            return {}; // anything else is a fault in what we write
        // Starts as zeros, so an item cut short, such as "xywh 0 0 48", is still added as 0 0 48 0
        // and fails the caller's height check.
        std::vector<int> f(4);
        for (int& v : f)
            in >> v;
        frames.push_back(f);
    }
    return frames;
}

// Brightness from 0 to 255 with the usual red, green and blue weights, which add up to 1. Alpha is
// ignored.
double Luma(uint32_t p) { return 0.299 * ((p >> 16) & 255) + 0.587 * ((p >> 8) & 255) + 0.114 * (p & 255); }

// Frames run left to right, then down. In a sheet of ten columns with cells of 176 by 132, frame
// 23 is column 3, row 2, and starts at 528,264. The copy leaves bpp at 0.
Picture FrameOf(const Picture& sheet, const SceneEntry& e, int f)
{
    Picture out;
    out.w = e.miFrameW;
    out.h = e.miFrameH;
    int x0 = (f % e.miColumns) * e.miFrameW, y0 = (f / e.miColumns) * e.miFrameH;
    for (int y = 0; y < out.h; y++)
        for (int x = 0; x < out.w; x++)
            out.argb.push_back(sheet.At(x0 + x, y0 + y));
    return out;
}

} // namespace

TEST(Scenes, EveryPictureHasItsFormatSizeAndFrames)
{
    // The loop below would pass without checking anything if the manifest were empty.
    ASSERT_GT(SceneManifest().size(), 100u);
    for (const SceneEntry& e : SceneManifest())
    {
        SCOPED_TRACE(e.mcName);
        const Picture* p = Load(e.mcName);
        ASSERT_NE(p, nullptr) << "missing or undecodable";
        EXPECT_EQ(p->bpp, e.miKind == SCENE_KIND_ALPHA ? 32 : 24);
        // Rounds up, so a partly filled last row counts: 12 frames in 5 columns need 3 rows.
        int rows = (e.miFrames + e.miColumns - 1) / e.miColumns;
        EXPECT_EQ(p->w, e.miFrameW * e.miColumns);
        EXPECT_EQ(p->h, e.miFrameH * rows);

        std::ifstream list(GraphicsPath(e.mcName + "_ims.txt"), std::ios::binary);
        if (e.miFrames == 1)
        {
            EXPECT_FALSE(list.good()) << "a single picture needs no frame list";
            continue;
        }
        ASSERT_TRUE(list.good());
        std::stringstream text;
        text << list.rdbuf();
        auto frames = ReadFrameList(text.str());
        // Must stop the test on a mismatch, because the loop below indexes frames up to miFrames.
        ASSERT_EQ((int)frames.size(), e.miFrames);
        for (int f = 0; f < e.miFrames; f++)
        {
            EXPECT_EQ(frames[f][2], e.miFrameW);
            EXPECT_EQ(frames[f][3], e.miFrameH);
            EXPECT_LE(frames[f][0] + frames[f][2], p->w);
            EXPECT_LE(frames[f][1] + frames[f][3], p->h);
        }
    }
}

TEST(Scenes, FixedSizesAndSharedMasks)
{
    // Sizes written out by hand, so a wrong size in the manifest cannot confirm itself. The
    // thumbnail sheet is 10 columns by 5 rows of 176 by 132 cells.
    struct Case
    {
        const char* name;
        int w, h;
    } cases[] = {
        {"Setup", 800, 600},          {"PreLevel", 800, 600},     {"Help_3", 800, 600},
        {"frogprince_01", 800, 600},  {"aliceinwonderland_05", 800, 600},
        {"SD_Notepad", 312, 386},     {"Level_Thumbs", 176 * 10, 132 * 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Picture* p = Load(c.name);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->w, c.w);
        EXPECT_EQ(p->h, c.h);
    }
    // A mask of another size is ignored by the game, so the picture would show as a block.
    int shared = 0;
    for (const SceneEntry& e : SceneManifest())
        if (!e.mcSizeOf.empty())
        {
            SCOPED_TRACE(e.mcName);
            const Picture *p = Load(e.mcName), *q = Load(e.mcSizeOf);
            ASSERT_TRUE(p && q);
            EXPECT_EQ(p->w, q->w);
            EXPECT_EQ(p->h, q->h);
            shared++;
        }
    // Fixes the number of entries that name a size partner; one that lost its mcSizeOf would
    // otherwise just be skipped.
    EXPECT_EQ(shared, 12 + 5);
}

TEST(Scenes, MasksRevealTheirPartOnly)
{
    // Each menu book mask shows one book (black) and hides the rest (white); they must not overlap much.
    std::vector<const Picture*> masks;
    for (int n = 1; n <= 5; n++)
        masks.push_back(Load("Setup_Books_" + std::to_string(n) + "_Matte"));
    for (int n = 0; n < 5; n++)
    {
        ASSERT_NE(masks[n], nullptr);
        int shown = 0, both = 0;
        for (int i = 0; i < masks[n]->w * masks[n]->h; i++)
        {
            // The masks are black and white, so the green channel alone tells them apart; below
            // 128 is black and therefore shown.
            bool on = ((masks[n]->argb[i] >> 8) & 255) < 128;
            shown += on;
            // Only neighbouring books are compared, and the fifth has no next one, so its overlap
            // stays 0.
            if (n < 4)
                both += on && ((masks[n + 1]->argb[i] >> 8) & 255) < 128;
        }
        EXPECT_GT(shown, 8000) << "book " << n + 1;
        EXPECT_LT(shown, masks[n]->w * masks[n]->h / 3) << "book " << n + 1;
        EXPECT_LT(both, 600) << "books " << n + 1 << " and " << n + 2;
    }
}

TEST(Scenes, PatchesRegisterWithTheirBackground)
{
    int checked = 0;
    for (const SceneEntry& e : SceneManifest())
    {
        if (e.miPatch == SCENE_PATCH_NONE)
            continue;
        SCOPED_TRACE(e.mcName);
        const Picture *sheet = Load(e.mcName), *bg = Load(e.mcPatchOf);
        ASSERT_TRUE(sheet && bg);
        // These limits must hold before any pixel is compared, since the loops read the background
        // at the patch position plus x and y.
        ASSERT_LE(e.miPatchX + e.miFrameW, bg->w);
        ASSERT_LE(e.miPatchY + e.miFrameH, bg->h);
        for (int f = 0; f < e.miFrames; f++)
        {
            Picture fr = FrameOf(*sheet, e, f);
            int changed = 0, seam = 0;
            for (int y = 0; y < fr.h; y++)
                for (int x = 0; x < fr.w; x++)
                {
                    uint32_t p = fr.At(x, y), q = bg->At(e.miPatchX + x, e.miPatchY + y);
                    // A copied patch repeats the background, so a changed pixel is one that
                    // differs from it. In the other kind of patch, any pixel that is not fully
                    // transparent counts as a change.
                    bool differs = e.miPatch == SCENE_PATCH_COPIED ? p != q : (p >> 24) != 0;
                    changed += differs;
                    // Changes must stay off the outermost rows and columns, or the patch's
                    // rectangle would show against the scene.
                    seam += differs && (x == 0 || y == 0 || x == fr.w - 1 || y == fr.h - 1);
                }
            EXPECT_EQ(seam, 0) << "frame " << f << " leaves a seam at its edge";
            if (f == e.miRestFrame)
                EXPECT_EQ(changed, 0) << "resting frame " << f << " must equal the scene";
            else
                EXPECT_GT(changed, 20) << "frame " << f << " shows no change";
        }
        checked++;
    }
    // Keeps the test from passing on fewer patches if entries lose their patch setting.
    EXPECT_EQ(checked, 2 + 3 + 4);
}

TEST(Scenes, ThumbnailsFollowTheLevelOrder)
{
    const SceneEntry* e = Find("Level_Thumbs");
    ASSERT_NE(e, nullptr);
    const Picture* sheet = Load("Level_Thumbs");
    ASSERT_NE(sheet, nullptr);
    // Built book by book, with pictures numbered from 1 inside each, so that names[f] is the
    // background that belongs to thumbnail f.
    std::vector<std::string> names;
    for (size_t b = 0; b < SceneBooks().size(); b++)
        for (int p = 1; p <= SceneBooks()[b].miLevels; p++)
            names.push_back(SceneBackgroundName((int)b, p));
    ASSERT_EQ((int)names.size(), e->miFrames);
    // Compare each thumbnail with a coarse average of backgrounds: its own must be closest.
    auto distance = [&](int f, const Picture& bg) {
        // Both pictures are reduced to a grid of 16 by 12 cells: 11 by 11 pixels in the thumbnail
        // (176 by 132) and 50 by 50 in the background (800 by 600). The result is the mean
        // brightness difference over the 192 cells, on the 0 to 255 scale.
        Picture t = FrameOf(*sheet, *e, f);
        double sum = 0;
        for (int y = 0; y < 12; y++)
            for (int x = 0; x < 16; x++)
            {
                double a = 0, c = 0;
                for (int j = 0; j < 11; j++)
                    for (int i = 0; i < 11; i++)
                        a += Luma(t.At(x * 11 + i, y * 11 + j));
                for (int j = 0; j < 50; j++)
                    for (int i = 0; i < 50; i++)
                        c += Luma(bg.At(x * 50 + i, y * 50 + j));
                sum += std::fabs(a / 121 - c / 2500);
            }
        return sum / 192;
    };
    for (int f = 0; f < e->miFrames; f++)
    {
        SCOPED_TRACE(names[f]);
        const Picture* own = Load(names[f]);
        // Wraps round, so the last thumbnail is compared with the first background. A sheet
        // shifted by one place fails here.
        const Picture* next = Load(names[(f + 1) % names.size()]);
        ASSERT_TRUE(own && next);
        double d = distance(f, *own);
        EXPECT_LT(d, 6.0);
        EXPECT_LT(d, distance(f, *next));
    }
}

TEST(Scenes, TextAreasStayReadable)
{
    // Near-white text needs a dark area behind it, dark text a light one.
    struct Case
    {
        // The rectangle is in picture pixels and must lie wholly inside the picture, because the
        // loop below reads it unchecked. One picture may have several areas, even of opposite
        // kinds, as Story_1B does.
        const char* name;
        int x, y, w, h;
        bool dark;
    } cases[] = {
        {"PreLevel", 64, 48, 451, 300, true},          {"PreLevel", 160, 545, 480, 50, true},
        {"Story_1A", 38, 32, 334, 32, true},           {"Story_1A", 167, 521, 453, 34, true},
        {"Story_1B", 374, 44, 324, 49, true},          {"Story_1B", 80, 453, 216, 73, false},
        {"Story_1C", 71, 50, 387, 37, true},           {"Story_2A", 434, 36, 308, 58, true},
        {"HighScores", 190, 129, 420, 250, true},      {"Credits", 150, 51, 500, 350, false},
        {"Summary_Background", 483, 142, 245, 219, false}, {"Summary_Background", 607, 363, 122, 86, false},
        {"Help_1", 40, 240, 330, 200, false},          {"Help_3", 585, 190, 190, 120, false},
        {"SD_Notepad", 31, 59, 250, 300, false},       {"Setup", 106, 287, 198, 37, true},
        {"Setup", 106, 507, 198, 37, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
        const Picture* p = Load(c.name);
        ASSERT_NE(p, nullptr);
        double sum = 0;
        for (int y = c.y; y < c.y + c.h; y++)
            for (int x = c.x; x < c.x + c.w; x++)
                sum += Luma(p->At(x, y));
        // Average over the whole area; HighScores, for example, covers 420 * 250 = 105000 pixels.
        // Values from 110 to 185 satisfy neither kind of text.
        double mean = sum / (c.w * c.h);
        if (c.dark)
            EXPECT_LT(mean, 110);
        else
            EXPECT_GT(mean, 185);
    }
}

TEST(Scenes, EveryLevelPictureTheGameAsksForIsPainted)
{
    // The names come from the game's own level records, not from the painter's tables.
    InitLevelDesigns();
    for (int i = 0; i < NUM_LEVELS; i++)
    {
        for (String cName : {gasLevelDesign[i].GetBackgroundImageSet(), gasLevelDesign[i].GetSummaryScreenImageSet()})
        {
            SCOPED_TRACE(cName.GetPtr());
            // Two separate demands: the manifest lists the name, and the file exists. Whether a
            // listed picture decodes is checked in the first scene test.
            EXPECT_NE(Find(cName.GetPtr()), nullptr) << "level " << i + 1 << " asks for a picture the painter does not list";
            std::ifstream f(GraphicsPath(std::string(cName.GetPtr()) + ".png"), std::ios::binary);
            EXPECT_TRUE(f.good());
        }
    }
}
