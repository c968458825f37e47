// Checks the interface pictures and bitmap fonts that the build paints into Graphics/
// against the painter's manifest, and loads some of them the way the game does.

#include "PL_GraphicsManager.h"
#include "PL_ImageSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct ArtLine
{
    std::string mcName;
    int miFrames;
    int miFrameW, miFrameH; // -1: free
    std::string mcPixels;   // rgb, rgba, glyphs
};

struct Rect
{
    int x, y, w, h;
};

std::string GraphicsFile(const std::string& name)
{
    return std::string(ZELMIE_RUNTIME_DIR) + "/Graphics/" + name;
}

std::vector<ArtLine> ReadManifest()
{
    std::vector<ArtLine> lines;
    std::ifstream in(std::string(ZELMIE_SOURCE_DIR) + "/tools/artgen/Manifest.txt");
    std::string text;
    while (std::getline(in, text))
    {
        text = text.substr(0, text.find('#'));
        std::istringstream ss(text);
        ArtLine a;
        std::string w, h;
        if (ss >> a.mcName >> a.miFrames >> w >> h >> a.mcPixels)
        {
            a.miFrameW = w == "*" ? -1 : std::stoi(w);
            a.miFrameH = h == "*" ? -1 : std::stoi(h);
            lines.push_back(a);
        }
    }
    return lines;
}

struct PngHeader
{
    bool mbValid = false;
    int miW = 0, miH = 0, miDepth = 0, miColourType = -1;
};

PngHeader ReadPngHeader(const std::string& path)
{
    PngHeader hdr;
    std::ifstream in(path, std::ios::binary);
    unsigned char b[26];
    if (!in.read((char*)b, sizeof b))
        return hdr;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (std::memcmp(b, sig, 8) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
        return hdr;
    auto be = [&b](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
    hdr.mbValid = true;
    hdr.miW = be(16);
    hdr.miH = be(20);
    hdr.miDepth = b[24];
    hdr.miColourType = b[25];
    return hdr;
}

// Frame list as written: "/" comments and "xywh x y w h" items.
bool ReadFrames(const std::string& name, std::vector<Rect>& frames)
{
    std::ifstream in(GraphicsFile(name + "_ims.txt"));
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line))
    {
        line = line.substr(0, line.find('/'));
        std::istringstream ss(line);
        std::string word;
        while (ss >> word)
        {
            Rect r{};
            if (word == "xywh" && (ss >> r.x >> r.y >> r.w >> r.h))
                frames.push_back(r);
        }
    }
    return true;
}

bool IsGrownSet(const std::string& name, std::string& base, int& n)
{
    for (const char* infix : {"_stroke_", "_Glow_"})
    {
        size_t at = name.rfind(infix);
        if (at != std::string::npos)
        {
            base = name.substr(0, at);
            n = std::stoi(name.substr(at + std::string(infix).size()));
            return true;
        }
    }
    return false;
}

class InterfaceArt : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        maLines = ReadManifest();
        ASSERT_GT(maLines.size(), 100u) << "manifest missing or unreadable";
    }
    std::vector<ArtLine> maLines;
};
} // namespace

TEST_F(InterfaceArt, EveryListedPictureIsWrittenIn24Or32BitColour)
{
    for (const ArtLine& a : maLines)
    {
        PngHeader hdr = ReadPngHeader(GraphicsFile(a.mcName + ".png"));
        ASSERT_TRUE(hdr.mbValid) << a.mcName << ".png missing or not a PNG";
        EXPECT_EQ(hdr.miDepth, 8) << a.mcName;
        // 2 = RGB, 6 = RGBA; palette and grey pictures would not load as colour.
        EXPECT_EQ(hdr.miColourType, a.mcPixels == "rgba" ? 6 : 2) << a.mcName;
        // The picture loader's surfaces hold rows of at most 65535 bytes.
        EXPECT_LE(hdr.miW * 4, 65535) << a.mcName;
        // A stray mask would silently replace the picture's own alpha.
        EXPECT_FALSE(std::ifstream(GraphicsFile(a.mcName + "_Matte.png")).good()) << a.mcName;
    }
    EXPECT_TRUE(std::ifstream(std::string(ZELMIE_RUNTIME_DIR) + "/ContactSheet_UI.png").good());
}

TEST_F(InterfaceArt, FrameListsMatchTheManifest)
{
    for (const ArtLine& a : maLines)
    {
        PngHeader hdr = ReadPngHeader(GraphicsFile(a.mcName + ".png"));
        std::vector<Rect> frames;
        bool listed = ReadFrames(a.mcName, frames);
        if (!listed)
            frames.push_back({0, 0, hdr.miW, hdr.miH});
        EXPECT_EQ(listed, a.miFrames > 1) << a.mcName;
        ASSERT_EQ((int)frames.size(), a.miFrames) << a.mcName;
        for (const Rect& r : frames)
        {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= hdr.miW && r.y + r.h <= hdr.miH) << a.mcName;
            if (a.miFrameW >= 0)
            {
                EXPECT_EQ(r.w, a.miFrameW) << a.mcName;
            }
            if (a.miFrameH >= 0)
            {
                EXPECT_EQ(r.h, a.miFrameH) << a.mcName;
            }
        }
    }
}

// A font's line height is its picture's height, so every glyph is one full-height frame in
// one row; stroke and glow frames are their glyph grown by n pixels on every side.
TEST_F(InterfaceArt, GlyphStripsLineUpAndCoverTheTexts)
{
    std::map<std::string, std::vector<Rect>> glyphs;
    for (const ArtLine& a : maLines)
    {
        if (a.mcPixels != "glyphs")
            continue;
        std::vector<Rect> frames;
        ASSERT_TRUE(ReadFrames(a.mcName, frames)) << a.mcName;
        ASSERT_EQ(frames.size(), 256u) << a.mcName;
        int h = ReadPngHeader(GraphicsFile(a.mcName + ".png")).miH;
        for (const Rect& r : frames)
        {
            EXPECT_EQ(r.y, 0) << a.mcName;
            EXPECT_EQ(r.h, h) << a.mcName;
        }
        glyphs[a.mcName] = frames;
    }
    ASSERT_EQ(glyphs.size(), 27u + 9u + 15u);
    for (const auto& g : glyphs)
    {
        std::string base;
        int n = 0;
        if (IsGrownSet(g.first, base, n))
        {
            ASSERT_TRUE(glyphs.count(base)) << g.first;
            const std::vector<Rect>& plain = glyphs[base];
            for (int c = 0; c < 256; c++)
            {
                EXPECT_EQ(g.second[c].w, plain[c].w > 0 ? plain[c].w + 2 * n : 0) << g.first << " code " << c;
                EXPECT_EQ(g.second[c].h, plain[c].h + 2 * n) << g.first;
            }
            continue;
        }
        if (g.first == "ROMAN_46")
            continue;
        for (int c = 0x20; c <= 0xFF; c++)
        {
            if (c < 0x7F || c >= 0xA0)
            {
                EXPECT_GT(g.second[c].w, 0) << g.first << " has no glyph for code " << c;
            }
        }
        // The caret has no advance of its own; its frame is a thin bar.
        EXPECT_LE(g.second['|'].w, 3) << g.first;
        EXPECT_EQ(g.second['\n'].w, 0) << g.first;
    }
}

TEST_F(InterfaceArt, TileLettersFitTheTile)
{
    std::vector<Rect> frames;
    ASSERT_TRUE(ReadFrames("ROMAN_46", frames));
    ASSERT_EQ(frames.size(), 256u);
    std::string codes = "ABCDEFGHIJKLMNOPQRSTUVWXYZacerilst@?!";
    for (char c : codes)
    {
        EXPECT_GT(frames[(unsigned char)c].w, 0) << c;
        EXPECT_LE(frames[(unsigned char)c].w, 44) << c;
    }
    // Q is the QU tile and the lower-case codes are letter pairs: wider than any one letter.
    for (char c : std::string("Qacerilst"))
        EXPECT_GT(frames[(unsigned char)c].w, frames['O'].w + 6) << c;
}

TEST_F(InterfaceArt, SetsLoadThroughTheGamesLoader)
{
    PL_GraphicsManager::InitGammaConversionTables();
    std::string folder = std::string(ZELMIE_RUNTIME_DIR) + "/Graphics/";
    struct Case
    {
        const char* name;
        int frames;
    } cases[] = {{"Borders", 63}, {"game_lock", 12}, {"Arrows", 12}, {"Particles", 14}, {"game_tiles", 9},
                 {"SD_Buttons", 12}, {"Options_Buttons", 6}, {"timer", 2}, {"ChapterComplete", 1}};
    for (const Case& c : cases)
    {
        PL_ImageSet* set = PL_GraphicsManager::LoadImageSetFromFolder(folder.c_str(), c.name);
        ASSERT_NE(set, nullptr) << c.name;
        EXPECT_EQ(set->miNumImages, c.frames) << c.name;
        PL_GraphicsManager::FreeImageSet_FromResourceManager(set);
    }

    // A tile is opaque in its body and see-through outside its rounded corners.
    PL_ImageSet* tiles = PL_GraphicsManager::LoadImageSetFromFolder(folder.c_str(), "game_tiles");
    ASSERT_NE(tiles, nullptr);
    int stride = tiles->miPitch / 4;
    EXPECT_EQ(tiles->mpulPixels[0] >> 24, 0u);
    EXPECT_EQ(tiles->mpulPixels[24 * stride + 24] >> 24, 255u);
    PL_GraphicsManager::FreeImageSet_FromResourceManager(tiles);

    // The window icon's background is the magenta key colour.
    PL_ImageSet* icon = PL_GraphicsManager::LoadImageSetFromFolder(folder.c_str(), "WindowIcon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->mpulPixels[0] & 0xFFFFFF, 0xFF00FFu);
    PL_GraphicsManager::FreeImageSet_FromResourceManager(icon);

    // Built as a font, a glyph strip becomes white glyphs whose opacity is the coverage.
    giLoadingFontCtr = 1;
    PL_ImageSet* font = PL_GraphicsManager::LoadImageSetFromFolder(folder.c_str(), "TIMES_32");
    giLoadingFontCtr = 0;
    ASSERT_NE(font, nullptr);
    ASSERT_EQ(font->miNumImages, 256);
    const PL_Image& m = font->mpImages['M'];
    uint32_t maxAlpha = 0;
    for (int y = m.miY; y < m.miY + m.miHeight; y++)
        for (int x = m.miX; x < m.miX + m.miWidth; x++)
        {
            uint32_t p = font->mpulPixels[y * (font->miPitch / 4) + x];
            EXPECT_EQ(p & 0xFFFFFF, 0xFFFFFFu);
            maxAlpha = std::max(maxAlpha, p >> 24);
        }
    EXPECT_EQ(maxAlpha, 255u);
    PL_GraphicsManager::FreeImageSet_FromResourceManager(font);
}

namespace
{
// Loads a set the way the game does; fonts and their grown sets as glyph coverage.
struct LoadedSet
{
    explicit LoadedSet(const char* name, bool font = false)
    {
        PL_GraphicsManager::InitGammaConversionTables();
        std::string folder = std::string(ZELMIE_RUNTIME_DIR) + "/Graphics/";
        giLoadingFontCtr = font ? 1 : 0;
        mpSet = PL_GraphicsManager::LoadImageSetFromFolder(folder.c_str(), name);
        giLoadingFontCtr = 0;
    }
    ~LoadedSet()
    {
        if (mpSet)
            PL_GraphicsManager::FreeImageSet_FromResourceManager(mpSet);
    }
    // Alpha of pixel (x, y) of a frame, 0 outside it.
    int Alpha(int frame, int x, int y) const
    {
        const PL_Image& f = mpSet->mpImages[frame];
        if (x < 0 || y < 0 || x >= f.miWidth || y >= f.miHeight)
            return 0;
        return mpSet->mpulPixels[(f.miY + y) * (mpSet->miPitch / 4) + f.miX + x] >> 24;
    }
    // Box of the pixels at least half opaque: x0, y0, x1, y1 (x1 < x0 when none).
    void InkBox(int frame, int box[4]) const
    {
        const PL_Image& f = mpSet->mpImages[frame];
        box[0] = box[1] = 1 << 20;
        box[2] = box[3] = -1;
        for (int y = 0; y < f.miHeight; y++)
            for (int x = 0; x < f.miWidth; x++)
                if (Alpha(frame, x, y) >= 128)
                {
                    box[0] = std::min(box[0], x);
                    box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x);
                    box[3] = std::max(box[3], y);
                }
    }
    PL_ImageSet* mpSet = nullptr;
};
} // namespace

// Stroke and glow passes are drawn n pixels up and left of the pen: their ink must sit
// around the glyph's, grown evenly on every side.
TEST(InterfaceArtPixels, StrokeAndGlowSurroundTheirGlyph)
{
    struct Case
    {
        const char* font;
        const char* grown;
        int n;
        int minGrowth; // least growth of the half-opaque ink per side
    } cases[] = {{"GILL_SANS_33", "GILL_SANS_33_stroke_2", 2, 2},
                 {"TEMPUS_44", "TEMPUS_44_stroke_3", 3, 3},
                 {"ROMAN_46", "ROMAN_46_Glow_3", 3, 1},
                 {"TIMES_95", "TIMES_95_Glow_8", 8, 1}};
    for (const Case& c : cases)
    {
        LoadedSet glyphs(c.font, true), grown(c.grown, true);
        ASSERT_TRUE(glyphs.mpSet && grown.mpSet) << c.grown;
        for (unsigned char ch : std::string("HOgQ"))
        {
            int g[4], s[4];
            glyphs.InkBox(ch, g);
            grown.InkBox(ch, s);
            ASSERT_GE(g[2], g[0]) << c.font << " " << ch;
            for (int side = 0; side < 2; side++)
            {
                int lead = (g[side] + c.n) - s[side];      // growth toward the top-left
                int trail = s[side + 2] - (g[side + 2] + c.n); // growth toward the bottom-right
                EXPECT_GE(lead, c.minGrowth - 1) << c.grown << " " << ch;
                EXPECT_LE(lead, c.n + 1) << c.grown << " " << ch;
                EXPECT_LE(std::abs(lead - trail), 1) << c.grown << " " << ch << ": not centred on the glyph";
            }
        }
    }
}

// Border frame m is drawn where the cell has no neighbour: bit 0 up, 1 up-right,
// 2 down-right, 3 down, 4 down-left, 5 up-left. Cell edges lie 12 px inside the frame.
TEST(InterfaceArtPixels, BorderFramesEdgeTheMissingSides)
{
    LoadedSet borders("Borders");
    ASSERT_NE(borders.mpSet, nullptr);
    ASSERT_EQ(borders.mpSet->miNumImages, 63);
    // A point just outside each side's edge, in direction order.
    const int probe[6][2] = {{35, 8}, {61, 22}, {61, 48}, {35, 61}, {8, 48}, {8, 22}};
    for (int m = 0; m < 63; m++)
        for (int d = 0; d < 6; d++)
        {
            bool drawn = borders.Alpha(m, probe[d][0], probe[d][1]) >= 128;
            EXPECT_EQ(drawn, (m & (1 << d)) == 0) << "frame " << m << " side " << d;
        }
    // Nothing is ever drawn over the tile itself.
    for (int m = 0; m < 63; m++)
        EXPECT_EQ(borders.Alpha(m, 35, 35), 0) << m;
}

// Arrow frame d (and d + 6) points from the tile's centre toward the neighbour in direction d.
TEST(InterfaceArtPixels, ArrowsPointTowardTheirNeighbour)
{
    LoadedSet arrows("Arrows");
    ASSERT_NE(arrows.mpSet, nullptr);
    const double dir[6][2] = {{0, -1}, {2, -1}, {2, 1}, {0, 1}, {-2, 1}, {-2, -1}};
    for (int f = 0; f < 12; f++)
    {
        double sx = 0, sy = 0, sa = 0;
        for (int y = 0; y < 68; y++)
            for (int x = 0; x < 68; x++)
            {
                int a = arrows.Alpha(f, x, y);
                sx += a * (x + 0.5 - 34);
                sy += a * (y + 0.5 - 34);
                sa += a;
            }
        ASSERT_GT(sa, 0) << f;
        double cx = sx / sa, cy = sy / sa;
        const double* d = dir[f % 6];
        double len = std::sqrt(d[0] * d[0] + d[1] * d[1]);
        double along = (cx * d[0] + cy * d[1]) / len, across = (cx * -d[1] + cy * d[0]) / len;
        EXPECT_GT(along, 15) << "frame " << f;
        EXPECT_LT(std::abs(across), 2) << "frame " << f;
    }
}

TEST(InterfaceArtPixels, LockOpensAndIsGoneAtTheEnd)
{
    LoadedSet lock("game_lock");
    ASSERT_NE(lock.mpSet, nullptr);
    ASSERT_EQ(lock.mpSet->miNumImages, 12);
    int box[4];
    lock.InkBox(0, box);
    EXPECT_TRUE(box[0] <= 3 && box[1] <= 3 && box[2] >= 44 && box[3] >= 44) << "the base covers the tile";
    lock.InkBox(1, box);
    EXPECT_GE(box[2], box[0]) << "the closed lock shows";
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 48; x++)
            ASSERT_EQ(lock.Alpha(11, x, y), 0) << "the last frame is empty";
}
