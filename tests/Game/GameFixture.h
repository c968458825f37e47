#pragma once

// A dictionary, a string table, the level records and a saved-games folder of the test's
// own, and a game state to play on.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <sys/stat.h>

#include "Config.h"
#include "Dictionary.h"
#include "GameConstants.h"
#include "GameState.h"
#include "HighScoreTable.h"
#include "Language.h"
#include "LevelDesign.h"
#include "PL_OS.h"
#include "TestSupport.h"
#include "Utils.h"
#include "WindowGame.h"

namespace
{

const char* kStrings =
    "2 \"English\"\n1001 \"FROG\"\n1002 \"CAKE\"\n1003 \"SHOE\"\n1004 \"TALE\"\n1005 \"PART\"\n"
    "1006 \"NINE\"\n1007 \"CANDY\"\n1008 \"PAPER\"\n1009 \"HEART\"\n";

// The tutorial words, and a text for every tip so that its balloon shows.
std::string Strings()
{
    std::string text = kStrings;
    for (int id = 1110; id <= 1142; id++)
        text += std::to_string(id) + " \"tip " + std::to_string(id) + "\"\n";
    return text;
}

// Rated list; the first word must carry the rating 2.
const char* kWordList =
    "40\n"
    "2ABBEY 2AXE 2BET 2CAKE 2CANDY 3CAT 2CATS 2COPSE 2DOT 3FROG 2GNU 2HEART 2HOUSE 2HOUSES "
    "2HOUSETOP 2LOW 2NINE 2PAPER 2PART 2QUIT 2QUITE 2SHOE 2TALE 2TAP 2TEN 2THEN 2TIN 2TON "
    "2TOP 2TOPS 2TOW 2WON 2ZAP 2ZIP 2ZOO 2ZOOS 2ZOOT 2ZUZ 2ZZZ 2ZZZZ\n";

// A dictionary, a string table and level records in a folder of their own,
// and a game state to play on.
class GameFixture : public ::testing::Test
{
  protected:
    GameFixture() : mWorkingDirectory(mDir.Path()) {}

    void SetUp() override
    {
        mkdir((mDir.Path() + "/Data").c_str(), 0755);
        mDir.Write("Data/Dictionary.txt", kWordList);
        mcBaseResourcesLocation = (mDir.Path() + "/").c_str();
        mbBaseResourcesLocationIsInitialized = 1;
        LanguageCleanup();
        LanguageInitFromText(Strings().c_str());
        mtDictionary.Init();
        gptDictionary = &mtDictionary;
        InitLevelDesigns();
        gptGameState = &mtGame;
        gHighScoreTable.Reset();
        gHighScoreTable.mbLoaded = 1;
        PL_SetRandomSeed(4242);
        // Player files go to a saved-games folder inside the test's own folder.
        const char* old = getenv("XDG_DATA_HOME");
        mOldDataHome = old ? old : "";
        setenv("XDG_DATA_HOME", (mDir.Path() + "/user").c_str(), 1);
        PL_CheckCreateSavedGamesDirectory();
        mtConfig.Reset();
        mtConfig.mcPlayerName = "Tester";
        gptConfig = &mtConfig;
    }
    void TearDown() override
    {
        gptConfig = NULL;
        if (mOldDataHome.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", mOldDataHome.c_str(), 1);
        gptWindowGame = NULL;
        gptGameState = NULL;
        gptDictionary = NULL;
        mtDictionary.Cleanup();
        LanguageCleanup();
        PL_ResetBaseResourcesLocation();
    }

    // A new game on a level, as the main menu starts one.
    void Start(int level, int mode, int difficulty)
    {
        mtGame.ResetGame(1);
        mtGame.miGameMode = mode;
        mtGame.miLevel = level;
        mtGame.SetDifficulty0To2(difficulty);
        mtGame.ResetBoard();
    }

    void Press(int x, int y) { mtGame.HandleMousePress(x, y, x, y, 0); }

    // Presses the first cell and drags across the others.
    void Drag(const std::vector<std::pair<int, int>>& path)
    {
        int px = -1, py = -1;
        for (size_t i = 0; i < path.size(); i++)
        {
            mtGame.HandleMousePress(path[i].first, path[i].second, px, py, i > 0);
            px = path[i].first;
            py = path[i].second;
        }
    }

    // Writes a word down a column and selects it.
    void SelectDown(int x, int y, const char* word)
    {
        std::vector<std::pair<int, int>> path;
        for (int i = 0; word[i]; i++)
        {
            mtGame.machLetter[x][y + i] = word[i];
            path.push_back({x, y + i});
        }
        mtGame.miSelectedCount = 0;
        Drag(path);
    }

    // Lets the falling tiles come to rest.
    void Settle()
    {
        for (int frame = 0; frame < 2000; frame++)
        {
            bool moving = false;
            for (int x = 0; x < 9; x++)
                for (int y = 0; y < 9; y++)
                    moving = moving || mtGame.mafFallOffset[x][y] != 0.0f;
            if (!moving)
                return;
            mtGame.UpdateFallingLetters(16);
        }
        FAIL() << "tiles never came to rest";
    }

    // The clock only runs for a window in focus, and while no tip is up.
    void ShowNoTips()
    {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        for (int& shown : mtGame.mPlayerProfile.mabTutorialTipShown)
            shown = 1;
        mtGame.mbLevelHelpTextShown = 1;
    }

    std::vector<std::pair<int, int>> Selection()
    {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < mtGame.miSelectedCount; i++)
            out.push_back({mtGame.GetSelectedX(i), mtGame.GetSelectedY(i)});
        return out;
    }

    std::multiset<char> Tiles()
    {
        std::multiset<char> out;
        for (int x = 0; x < 9; x++)
            for (int y = 0; y < 9; y++)
                if (mtGame.machLetter[x][y])
                    out.insert(mtGame.machLetter[x][y]);
        return out;
    }

    TempDir mDir;
    ScopedWorkingDirectory mWorkingDirectory;
    Dictionary mtDictionary;
    GameState mtGame;
    Config mtConfig;
    std::string mOldDataHome;
};

} // namespace
