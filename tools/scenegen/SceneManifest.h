// The one list of every picture the scene painter writes into Graphics/.
// Shared by the painter (which refuses to finish when an output strays from it)
// and by the data tests (which check the files against it).
#pragma once

#include <string>
#include <vector>

enum SceneKind
{
    SCENE_KIND_OPAQUE, // 24-bit RGB
    SCENE_KIND_ALPHA,  // 32-bit RGBA, blended by the game
    SCENE_KIND_MASK    // 24-bit RGB, green = inverse opacity
};

enum ScenePatch
{
    SCENE_PATCH_NONE,
    SCENE_PATCH_COPIED, // drawn with the copy flag over its background: must register outside its change
    SCENE_PATCH_BLENDED // blended over its background: fully transparent outside its change
};

struct SceneEntry
{
    std::string mcName;   // file is Graphics/<name>.png
    SceneKind miKind;
    int miFrameW, miFrameH;
    int miFrames, miColumns; // frames laid out left to right, top to bottom
    std::string mcSizeOf;    // masks and masked pictures: the picture whose size they share
    std::string mcPatchOf;   // patches and overlays: the background they sit on
    int miPatchX, miPatchY;
    ScenePatch miPatch;
    int miRestFrame;         // copied frame equal to the background, or -1
};

struct SceneBook
{
    const char* mpFileName;
    int miLevels;
};

// Book file names and chapter counts, in book order.
inline const std::vector<SceneBook>& SceneBooks()
{
    static const std::vector<SceneBook> sasBooks = {
        {"frogprince", 4},        {"princepauper", 4},      {"diddlediddle", 4},     {"haretortoise", 4},
        {"gullivers_travels", 4}, {"thumbelina", 5},        {"musiciansofbremen", 4}, {"uglyduckling", 4},
        {"littlemissmuffet", 4},  {"stonesoup", 4},         {"thelionandthemouse", 4}, {"aliceinwonderland", 5},
    };
    return sasBooks;
}

// Background of a level: book file name + "_0" + place in the book (1-based).
inline std::string SceneBackgroundName(int iBook, int iPlace)
{
    return std::string(SceneBooks()[iBook].mpFileName) + "_0" + std::to_string(iPlace);
}

// Where the typewriter parts sit (the carriage parts also move sideways).
constexpr int SCENE_TYPEWRITER_X = 485;
constexpr int SCENE_TYPEWRITER_Y = 324;
constexpr int SCENE_SUMMARY_W = 436;
constexpr int SCENE_SUMMARY_H = 480;
constexpr int SCENE_THUMB_W = 176;
constexpr int SCENE_THUMB_H = 132;

inline const std::vector<SceneEntry>& SceneManifest()
{
    static const std::vector<SceneEntry> sasEntries = [] {
        std::vector<SceneEntry> v;
        auto add = [&v](std::string name, SceneKind kind, int w, int h, int frames = 1, int cols = 1) {
            SceneEntry e{name, kind, w, h, frames, cols, "", "", 0, 0, SCENE_PATCH_NONE, -1};
            v.push_back(e);
            return &v.back();
        };
        auto patch = [&add](std::string name, SceneKind kind, int w, int h, int frames, std::string of, int x,
                            int y, ScenePatch how, int rest) {
            SceneEntry* e = add(name, kind, w, h, frames, frames);
            e->mcPatchOf = of;
            e->miPatchX = x;
            e->miPatchY = y;
            e->miPatch = how;
            e->miRestFrame = rest;
        };

        int iLevels = 0;
        for (size_t b = 0; b < SceneBooks().size(); b++)
            for (int p = 1; p <= SceneBooks()[b].miLevels; p++, iLevels++)
                add(SceneBackgroundName((int)b, p), SCENE_KIND_OPAQUE, 800, 600);
        add("Level_Thumbs", SCENE_KIND_OPAQUE, SCENE_THUMB_W, SCENE_THUMB_H, iLevels, 10);

        add("Summary_Background", SCENE_KIND_OPAQUE, 800, 600);
        add("Summary_Matte", SCENE_KIND_MASK, SCENE_SUMMARY_W, SCENE_SUMMARY_H);
        for (const SceneBook& sBook : SceneBooks())
            add(std::string("Summary_") + sBook.mpFileName, SCENE_KIND_OPAQUE, SCENE_SUMMARY_W, SCENE_SUMMARY_H)
                ->mcSizeOf = "Summary_Matte";

        add("Setup", SCENE_KIND_OPAQUE, 800, 600);
        patch("Setup_Blink", SCENE_KIND_OPAQUE, 64, 32, 3, "Setup", 394, 128, SCENE_PATCH_COPIED, 0);
        patch("Setup_Wave", SCENE_KIND_OPAQUE, 104, 124, 3, "Setup", 489, 184, SCENE_PATCH_COPIED, 1);
        add("Setup_Sign", SCENE_KIND_ALPHA, 250, 150, 5, 5);
        add("Setup_Leaf", SCENE_KIND_ALPHA, 34, 34, 5, 5);
        patch("Setup_Books", SCENE_KIND_OPAQUE, 290, 300, 1, "Setup", 28, 256, SCENE_PATCH_NONE, -1);
        for (int n = 1; n <= 5; n++)
            add("Setup_Books_" + std::to_string(n) + "_Matte", SCENE_KIND_MASK, 290, 300)->mcSizeOf = "Setup_Books";

        add("PreLevel", SCENE_KIND_OPAQUE, 800, 600);
        patch("PreLevel_Head_Turn", SCENE_KIND_OPAQUE, 136, 150, 1, "PreLevel", 536, 38, SCENE_PATCH_COPIED, -1);
        patch("PreLevel_Arm_Turn_1", SCENE_KIND_OPAQUE, 150, 76, 1, "PreLevel", 540, 263, SCENE_PATCH_COPIED, -1);
        patch("PreLevel_Arm_Turn_2", SCENE_KIND_OPAQUE, 150, 76, 1, "PreLevel", 540, 263, SCENE_PATCH_COPIED, -1);
        for (const char* pFace : {"PreLevel_Blink_1", "PreLevel_Blink_2", "PreLevel_Smile_1", "PreLevel_Smile_2"})
            patch(pFace, SCENE_KIND_ALPHA, 64, 60, 1, "PreLevel", 599, 112, SCENE_PATCH_BLENDED, -1);
        for (const char* pPart : {"PreLevel_Paper_1", "PreLevel_Paper_2", "PreLevel_Carriage_1", "PreLevel_Carriage_2",
                                  "PreLevel_TypewriterFront", "PreLevel_TypewriterWheels_1",
                                  "PreLevel_TypewriterWheels_2"})
            add(pPart, SCENE_KIND_ALPHA, 250, 140);

        for (const char* pPage : {"Story_1A", "Story_1B", "Story_1C", "Story_2A", "Credits", "HighScores", "Help_1",
                                  "Help_2", "Help_3"})
            add(pPage, SCENE_KIND_OPAQUE, 800, 600);
        add("SD_Notepad", SCENE_KIND_ALPHA, 312, 386);
        add("SD_Zelmie", SCENE_KIND_ALPHA, 210, 250);
        return v;
    }();
    return sasEntries;
}
