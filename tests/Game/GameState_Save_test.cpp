/*
 * Checks that a saved game comes back intact, converts between game modes and is refused when
 * damaged. Tests play a game into a known state, save it under a player name, then either inspect
 * the bytes at fixed offsets or load them into a second game state. Damaged files are made by
 * altering a good one. The offsets depend on the exact file layout, so a change of field order or
 * size has to be carried over here.
 */
#include "GameFixture.h"

#include "PL_File.h"
#include "PlayerFiles.h"

#include <random>

namespace
{
// Lowest byte first, whatever the byte order of the machine: 1001 is 0x3E9 and gives E9 03 00 00.
std::string Le32(int v)
{
    std::string s;
    for (int i = 0; i < 4; i++)
        s.push_back((char)((v >> (8 * i)) & 0xFF));
    return s;
}

// Starts with the highest byte and shifts it up. The cast to uint8_t keeps bytes from 0x80 up from
// being sign-extended, which would spoil the bits above them. The caller must make sure that four
// bytes exist at the offset.
int ReadLe32(const std::string& bytes, size_t offset)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; i--)
        v = (v << 8) | (uint8_t)bytes[offset + i];
    return (int)v;
}

// The state block starts after the version, token, 81 cells, 20 slots and a token.
const size_t kStateOffset = 1954;

class SaveFixture : public GameFixture
{
protected:
    std::string FileOf(const char* player)
    {
        // The directory is joined to the name without a separator here, whereas users of Folder
        // add their own slash.
        return std::string(PL_GetSavedGamesDirectory(1, 0).GetPtr()) + player + ".GAM";
    }
    std::string Folder() { return PL_GetSavedGamesDirectory(0, 0).GetPtr(); }
    // A failed assertion returns from this helper only; the calling test carries on.
    void WriteFile(const char* player, const std::string& bytes) { ASSERT_TRUE(WriteWholeFile(FileOf(player), bytes)); }
    std::string ReadFile(const char* player) { return ReadWholeFile(FileOf(player)); }
};
} // namespace

TEST_F(SaveFixture, LayoutAndRoundTrip)
{
    Start(7, GAME_MODE_WORDS_REMAINING, DIFFICULTY_MEDIUM);
    mtGame.miScore = 12345;
    mtGame.miSelectedCount = 3;
    mtGame.maiSelectedX[2] = 4;
    mtGame.maiSelectedY[2] = 5;
    mtGame.mcLongestWordThisGame = "QUILLS";
    mtGame.mPlayerProfile.miTotalWords = 77;
    mtGame.machLetter[3][3] = 'Z';
    mtGame.Save("Ann");

    std::string bytes = ReadFile("Ann");
    ASSERT_GT(bytes.size(), kStateOffset + 100);
    EXPECT_EQ(Le32(100) + Le32(1001), bytes.substr(0, 8));
    // Cells take 22 bytes and run down the columns, so cell (3, 3) is number 3 x 9 + 3 = 30 and
    // starts at 8 + 660.
    EXPECT_EQ('Z', bytes[8 + 22 * (3 * 9 + 3)]);
    // The 81 cells end at 8 + 1782 = 1790 and the 20 slots of 8 bytes at 1950, where the second
    // token sits; the state block follows at 1954.
    EXPECT_EQ(Le32(1002), bytes.substr(1950, 4));
    EXPECT_EQ(GAME_MODE_WORDS_REMAINING, ReadLe32(bytes, kStateOffset));
    EXPECT_EQ(DIFFICULTY_MEDIUM, ReadLe32(bytes, kStateOffset + 4));
    EXPECT_EQ(12345, ReadLe32(bytes, kStateOffset + 8));
    EXPECT_EQ(7, ReadLe32(bytes, kStateOffset + 12));

    GameState loaded;
    // The requested mode equals the saved one, so the word budget is taken over without
    // conversion.
    loaded.Load("Ann", GAME_MODE_WORDS_REMAINING);
    EXPECT_EQ(1, loaded.mbGameActive);
    EXPECT_EQ(12345, loaded.miScore);
    EXPECT_EQ(12345, loaded.miDisplayedScore);
    EXPECT_EQ(7, loaded.miLevel);
    EXPECT_EQ(3, loaded.miSelectedCount);
    EXPECT_EQ(5, loaded.maiSelectedY[2]);
    EXPECT_EQ('Z', loaded.machLetter[3][3]);
    EXPECT_STREQ("QUILLS", loaded.mcLongestWordThisGame.GetPtr());
    EXPECT_EQ(77, loaded.mPlayerProfile.miTotalWords);
    EXPECT_EQ(mtGame.miWordsRemaining, loaded.miWordsRemaining);
}

TEST_F(SaveFixture, ContinuingInTheOtherModeConvertsTheBudget)
{
    Start(7, GAME_MODE_TIMED, DIFFICULTY_EASY);
    // The level's full word budget at this difficulty, cut to a whole number; both conversions
    // measure against it.
    int n = (int)(mtGame.GetLevelDesign()->miWordsAllowed * mafDifficultyModifierForWordsRemaining[DIFFICULTY_EASY]);
    mtGame.mfMeter = 0.5f;
    mtGame.miWordsRemaining = 7;
    mtGame.Save("Ann");
    GameState words;
    words.Load("Ann", GAME_MODE_WORDS_REMAINING);
    // The meter is turned into words, rounded, and averaged with the words left. With a budget of
    // 20 this is (10 + 7) >> 1 = 8.
    EXPECT_EQ(((int)(0.5f * n + 0.5f) + 7) >> 1, words.miWordsRemaining);
    EXPECT_EQ(GAME_MODE_WORDS_REMAINING, words.miGameMode);

    Start(7, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    mtGame.mfMeter = 1.0f;
    mtGame.miWordsRemaining = n / 2;
    mtGame.miSelectedCount = 0;
    mtGame.Save("Bob");
    GameState timed;
    timed.Load("Bob", GAME_MODE_TIMED);
    // The other way round, the share of words left, less 0.02, is averaged with the meter: half
    // the words and a full meter give (1 + 0.5 - 0.02) / 2 = 0.74.
    EXPECT_NEAR((1.0f + (float)(n / 2) / n - 0.02f) * 0.5f, timed.mfMeter, 1e-5);
}

TEST_F(SaveFixture, AFinishedLevelIsClosedOnLoadAndTheLastOneEndsTheGame)
{
    Start(7, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    // Turning all playable cells green makes the level count as finished while the saved level
    // number is still 7.
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
            if (mtGame.maiCellFlags[x][y] & CELL_FLAG_PLAYABLE)
                mtGame.maiCellFlags[x][y] |= CELL_FLAG_GREEN;
    mtGame.miWordsRemaining = 3;
    int score = mtGame.miScore;
    mtConfig.mcPlayerName = "Ann";
    mtGame.Save("Ann");
    GameState loaded;
    loaded.Load("Ann", GAME_MODE_WORDS_REMAINING);
    EXPECT_EQ(8, loaded.miLevel);
    EXPECT_LT(loaded.CountUsedLettersOnBoard(), loaded.CountLettersOnBoard());
    // The three unused words are paid out on load: 4 x 3 x 5 x 8 = 480 points times the score
    // modifier.
    EXPECT_EQ(score + 4 * 3 * 5 * 8 * loaded.GetScoreModifier(), loaded.miScore);
    EXPECT_EQ(8, ReadLe32(ReadFile("Ann"), kStateOffset + 12)) << "saved again at once";

    Start(50, GAME_MODE_TIMED, DIFFICULTY_EASY);
    mtGame.mfMeter = 0.0f;
    // Cleared by hand, so the 1 found in the file must come from Save noticing that the meter has
    // run out.
    mtGame.mbGameOver = 0;
    mtGame.Save("Last");
    EXPECT_EQ(1, ReadLe32(ReadFile("Last"), kStateOffset + 16));
}

TEST_F(SaveFixture, AnUnwritableFileFallsBackToAnotherName)
{
    Start(3, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    mtConfig.mcPlayerName = "Ann";
    // Something in the way of the replacement file makes the player's own name unwritable.
    mkdir((FileOf("Ann") + ".new").c_str(), 0755);
    mtGame.Save("Ann");
    // The configured name changes along with the file, so the player goes on under the name that
    // could be written.
    EXPECT_STREQ("Ann_DefaultUser", mtConfig.mcPlayerName.GetPtr());
    EXPECT_FALSE(ReadFile("Ann_DefaultUser").empty());
    EXPECT_TRUE(ReadFile("Ann").empty());
}

TEST_F(SaveFixture, NamesThatReachOutsideTheFolderWriteNothing)
{
    Start(3, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    mtConfig.mcPlayerName = "../escape";
    mtGame.Save("../escape");
    std::string parent = Folder() + "/../escape.GAM";
    std::string parentFallback = Folder() + "/../escape_DefaultUser.GAM";
    // Both the name itself and its fallback would land in the parent folder, so both are looked
    // for there.
    EXPECT_NE(0, access(parent.c_str(), F_OK));
    EXPECT_NE(0, access(parentFallback.c_str(), F_OK));
    EXPECT_STREQ("../escape", mtConfig.mcPlayerName.GetPtr());
    GameState loaded;
    loaded.Load("../escape", GAME_MODE_WORDS_REMAINING);
    EXPECT_EQ(1, loaded.mbGameActive);
}

// A load has to be all or nothing: the receiving game starts with level 4 and score 99, values the
// good file does not hold, so a partly applied file shows.
TEST_F(SaveFixture, DamagedFilesLeaveTheGameAsItWas)
{
    Start(9, GAME_MODE_WORDS_REMAINING, DIFFICULTY_HARD);
    mtGame.Save("Good");
    std::string good = ReadFile("Good");

    // Works on a copy, so the good file stays usable for the next case.
    auto withInt = [&](size_t offset, int value) {
        std::string bytes = good;
        bytes.replace(offset, 4, Le32(value));
        return bytes;
    };
    // The generator's output is fixed by its seed, so the noise is identical on each run.
    std::mt19937 random(11);
    std::string noise;
    for (int i = 0; i < 3000; i++)
        noise.push_back((char)random());
    std::string badTile = good;
    badTile[8] = (char)0x7F;
    // The cuts fall inside the version, the cells and the state block. The changed numbers lie
    // just or far outside their range: 52 is one past the finished-game level 51, and 21 is one
    // more than the selection slots.
    std::vector<std::string> damaged = {
        std::string(),
        good.substr(0, 3),
        good.substr(0, 1000),
        good.substr(0, kStateOffset + 30),
        noise,
        withInt(kStateOffset, 7),           // game mode
        withInt(kStateOffset + 4, -1),      // difficulty
        withInt(kStateOffset + 12, 52),     // level
        withInt(kStateOffset + 8, 2000000000), // score
        withInt(kStateOffset + 24, -2000000000), // words remaining
        withInt(kStateOffset + 12, 0),
        withInt(kStateOffset + 36, 21),     // selection count
        withInt(kStateOffset + 64, 0x7FFFFFF0), // a string length
        badTile,
    };
    for (size_t i = 0; i < damaged.size(); i++)
    {
        WriteFile("Bad", damaged[i]);
        GameState game;
        game.ResetGame(1);
        game.miLevel = 4;
        game.miScore = 99;
        game.Load("Bad", GAME_MODE_TIMED);
        EXPECT_EQ(4, game.miLevel) << "case " << i;
        EXPECT_EQ(99, game.miScore) << "case " << i;
        EXPECT_EQ(1, game.mbGameActive) << "case " << i;
    }

    // A finished game (level 51) keeps its profile.
    Start(50, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    mtGame.miLevel = 51;
    mtGame.mPlayerProfile.miTotalWords = 321;
    mtGame.Save("Done");
    GameState done;
    done.Load("Done", GAME_MODE_WORDS_REMAINING);
    EXPECT_EQ(51, done.miLevel);
    EXPECT_EQ(321, done.mPlayerProfile.miTotalWords);

    // A tile on a cell that is not part of the board is dropped.
    Start(9, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    // Takes the first cell outside the board; on a level without such cells the check is skipped.
    int hx = -1, hy = -1;
    for (int x = 0; x < 9 && hx < 0; x++)
        for (int y = 0; y < 9 && hx < 0; y++)
            if (!mtGame.GetLevelDesign()->IsPlayable(x, y))
            {
                hx = x;
                hy = y;
            }
    if (hx >= 0)
    {
        mtGame.machLetter[hx][hy] = 'Q';
        mtGame.Save("Hole");
        GameState hole;
        hole.Load("Hole", GAME_MODE_WORDS_REMAINING);
        EXPECT_EQ(LETTER_EMPTY, hole.machLetter[hx][hy]);
    }

    // A profile section cut short still gives the game; its missing fields keep their values.
    WriteFile("Short", good.substr(0, good.size() - 150));
    // The lost 150 bytes belong to the profile at the end, so level 9 must still load, and tip
    // flags that were not read must hold a proper 0 or 1.
    GameState game;
    game.Load("Short", GAME_MODE_WORDS_REMAINING);
    EXPECT_EQ(9, game.miLevel);
    for (int shown : game.mPlayerProfile.mabTutorialTipShown)
        EXPECT_TRUE(shown == 0 || shown == 1);
}
