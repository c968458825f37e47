// Checks the interface pictures and bitmap fonts that the build paints into Graphics/
// against the painter's manifest, and loads some of them the way the game does.

#include "PL_GraphicsManager.h"
#include "PL_ImageSet.h"

#include <gtest/gtest.h>

#include <algorithm>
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
