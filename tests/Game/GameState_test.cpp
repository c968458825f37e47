/*
 * Plays the word game through the shared object mtGame and checks the rules for selecting,
 * scoring, refilling, hints, scrambles, tips and the end of a level or game. A test usually calls
 * Start for a level, mode and difficulty, overwrites cells or counters to reach the wanted
 * situation, runs one game call, and compares the resulting fields. Board arrays are indexed
 * column first, then row, with row 0 at the top. Tests that involve tips, buttons or window state
 * also point gptWindowGame at a local WindowGame after Start. Tables of cases call Start again or
 * reset the fields they depend on, so one row does not lean on the result of the row before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <SDL/SDL.h>
#include <sys/stat.h>

#include "GameFixture.h"
#include "Config.h"
#include "Dictionary.h"
#include "GameConstants.h"
#include "GameState.h"
#include "HighScoreTable.h"
#include "InterfaceBase.h"
#include "Language.h"
#include "LevelDesign.h"
#include "PL_OS.h"
#include "TestSupport.h"
#include "Utils.h"
#include "Widget.h"
#include "WindowGame.h"
#include "Zone.h"

namespace
{

// Replays the five tutorial words in order on the designed board. The order matters, because
// submitting a word changes the letters that the later paths cross. A failure at one word
// therefore usually makes the rest meaningless, which is why the spelling check is an ASSERT.
TEST_F(GameFixture, PlaysLevelOneWithTheTutorialWords)
{
    Start(1, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    ASSERT_EQ(44, mtGame.miWordsRemaining);
    ASSERT_EQ(35, mtGame.CountLettersOnBoard());

    // The path lists column and row pairs in the order the letters are dragged.
    struct Step
    {
        const char* word;
        std::vector<std::pair<int, int>> path;
    };
    // CAKE needs the A that FROG's fall brings down; NINE needs the E that TALE's fall brings down.
    const Step steps[] = {
        {"FROG", {{3, 1}, {4, 2}, {5, 2}, {5, 3}}}, {"CAKE", {{4, 3}, {5, 3}, {6, 3}, {6, 2}}},
        {"TALE", {{0, 3}, {0, 4}, {0, 5}, {0, 6}}}, {"PART", {{3, 4}, {4, 5}, {5, 5}, {6, 6}}},
        {"NINE", {{1, 3}, {1, 4}, {1, 5}, {0, 6}}},
    };
    // A set, because words may share cells and a cell counts as used once. FROG and CAKE share
    // (5,3), TALE and NINE share (0,6), so the used count runs 4, 7, 11, 15, 18 and not up to 20.
    std::set<std::pair<int, int>> green;
    int score = 0;
    int words = 44;
    for (const Step& s : steps)
    {
        std::string spelled;
        for (auto& c : s.path)
            spelled += mtGame.machLetter[c.first][c.second];
        // Read the letters from the live board before dragging, so a wrong refill is told apart
        // from a wrong selection.
        ASSERT_EQ(s.word, spelled) << "the design does not spell " << s.word << " at this point";
        Drag(s.path);
        ASSERT_EQ(4, mtGame.miSelectedCount) << s.word;
        // A four-letter word is worth 20 on level 1 at easy. Five of them bring the score to 100
        // and the word budget from 44 down to 39.
        EXPECT_EQ(20, mtGame.GetCurrentWordScore()) << s.word;
        mtGame.SubmitWord();
        score += 20;
        words -= 1;
        green.insert(s.path.begin(), s.path.end());
        EXPECT_EQ(score, mtGame.miScore) << s.word;
        EXPECT_EQ(words, mtGame.miWordsRemaining) << s.word;
        EXPECT_EQ((int)green.size(), mtGame.CountUsedLettersOnBoard()) << s.word;
        EXPECT_STREQ(s.word, mtGame.mcLastSubmittedWord.GetPtr());
        EXPECT_EQ(0, mtGame.miSelectedCount);
        // The used cells are refilled at once and the new tiles fall into place.
        EXPECT_EQ(35, mtGame.CountLettersOnBoard()) << s.word;
        // Let the falling tiles come to rest before the next word is read and dragged. After this
        // no cell of the path may still carry the falling flag.
        Settle();
        for (auto& c : s.path)
            EXPECT_EQ(0u, mtGame.maiTileKind[c.first][c.second] & TILE_KIND_FALLING) << s.word;
    }
    EXPECT_EQ(5, mtGame.miWordsThisLevel);
    // All five words have four letters, so on equal length the later word replaces the longest
    // one.
    EXPECT_STREQ("NINE", mtGame.mcLongestWordThisLevel.GetPtr());
}

// Checks when a level is dealt its designed letters and when it gets random ones. A finished level
// whose tips were seen is dealt afresh, while unseen tips or an unfinished level bring the design
// back. Level 32 keeps its design in English even when already finished, but not in another
// language.
TEST_F(GameFixture, DesignedLettersAndReplays)
{
    struct Case
    {
        const char* what;
        int level, highestDone, tipsShown;
        const char* language;
        bool designed;
    };
    const Case cases[] = {
        {"first time on level 1", 1, 0, 0, "English", true},
        {"level 1 finished, tips seen", 1, 1, 1, "English", false},
        {"level 1 finished, tips not seen", 1, 1, 0, "English", true},
        {"level 2 finished, tip seen", 2, 2, 1, "English", false},
        {"level 2, only level 1 finished", 2, 1, 1, "English", true},
        {"level 32 in English", 32, 40, 1, "English", true},
        {"level 32 in another language", 32, 40, 1, "Deutsch", false},
    };
    for (const Case& c : cases)
    {
        // The language is replaced before the designs are set up and the board is dealt, so a case
        // does not inherit the language of the one before.
        LanguageCleanup();
        LanguageInitFromText((Strings() + "2 \"" + c.language + "\"\n").c_str());
        InitLevelDesigns();
        mtGame.ResetGame(1);
        // ResetGame comes first, and the level and profile are overwritten after it. ResetBoard
        // then deals the letters from these values.
        mtGame.miLevel = c.level;
        mtGame.mPlayerProfile.miHighestLevelCompleted = c.highestDone;
        // The same value goes into all three tip flags, so a row need not know which tip belongs
        // to its level.
        for (int tip : {0, 2, 10})
            mtGame.mPlayerProfile.mabTutorialTipShown[tip] = c.tipsShown;
        mtGame.ResetBoard();
        LevelDesign* level = mtGame.GetLevelDesign();
        int designedCells = 0, matching = 0;
        for (int x = 0; x < 9; x++)
            for (int y = 0; y < 9; y++)
                if (level->masCell[x][y].mchLetter > 0 && level->masCell[x][y].mchLetter != LETTER_BLOCKER)
                {
                    designedCells++;
                    matching += mtGame.machLetter[x][y] == level->masCell[x][y].mchLetter;
                }
        // Without a fair number of designed cells the comparisons below would prove little.
        ASSERT_GT(designedCells, 10) << c.what;
        if (c.designed)
        {
            EXPECT_EQ(designedCells, matching) << c.what;
        }
        else
        {
            // Random letters can agree with the design by chance, so some matches are allowed as
            // long as they stay under half.
            EXPECT_LT(matching, designedCells / 2) << c.what;
        }
    }
}

// Follows the tips from one Update to the next. Update looks at the board and the selection and
// opens, changes or closes the balloon, so each step of the player is followed by an Update before
// the tip id is checked.
TEST_F(GameFixture, TutorialTipsLeadThroughLevelOne)
{
    Start(1, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    WindowGame window;
    gptWindowGame = &window;
    // SDL keeps the mouse state with its video subsystem, and the tip that points at Submit
    // depends on the button being up.
    SDL_InitSubSystem(SDL_INIT_VIDEO);

    mtGame.Update();
    ASSERT_EQ(0, window.miHelpTextId);
    EXPECT_TRUE(mtGame.maiCellFlags[4][2] & CELL_FLAG_CYCLE_HIGHLIGHT);
    // The flag is set as soon as the tip opens, not when the player has followed it.
    EXPECT_EQ(1, mtGame.mPlayerProfile.mabTutorialTipShown[0]);

    Drag({{3, 1}, {4, 2}, {5, 2}, {5, 3}});
    ASSERT_EQ(4, mtGame.miSelectedCount);
    mtGame.Update(); // four tiles and the button up: point at Submit
    EXPECT_EQ(1, window.miHelpTextId);
    EXPECT_TRUE(mtGame.maiCellFlags[4][2] & CELL_FLAG_CYCLE_HIGHLIGHT);

    mtGame.SubmitWord();
    Settle();
    mtGame.Update(); // FROG done: the balloon goes
    EXPECT_EQ(-1, window.miHelpTextId);
    EXPECT_FALSE(mtGame.maiCellFlags[4][2] & CELL_FLAG_CYCLE_HIGHLIGHT);
    // Closing the old balloon and opening the next take separate Updates: the first leaves the id
    // at -1, the second sets it to 2.
    mtGame.Update(); // CAKE's letters stand on its path
    EXPECT_EQ(2, window.miHelpTextId);

    Drag({{4, 3}, {5, 3}, {6, 3}, {6, 2}});
    mtGame.SubmitWord();
    Settle();
    mtGame.Update();
    // The id after CAKE is 4, so tip ids on this level are not consecutive.
    EXPECT_EQ(4, window.miHelpTextId);
    EXPECT_EQ(HELP_TEXT_POSITION_LEFT_OF_BOARD, window.miHelpTextPosition);
}

// Tip 13 points at a wildcard, and its side depends on the wildcard's row. The two level 25 rows
// pin the border: row 4 still gets the up arrow, row 5 already gets the right arrow.
TEST_F(GameFixture, TheWildcardTipStandsWhereItFitsOnTheScreen)
{
    // Balloons below a tile near the top, above and beside a tile near the bottom.
    struct Case
    {
        int level, x, y;
        int position;
    };
    const Case cases[] = {
        {5, 1, 0, HELP_TEXT_POSITION_UP_ARROW},    // designed wildcard in the top row
        {3, 1, 6, HELP_TEXT_POSITION_RIGHT_ARROW}, // designed wildcard low on the board
        {25, 0, 4, HELP_TEXT_POSITION_UP_ARROW},
        {25, 0, 5, HELP_TEXT_POSITION_RIGHT_ARROW},
    };
    for (const Case& c : cases)
    {
        Start(c.level, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
        WindowGame window;
        gptWindowGame = &window;
        // Turn the other wildcards into plain letters, so that the tip has a single tile to point
        // at and the expected position is certain.
        for (int x = 0; x < 9; x++)
            for (int y = 0; y < 9; y++)
                if (mtGame.machLetter[x][y] == LETTER_WILDCARD && (x != c.x || y != c.y))
                    mtGame.machLetter[x][y] = 'E';
        mtGame.machLetter[c.x][c.y] = LETTER_WILDCARD;
        mtGame.Update();
        ASSERT_EQ(13, window.miHelpTextId) << c.level;
        EXPECT_TRUE(mtGame.maiCellFlags[c.x][c.y] & CELL_FLAG_CYCLE_HIGHLIGHT) << c.level;
        EXPECT_EQ(c.position, window.miHelpTextPosition) << c.level << " row " << c.y;
        // The window dies at the end of this pass, and the next Start must not find a pointer to
        // it.
        gptWindowGame = NULL;
    }
}

// Columns are staggered like hexagons. From an odd column the neighbours to the side are in the
// same row and the row below, from an even column in the same row and the row above. The table
// also pins how pressing and dragging differ when the target is already selected or is not
// adjacent.
TEST_F(GameFixture, SelectionRules)
{
    Start(3, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    // With dragging 0 the move is a fresh press, with 1 the pointer is moved while held down.
    struct Move
    {
        int x, y, dragging;
    };
    struct Case
    {
        const char* what;
        std::vector<Move> moves;
        std::vector<std::pair<int, int>> path;
    };
    const Case cases[] = {
        {"odd column: right in the same row", {{3, 2, 0}, {4, 2, 1}}, {{3, 2}, {4, 2}}},
        {"odd column: right in the row below", {{3, 2, 0}, {4, 3, 1}}, {{3, 2}, {4, 3}}},
        {"even column: the row above and the same row",
         {{4, 3, 0}, {5, 2, 1}, {6, 3, 1}},
         {{4, 3}, {5, 2}, {6, 3}}},
        {"odd column: not the row above", {{3, 3, 0}, {4, 2, 1}}, {{3, 3}}},
        {"even column: not the row below", {{4, 2, 0}, {5, 3, 1}}, {{4, 2}}},
        {"drag back cuts the path", {{2, 2, 0}, {2, 3, 1}, {2, 4, 1}, {2, 3, 1}}, {{2, 2}, {2, 3}}},
        {"drag into a cell next to an earlier tile jumps back",
         {{2, 1, 0}, {2, 2, 1}, {2, 3, 1}, {3, 0, 1}},
         {{2, 1}, {3, 0}}},
        {"press away from the path starts again", {{2, 1, 0}, {2, 2, 1}, {6, 4, 0}}, {{6, 4}}},
        {"drag away from the path changes nothing", {{2, 1, 0}, {2, 2, 1}, {6, 4, 1}}, {{2, 1}, {2, 2}}},
        {"press on the only tile deselects it", {{4, 4, 0}, {4, 4, 0}}, {}},
        {"drag staying on the only tile keeps it", {{4, 4, 0}, {4, 4, 1}}, {{4, 4}}},
        {"press on an earlier tile cuts after it", {{2, 1, 0}, {2, 2, 1}, {2, 3, 1}, {2, 1, 0}}, {{2, 1}}},
        {"clearing", {{2, 1, 0}, {2, 2, 1}, {-1, 0, 0}}, {}},
    };
    for (const Case& c : cases)
    {
        // Each case starts with no selection and no previous cell.
        mtGame.miSelectedCount = 0;
        int px = -1, py = -1;
        for (const Move& m : c.moves)
        {
            // The handler is also given the cell of the previous move, so the loop hands on px and
            // py just as a moving pointer would. A column of -1 is off the board and clears the
            // selection.
            mtGame.HandleMousePress(m.x, m.y, px, py, m.dragging);
            px = m.x;
            py = m.y;
        }
        EXPECT_EQ(c.path, Selection()) << c.what;
    }
}

// A path holds at most 20 tiles. At the limit a drag cannot lengthen it, but can still cut it back
// to an earlier neighbour and continue from there.
TEST_F(GameFixture, SelectionStopsAtTwentyTiles)
{
    Start(25, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    // A snake down column 0, up column 1 and into column 2: 9 + 9 + 2 tiles.
    std::vector<std::pair<int, int>> path;
    for (int y = 0; y < 9; y++)
        path.push_back({0, y});
    for (int y = 8; y >= 0; y--)
        path.push_back({1, y});
    path.push_back({2, 0});
    path.push_back({2, 1});
    Drag(path);
    ASSERT_EQ(20, mtGame.miSelectedCount);
    // (3, 1) touches only the last tile: nothing happens.
    mtGame.HandleMousePress(3, 1, 2, 1, 1);
    EXPECT_EQ(20, mtGame.miSelectedCount);
    EXPECT_EQ(2, mtGame.GetSelectedX(19));
    // Index 20 is one past the last tile, and the getter answers 0 for it.
    EXPECT_EQ(0, mtGame.GetSelectedX(20));
    // (2, 2) also touches the seventeenth tile (1, 1): the path is cut back there and the tile appended.
    mtGame.HandleMousePress(2, 2, 3, 1, 1);
    // Column 0 gives tiles 1 to 9, and column 1 read upwards makes (1,2) the sixteenth and (1,1)
    // the seventeenth. Cell (2,2) touches both, and the later one wins: 17 tiles are kept and the
    // new one makes 18.
    EXPECT_EQ(18, mtGame.miSelectedCount);
    EXPECT_EQ(2, mtGame.GetSelectedX(17));
    EXPECT_EQ(2, mtGame.GetSelectedY(17));
}

// While a tutorial tip is up, the selection accepts just what the tip asks for. Tip 0 wants the
// FROG path from its first tile, and tip 1 wants Submit, so the board is frozen.
TEST_F(GameFixture, TutorialScriptGatesTheSelection)
{
    Start(1, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    WindowGame window;
    gptWindowGame = &window;
    window.ShowHelpText("tip", 0, 0.5f, 0.4f, HELP_TEXT_POSITION_UP_ARROW, 0);
    // Cell (5,2) lies on the FROG path but is not its start, so the press is refused.
    Press(5, 2);
    EXPECT_EQ(0, mtGame.miSelectedCount);
    Drag({{3, 1}, {4, 2}, {5, 2}});
    EXPECT_EQ(3, mtGame.miSelectedCount);
    EXPECT_EQ(1, window.mbDragging);
    EXPECT_EQ(3, window.miTilesAddedThisDrag);
    // A three-tile word is not taken while the tip asks for four.
    mtGame.SubmitWord();
    EXPECT_EQ(0, mtGame.miWordsThisLevel);

    window.ShowHelpText("tip", 1, 0.5f, 0.4f, HELP_TEXT_POSITION_DOWN_ARROW, 0);
    // The call returns 1 although nothing is selected, and the three tiles chosen before remain.
    EXPECT_EQ(1, mtGame.HandleMousePress(0, 3, 0, 3, 0));
    EXPECT_EQ(3, mtGame.miSelectedCount);
}

// The base score doubles with each letter: 10 for three, 20 for four, 40 for five, 80 for six and
// 320 for eight. It is multiplied by 1, 2 or 4 for the difficulty and by a level factor, which is
// 1 on level 1, 2 on level 3 and 9 on level 17. HOUSETOP on level 17 at easy gives 320 * 9 = 2880.
TEST_F(GameFixture, Scoring)
{
    // wordsUsed is compared in words-remaining mode alone. The tiles string holds one character
    // per tile, so a tile that stands for two letters makes the word longer than the string.
    struct Case
    {
        int level, mode, difficulty;
        const char* tiles;
        int column, top;
        int score, wordsUsed, bonusUnits;
    };
    const Case cases[] = {
        {1, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY, "CAT", 0, 2, 10, 1, 0},
        {1, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY, "QIT", 0, 2, 20, 1, 0},   // QU counts twice
        {1, GAME_MODE_WORDS_REMAINING, DIFFICULTY_MEDIUM, "tEN", 0, 2, 40, 1, 0}, // THEN
        {1, GAME_MODE_WORDS_REMAINING, DIFFICULTY_HARD, "CAT", 0, 2, 40, 1, 0},
        {3, GAME_MODE_WORDS_REMAINING, DIFFICULTY_MEDIUM, "CAT", 2, 1, 40, 1, 0},
        {1, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY, "HOUSE", 0, 2, 40, 1,
         0}, // five letters still cost a word
        {17, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY, "HOUSES", 8, 0, 720, 0,
         1}, // six: free and one bonus word
        {17, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY, "HOUSETOP", 8, 0, 2880, 0, 3},
        {17, GAME_MODE_TIMED, DIFFICULTY_EASY, "HOUSE", 8, 0, 360, 0, 1}, // five letters: one 4-second unit
        {17, GAME_MODE_TIMED, DIFFICULTY_EASY, "COPSE", 8, 0, 360, 0, 1},
        {17, GAME_MODE_TIMED, DIFFICULTY_EASY, "TOPS", 8, 0, 180, 1, 0},
        {17, GAME_MODE_TIMED, DIFFICULTY_EASY, "XXX", 8, 0, 0, 0, 0}, // not a word
    };
    for (const Case& c : cases)
    {
        Start(c.level, c.mode, c.difficulty);
        // Start from half a meter, so that a gain is not hidden by the upper end of the range.
        mtGame.mfMeter = 0.5f;
        int words = mtGame.miWordsRemaining;
        SelectDown(c.column, c.top, c.tiles);
        // The score shown before submitting must be the one that is paid. For XXX both are 0, and
        // the rejected word costs nothing.
        EXPECT_EQ(c.score, mtGame.GetCurrentWordScore()) << c.tiles;
        mtGame.SubmitWord();
        EXPECT_EQ(c.score, mtGame.miScore) << c.tiles;
        EXPECT_EQ(c.bonusUnits, mtGame.miBonusLetterCount) << c.tiles;
        if (c.mode == GAME_MODE_WORDS_REMAINING)
        {
            // A long word on level 17 is free and adds its units: HOUSETOP leaves words - 0 + 3.
            // The pending delta holds the same gain with its sign reversed.
            EXPECT_EQ(words - c.wordsUsed + c.bonusUnits, mtGame.miWordsRemaining) << c.tiles;
            EXPECT_EQ(-c.bonusUnits, mtGame.miPendingWordsDelta) << c.tiles;
        }
        else
        {
            // A unit is worth 4 seconds, and the meter is a fraction of the whole time, which at
            // easy is the level's allowed seconds times 1.6. The pending delta is again the
            // negative of the gain.
            float delta = 4.0f * c.bonusUnits / (gasLevelDesign[c.level - 1].miSecondsAllowed * 1.6f);
            EXPECT_NEAR(0.5f + delta, mtGame.mfMeter, 1e-5f) << c.tiles;
            EXPECT_NEAR(-delta, mtGame.mfPendingMeterDelta, 1e-5f) << c.tiles;
        }
    }
}

// Looking up another word must not replace the result for the selected one. After the submit, the
// last word, the longest word and the copycat letter must all come from CATS, whatever was
// searched in between.
TEST_F(GameFixture, ASearchBetweenSelectingAndSubmittingKeepsTheSelectedWord)
{
    // The play screen shows the word (building the cache), then an idle hint or a
    // redraw looks up other words before the player submits.
    struct Case
    {
        const char* what;
        bool hint;
        const char* otherLookup;
    };
    const Case cases[] = {
        {"idle hint search", true, NULL},
        {"a valid word looked up", false, "ZOO"},
        {"an invalid word looked up", false, "XQXQ"},
    };
    for (const Case& c : cases)
    {
        Start(17, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
        mtGame.mPlayerProfile.miHighestLevelCompleted = 5;
        SelectDown(8, 0, "CATS");
        // This call builds the cached result that the lookup below could disturb, so it has to
        // come first.
        ASSERT_STREQ("CATS", mtGame.GetCurrentValidatedWord().GetPtr()) << c.what;
        if (c.hint)
            mtGame.FindHintWord();
        else
            mtDictionary.IsValidWord(c.otherLookup, 1);
        mtGame.SubmitWord();
        EXPECT_STREQ("CATS", mtGame.mcLastSubmittedWord.GetPtr()) << c.what;
        EXPECT_STREQ("CATS", mtGame.mcLongestWordThisLevel.GetPtr()) << c.what;
        // The copycat letter is the last letter of the submitted word.
        EXPECT_EQ('S', mtGame.mchCopycatLetter) << c.what;
        EXPECT_EQ(1, mtGame.mPlayerProfile.miTotalWords) << c.what;
    }
}

// Once the bonus units would pass the cap, 40 when timed and 20 in words-remaining mode, the count
// jumps to 99 and stays there for the level. HOUSETOP is worth 4 units when timed, so 36 reaches
// exactly 40 and is still counted, while 37 would make 41 and gives 99. In words mode it is worth
// 3, so 17 gives 20 and 18 gives 99.
TEST_F(GameFixture, BonusCapEndsTheLevelsBonuses)
{
    struct Case
    {
        int mode, before;
        const char* tiles;
        int after;
    };
    const Case cases[] = {
        {GAME_MODE_TIMED, 37, "HOUSETOP", 99},           {GAME_MODE_TIMED, 36, "HOUSETOP", 40},
        {GAME_MODE_WORDS_REMAINING, 18, "HOUSETOP", 99}, {GAME_MODE_WORDS_REMAINING, 17, "HOUSETOP", 20},
        {GAME_MODE_WORDS_REMAINING, 99, "HOUSES", 99},
    };
    for (const Case& c : cases)
    {
        Start(17, c.mode, DIFFICULTY_EASY);
        mtGame.miBonusLetterCount = c.before;
        int words = mtGame.miWordsRemaining;
        SelectDown(8, 0, c.tiles);
        mtGame.SubmitWord();
        EXPECT_EQ(c.after, mtGame.miBonusLetterCount) << c.mode << " " << c.before;
        if (c.after == 99 && c.mode == GAME_MODE_WORDS_REMAINING)
        {
            // The long word itself is still free, but no bonus words are added, so the budget
            // stays the same.
            EXPECT_EQ(words, mtGame.miWordsRemaining);
        }
    }
}

// Submitting marks all three cells green and as part of the last word, but not every used tile is
// taken away: design-fixed tiles and super wildcards stay in place.
TEST_F(GameFixture, UsedTilesAndSpecialCells)
{
    // Level 10: a design-fixed T in the top right corner.
    Start(10, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    ASSERT_EQ('T', mtGame.machLetter[8][0]);
    ASSERT_TRUE(mtGame.maiCellFlags[8][0] & CELL_FLAG_FIXED);
    mtGame.machLetter[7][0] = LETTER_WILDCARD;
    mtGame.machLetter[7][1] = LETTER_SUPER_WILDCARD;
    Drag({{8, 0}, {7, 0}, {7, 1}});
    ASSERT_EQ(1, mtGame.IsCurrentWordValid());
    mtGame.SubmitWord();
    // The fixed tile and the super wildcard stay; the wildcard was used up and its cell refilled.
    EXPECT_EQ('T', mtGame.machLetter[8][0]);
    EXPECT_EQ(LETTER_SUPER_WILDCARD, mtGame.machLetter[7][1]);
    EXPECT_NE(LETTER_WILDCARD, mtGame.machLetter[7][0]);
    EXPECT_NE(LETTER_EMPTY, mtGame.machLetter[7][0]);
    for (auto c : std::vector<std::pair<int, int>>{{8, 0}, {7, 0}, {7, 1}})
    {
        EXPECT_TRUE(mtGame.maiCellFlags[c.first][c.second] & CELL_FLAG_GREEN);
        EXPECT_TRUE(mtGame.maiCellFlags[c.first][c.second] & CELL_FLAG_IN_LAST_WORD);
    }
    // The wildcards resolved to the best-rated word: TOW, TON, TOP, TIN, TEN ... all rated 2, TAP first.
    EXPECT_STREQ("TAP", mtGame.mcLastSubmittedWord.GetPtr());
}

// A submitted word opens the locks next to its cells. The word ends at (4,4), so (4,5) opens,
// while (4,7) is three rows away and stays shut.
TEST_F(GameFixture, LocksAreFreedByNeighbours)
{
    // Level 3: locked cells from row 5 down; a word along row 4 frees the locks below it.
    Start(3, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    ASSERT_TRUE(mtGame.maiCellFlags[4][5] & CELL_FLAG_LOCK);
    ASSERT_TRUE(mtGame.maiCellFlags[4][7] & CELL_FLAG_LOCK);
    mtGame.machLetter[4][2] = 'C';
    mtGame.machLetter[4][3] = 'A';
    mtGame.machLetter[4][4] = 'T';
    mtGame.miSelectedCount = 0;
    Drag({{4, 2}, {4, 3}, {4, 4}});
    // Remember the letter under the lock before submitting, because opening the lock must not
    // disturb it.
    char below = mtGame.machLetter[4][5];
    mtGame.SubmitWord();
    EXPECT_FALSE(mtGame.maiCellFlags[4][5] & CELL_FLAG_LOCK);
    // The effect letter records the opened lock with a caret in place of a replaced letter.
    EXPECT_EQ('^', mtGame.machCellEffectLetter[4][5]);
    EXPECT_TRUE(mtGame.maiCellFlags[4][7] & CELL_FLAG_LOCK); // not a neighbour
    // The tile under the lock stayed; the used column above it refilled from the top.
    EXPECT_EQ(below, mtGame.machLetter[4][5]);
    EXPECT_EQ(gasLevelDesign[2].miNumPlayableCells, mtGame.CountLettersOnBoard());
}

// A locked tile does not fall, so it cuts its column in two and nothing from above can reach a gap
// below it. Such a gap has to be filled directly with a new tile, or it would stay empty.
TEST_F(GameFixture, ATileUnderALockGetsANewTile)
{
    Start(3, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    // Column 3: (3,5) is locked, (3,6) and (3,7) below it play.
    char above = mtGame.machLetter[3][4];
    char locked = mtGame.machLetter[3][5];
    mtGame.machLetter[3][6] = LETTER_EMPTY;
    mtGame.MakeLettersFall();
    EXPECT_EQ(above, mtGame.machLetter[3][4]);
    EXPECT_EQ(locked, mtGame.machLetter[3][5]);
    EXPECT_NE(LETTER_EMPTY, mtGame.machLetter[3][6]);
    EXPECT_TRUE(mtGame.maiTileKind[3][6] & TILE_KIND_FALLING);
    // Fall offsets are negative above the cell, so the new tile starts a little higher and drops
    // into its place.
    EXPECT_LT(mtGame.mafFallOffset[3][6], -0.09f);
}

// Counts uses of one cell. A two-step cell goes from half green to green and stays there, a
// reversible cell toggles between green and not green, and an ordinary cell stays green when used
// again.
TEST_F(GameFixture, GreenRulesOfTwoStepAndReversibleCells)
{
    struct Case
    {
        int level;
        std::vector<std::pair<int, int>> path; // the middle cell is the one checked
        int uses;
        bool green, halfGreen;
    };
    const std::vector<std::pair<int, int>> twoStep = {{3, 1}, {3, 2}, {3, 3}};
    const std::vector<std::pair<int, int>> reversible = {{1, 1}, {2, 1}, {3, 1}};
    const Case cases[] = {
        {13, twoStep, 1, false, true},   {13, twoStep, 2, true, false},    {13, twoStep, 3, true, false},
        {6, reversible, 1, true, false}, {6, reversible, 2, false, false}, {6, reversible, 3, true, false},
        {3, twoStep, 2, true, false},
    };
    for (const Case& c : cases)
    {
        Start(c.level, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
        for (int u = 0; u < c.uses; u++)
        {
            // Submitting replaces the used tiles, so CAT is written again before each use.
            for (size_t i = 0; i < c.path.size(); i++)
                mtGame.machLetter[c.path[i].first][c.path[i].second] = "CAT"[i];
            mtGame.miSelectedCount = 0;
            Drag(c.path);
            mtGame.SubmitWord();
            Settle();
        }
        int flags = mtGame.maiCellFlags[c.path[1].first][c.path[1].second];
        EXPECT_EQ(c.green, (flags & CELL_FLAG_GREEN) != 0) << c.level << " uses " << c.uses;
        EXPECT_EQ(c.halfGreen, (flags & CELL_FLAG_HALF_GREEN) != 0) << c.level << " uses " << c.uses;
    }
}

// After a word, a cycler moves on one letter and a copycat takes the word's last letter. The tiles
// sit in row 8 of other columns, away from the submitted word, so the refill does not touch them.
TEST_F(GameFixture, CyclersAndCopycatsChangeAfterEveryWord)
{
    Start(17, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    struct Tile
    {
        int x, y;
        int kind;
        char before, after;
    };
    const Tile tiles[] = {
        {4, 8, TILE_KIND_CYCLER, 'Z', 'A'},       {5, 8, TILE_KIND_CYCLER, 'P', LETTER_QU},
        {6, 8, TILE_KIND_CYCLER, LETTER_QU, 'R'}, {3, 8, TILE_KIND_CYCLER, '@', 'A'},
        {2, 8, TILE_KIND_COPYCAT, 'B', 'T'},
    };
    for (const Tile& t : tiles)
    {
        mtGame.machLetter[t.x][t.y] = t.before;
        mtGame.maiTileKind[t.x][t.y] = t.kind;
    }
    SelectDown(8, 0, "CAT");
    mtGame.SubmitWord();
    for (const Tile& t : tiles)
    {
        EXPECT_EQ(t.after, mtGame.machLetter[t.x][t.y]) << t.x;
        // The effect letter keeps the letter that was replaced.
        EXPECT_EQ(t.before, mtGame.machCellEffectLetter[t.x][t.y]) << t.x;
    }
    // The copycat stores where its letter came from: the T of CAT lies in column 8, row 2.
    EXPECT_EQ(8, mtGame.maiOriginCell[2][8][0]);
    EXPECT_EQ(2, mtGame.maiOriginCell[2][8][1]);
    EXPECT_EQ('T', mtGame.mchCopycatLetter);
}

// A special tile costs one whole credit and the remainder is kept, so 1.3 leaves 0.3 and 0.9 buys
// nothing. The board takes two super wildcards at most; with two present the third turns into an
// ordinary wildcard and the refusal is noted.
TEST_F(GameFixture, SpecialTilesFromCredits)
{
    struct Case
    {
        const char* what;
        float blocker, wildcard, superWildcard;
        int superOnBoard;
        // An expected value of 0 stands for any ordinary letter, since the new tile is then
        // random.
        char expected;
        float blockerLeft;
        int refused;
    };
    const Case cases[] = {
        {"no credit", 0.9f, 0.0f, 0.0f, 0, 0, 0.9f, 0},
        {"blocker", 1.3f, 0.0f, 0.0f, 0, LETTER_BLOCKER, 0.3f, 0},
        {"wildcard", 0.0f, 1.0f, 0.0f, 0, LETTER_WILDCARD, 0.0f, 0},
        {"super wildcard", 0.0f, 0.0f, 1.0f, 1, LETTER_SUPER_WILDCARD, 0.0f, 0},
        {"a third super wildcard is refused", 0.0f, 0.0f, 1.0f, 2, LETTER_WILDCARD, 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        Start(17, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
        // Place the existing super wildcards from the bottom of column 8 upwards, clear of the
        // cell that is to be filled.
        for (int i = 0; i < c.superOnBoard; i++)
            mtGame.machLetter[8][8 - i] = LETTER_SUPER_WILDCARD;
        mtGame.mfBlockerCredit = c.blocker;
        mtGame.mfWildcardCredit = c.wildcard;
        mtGame.mfSuperWildcardCredit = c.superWildcard;
        // One empty cell at the top of column 4 becomes the only candidate.
        mtGame.machLetter[4][6] = LETTER_EMPTY;
        mtGame.MakeLettersFall();
        if (c.expected)
        {
            EXPECT_EQ(c.expected, mtGame.machLetter[4][6]) << c.what;
        }
        else
        {
            EXPECT_TRUE(Dictionary::IsLetter(mtGame.machLetter[4][6])) << c.what;
        }
        EXPECT_NEAR(c.blockerLeft, mtGame.mfBlockerCredit, 1e-5f) << c.what;
        EXPECT_EQ(c.refused, mtGame.mbSuperWildcardRefused) << c.what;
    }
}

// A blocker on the bottom cell leaves the board once it has at most 2 bounces left. With 3 it
// stays, and the window is told that letters are still on the move.
TEST_F(GameFixture, BlockersDropOutAtTheBottom)
{
    Start(17, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    WindowGame window;
    gptWindowGame = &window;
    // This tile must end up in the bottom cell, which shows that the column slid down by one.
    char above = mtGame.machLetter[8][7];
    mtGame.machLetter[8][8] = LETTER_BLOCKER;
    mtGame.maiBouncesLeft[8][8] = 3; // still bouncing too much to leave
    mtGame.MakeLettersFall();
    EXPECT_EQ(LETTER_BLOCKER, mtGame.machLetter[8][8]);
    EXPECT_EQ(1, window.mbLettersFalling);
    mtGame.maiBouncesLeft[8][8] = 2;
    mtGame.MakeLettersFall();
    // Gone; the column slid down and the top cell got a new tile.
    EXPECT_EQ(above, mtGame.machLetter[8][8]);
    EXPECT_EQ(0, window.mbLettersFalling);
    EXPECT_EQ(gasLevelDesign[16].miNumPlayableCells, mtGame.CountLettersOnBoard());
}

// The selection holds cells, not letters. When the column slides down, C moves from row 0 to row 1
// and the selected cells then show a new tile, C and A. The cached word and its validity must be
// worked out again, or Submit would accept a CAT that is no longer there.
TEST_F(GameFixture, ABlockerDroppingOutUnderTheSelectionRefreshesTheWord)
{
    Start(17, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    SelectDown(8, 0, "CAT");
    ASSERT_EQ(1, mtGame.IsCurrentWordValid());
    // While the player builds the next word, a blocker at the foot of the column
    // drops out and the column slides down under the selected cells.
    mtGame.machLetter[8][8] = LETTER_BLOCKER;
    mtGame.maiBouncesLeft[8][8] = 0;
    // The blocker is almost at rest and has no bounces left, so a single update lands it and drops
    // it out.
    mtGame.mafFallOffset[8][8] = -0.01f;
    mtGame.UpdateFallingLetters(16);
    // Make sure the slide really happened before the word is checked.
    ASSERT_EQ('C', mtGame.machLetter[8][1]);
    std::string shown;
    for (int y = 0; y < 3; y++)
        shown += mtGame.machLetter[8][y];
    EXPECT_STREQ(shown.c_str(), mtGame.GetCurrentWord().GetPtr());
    EXPECT_EQ(0, mtGame.IsCurrentWordValid());
    int words = mtGame.miWordsThisLevel;
    mtGame.SubmitWord();
    EXPECT_EQ(words, mtGame.miWordsThisLevel);
}

// A scramble only rearranges tiles, so the multiset of letters is the same before and after.
// Locked tiles and the designed wildcard keep their cells. The scramble also costs meter and a
// word, and repeated ones bring a forced hint closer.
TEST_F(GameFixture, Scramble)
{
    Start(3, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    WindowGame window;
    gptWindowGame = &window;
    std::multiset<char> before = Tiles();
    // Locks are remembered by cell, because the multiset alone would not notice a locked tile that
    // changed places.
    std::map<std::pair<int, int>, char> locked;
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
            if (mtGame.maiCellFlags[x][y] & CELL_FLAG_LOCK)
                locked[{x, y}] = mtGame.machLetter[x][y];
    char designedWildcard = mtGame.machLetter[1][6];
    ASSERT_EQ(LETTER_WILDCARD, designedWildcard);

    mtGame.mfMeter = 0.03f;
    mtGame.miWordsRemaining = 5;
    mtGame.ScrambleLetters(0);
    EXPECT_EQ(before, Tiles());
    for (auto& l : locked)
        EXPECT_EQ(l.second, mtGame.machLetter[l.first.first][l.first.second]);
    EXPECT_EQ(LETTER_WILDCARD, mtGame.machLetter[1][6]); // a designed wildcard never refilled stays
    EXPECT_FLOAT_EQ(0.02f, mtGame.mfMeter);
    EXPECT_EQ(4, mtGame.miWordsRemaining);
    EXPECT_EQ(0, window.miForcedHintTickCount); // the first scramble of a level forces nothing

    int now = PL_TickCount();
    mtGame.ScrambleLetters(0);
    // The second scramble sets the hint about 2.5 seconds ahead. After a word has been made, the
    // next scramble sets it about 6 seconds ahead. The margin of 50 allows for the time the calls
    // take.
    EXPECT_NEAR(now + 2500, window.miForcedHintTickCount, 50);
    mtGame.miWordsThisLevel++;
    mtGame.ScrambleLetters(0);
    EXPECT_NEAR(now + 6000, window.miForcedHintTickCount, 50);

    mtGame.miWordsRemaining = 1;
    // With one word left the count stays at 1 and the board gains a blocker. The number of tiles
    // is unchanged, so the blocker takes the place of another tile.
    mtGame.ScrambleLetters(1);
    EXPECT_EQ(1, mtGame.miWordsRemaining);
    EXPECT_EQ(4, mtGame.miScramblesThisLevel);
    std::multiset<char> after = Tiles();
    EXPECT_EQ(before.size(), after.size());
    EXPECT_EQ(before.count(LETTER_BLOCKER) + 1, after.count(LETTER_BLOCKER));
}

// Both blockers start at the top of column 8, outside the green area in the lower right, so the
// scramble has to move them to pass.
TEST_F(GameFixture, ScrambledBlockersPreferGreenCells)
{
    Start(17, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    mtGame.miWordsRemaining = 3; // short of words: blockers go where they do no harm
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
            if (x >= 4 && y >= 4 && (mtGame.maiCellFlags[x][y] & CELL_FLAG_PLAYABLE))
                mtGame.maiCellFlags[x][y] |= CELL_FLAG_GREEN;
    mtGame.machLetter[8][0] = LETTER_BLOCKER;
    mtGame.machLetter[8][1] = LETTER_BLOCKER;
    mtGame.ScrambleLetters(0);
    int onGreen = 0, blockers = 0;
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
            if (mtGame.machLetter[x][y] == LETTER_BLOCKER)
            {
                blockers++;
                onGreen += (mtGame.maiCellFlags[x][y] & CELL_FLAG_GREEN) != 0;
            }
    // The total is checked as well, so that a lost blocker cannot pass for a well placed one.
    EXPECT_EQ(2, blockers);
    EXPECT_EQ(2, onGreen);
}

// The search stores a path of cells rather than a word, so the test spells the word from the board
// again. The second half checks that blockers, locked tiles and empty cells do not take part.
TEST_F(GameFixture, HintSearch)
{
    Start(25, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    // Every column reads F R O G from the top: the only word on the board is FROG.
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
            if (mtGame.maiCellFlags[x][y] & CELL_FLAG_PLAYABLE)
                mtGame.machLetter[x][y] = "FROG"[y % 4];
    ASSERT_EQ(1, mtGame.FindHintWord());
    std::string word;
    for (int i = 0; i < mtGame.miHintLength; i++)
        word += mtGame.machLetter[mtGame.maiHintX[i]][mtGame.maiHintY[i]];
    EXPECT_EQ("FROG", word);

    // Only blockers, locks and holes: nothing to find, nothing stored.
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
        {
            // The diagonals alternate between blocker, C and empty, and the C cells are locked
            // below, which leaves no usable tile.
            mtGame.machLetter[x][y] = (x + y) % 3 == 0   ? LETTER_BLOCKER
                                      : (x + y) % 3 == 1 ? 'C'
                                                         : LETTER_EMPTY;
            if ((x + y) % 3 == 1)
                mtGame.maiCellFlags[x][y] |= CELL_FLAG_LOCK;
        }
    // The first search left a length of 4. Clear it, so that a value stored by the failed search
    // would show.
    mtGame.miHintLength = 0;
    EXPECT_EQ(0, mtGame.FindHintWord());
    EXPECT_EQ(0, mtGame.miHintLength);
}

// Medium gives about two thirds of the easy word budget and hard a little over half: 44, 29, 23 on
// level 1 and 42, 28, 22 on level 50. The number of tiles on the board does not depend on the
// difficulty.
TEST_F(GameFixture, DifficultyScalesTheBudget)
{
    struct Case
    {
        int level, difficulty, words;
    };
    const Case cases[] = {{1, 0, 44}, {1, 1, 29}, {1, 2, 23}, {50, 0, 42}, {50, 1, 28}, {50, 2, 22}};
    for (const Case& c : cases)
    {
        Start(c.level, GAME_MODE_WORDS_REMAINING, c.difficulty);
        EXPECT_EQ(c.words, mtGame.miWordsRemaining) << c.level << " " << c.difficulty;
        EXPECT_EQ(gasLevelDesign[c.level - 1].miNumPlayableCells, mtGame.CountLettersOnBoard());
    }
}

// The bonus passes through three calls: LevelUpBegin works it out and updates the profile,
// ApplyBonuses pays it, and LevelUpFinish moves on to the next level. When ApplyBonuses has
// already run, LevelUpFinish must not pay again.
TEST_F(GameFixture, LevelEndBonuses)
{
    struct Case
    {
        int level, mode, difficulty;
        float meter;
        int wordsLeft;
        int bonusSeconds, bonusScore;
    };
    const Case cases[] = {
        {1, GAME_MODE_TIMED, DIFFICULTY_EASY, 0.5f, 0, 188, 188 * 10},
        {1, GAME_MODE_TIMED, DIFFICULTY_HARD, 0.5f, 0, 87, 87 * 40},
        {3, GAME_MODE_WORDS_REMAINING, DIFFICULTY_MEDIUM, 1.0f, 2, 0, 320},
        {3, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY, 1.0f, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        Start(c.level, c.mode, c.difficulty);
        mtGame.miScore = 1000;
        mtGame.mfMeter = c.meter;
        mtGame.miWordsRemaining = c.wordsLeft;
        mtGame.LevelUpBegin();
        if (c.mode == GAME_MODE_TIMED)
        {
            EXPECT_EQ(c.bonusSeconds, mtGame.miTimeBonusSeconds) << c.level;
        }
        EXPECT_EQ(c.level, mtGame.mPlayerProfile.miHighestLevelCompleted);
        EXPECT_EQ(1, mtGame.mPlayerProfile.miLevelsCompleted);
        mtGame.ApplyBonuses();
        EXPECT_EQ(1000 + c.bonusScore, mtGame.miScore) << c.level;
        // The displayed score catches up at once instead of counting up.
        EXPECT_EQ(mtGame.miScore, mtGame.miDisplayedScore);
        mtGame.LevelUpFinish();
        EXPECT_EQ(1000 + c.bonusScore, mtGame.miScore) << "paid twice on level " << c.level;
        EXPECT_EQ(c.level + 1, mtGame.miLevel);
        EXPECT_EQ(1.0f, mtGame.mfMeter);
        // The design table starts at index 0, so the index c.level is already the next level.
        EXPECT_EQ(gasLevelDesign[c.level].miNumPlayableCells, mtGame.CountLettersOnBoard());
    }
}

// Solving is detected inside SubmitWord. It changes the window state, sets the time for moving on
// about 1.1 seconds ahead and switches the three buttons off, so the player cannot act in between.
TEST_F(GameFixture, TheWordThatGreensTheLastCellSolvesTheLevel)
{
    Start(17, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    WindowGame window;
    gptWindowGame = &window;
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
            if (mtGame.maiCellFlags[x][y] & CELL_FLAG_PLAYABLE)
                mtGame.maiCellFlags[x][y] |= CELL_FLAG_GREEN;
    // Row 1 of column 8 is the one cell still missing, and the A of CAT covers it.
    mtGame.maiCellFlags[8][1] &= ~CELL_FLAG_GREEN;
    // The local window starts without these buttons, so add them under the ids that are looked up
    // after the submit.
    for (int id : {WID_MAIN_BUT_MENU, WID_MAIN_BUT_SUBMIT, WID_MAIN_BUT_SCRAMBLE})
    {
        Zone* button = new Zone;
        button->Init();
        button->miID = id;
        window.AddWidget(button);
    }
    SelectDown(8, 0, "CAT");
    int now = PL_TickCount();
    mtGame.SubmitWord();
    EXPECT_EQ(WINDOW_GAME_STATE_PUZZLE_SOLVED, window.miState);
    EXPECT_NEAR(now + 1100, window.miStateAdvanceTickCount, 50);
    EXPECT_EQ(300, window.miFlashDurationMs);
    for (int id : {WID_MAIN_BUT_MENU, WID_MAIN_BUT_SUBMIT, WID_MAIN_BUT_SCRAMBLE})
        EXPECT_TRUE(window.GetWidget(id)->miFlags & WIDGET_FLAG_INACTIVE) << id;
    // Cleanup comes last, because the checks above still look up the widgets.
    window.Cleanup();
}

// Running out of words or time first starts a countdown, and the game ends in a later Update once
// it has passed. The result then goes to the table for the mode, and giHighlightScore tells which
// entry to mark.
TEST_F(GameFixture, GameOverInBothModesAndAllDifficulties)
{
    // A tick count of 0 means "no countdown"; start past it.
    while (PL_TickCount() < 2)
        SDL_Delay(1);
    for (int mode : {GAME_MODE_WORDS_REMAINING, GAME_MODE_TIMED})
        for (int difficulty : {DIFFICULTY_EASY, DIFFICULTY_MEDIUM, DIFFICULTY_HARD})
        {
            Start(2, mode, difficulty);
            WindowGame window;
            gptWindowGame = &window;
            // An open balloon can stop the clock, which would keep the countdown from starting.
            ShowNoTips();
            // High enough to earn a place in the table, and different for each difficulty.
            mtGame.miScore = 1000000 + difficulty;
            if (mode == GAME_MODE_WORDS_REMAINING)
                mtGame.miWordsRemaining = 0;
            else
                mtGame.mfMeter = 0.0f;
            int now = PL_TickCount();
            mtGame.Update();
            ASSERT_NE(0, mtGame.miGameOverTickCount) << mode << " " << difficulty;
            if (mode == GAME_MODE_WORDS_REMAINING)
            {
                EXPECT_NEAR(now + 720, mtGame.miGameOverTickCount, 50);
            }
            // The countdown has started, but the game is not over yet.
            EXPECT_EQ(0, mtGame.mbGameOver);
            // The countdown has run out (a count of 0 would mean none, so use 1).
            mtGame.miGameOverTickCount = 1;
            mtGame.Update();
            EXPECT_EQ(1, mtGame.mbGameOver) << mode << " " << difficulty;
            EXPECT_EQ(0, mtGame.miGameOverTickCount);
            EXPECT_EQ(0.0f, mtGame.mfMeter);
            EXPECT_EQ(mode == GAME_MODE_TIMED ? HIGH_SCORE_TABLE_TIMED : HIGH_SCORE_TABLE_WORDS_REMAINING,
                      giHighlightScoreType);
            EXPECT_GE(giHighlightScore, 0);
            gptWindowGame = NULL;
        }
}

// With no words left, an Update in normal play would start the countdown, as the game over test
// shows for this level. Each case adds one condition that must hold it back.
TEST_F(GameFixture, TheClockStopsOutsideThePlayingState)
{
    Start(2, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    WindowGame window;
    gptWindowGame = &window;
    ShowNoTips();
    mtGame.miWordsRemaining = 0;
    // A dialog on the application's dialog stack.
    InterfaceBase application;
    application.miDialogDepth = 1;
    struct Case
    {
        const char* what;
        int state;
        bool helpText;
        int falling;
        bool dialog;
    };
    const Case cases[] = {
        {"solved", WINDOW_GAME_STATE_PUZZLE_SOLVED, false, 0, false},
        {"help balloon that only its button closes", WINDOW_GAME_STATE_PLAYING, true, 0, false},
        {"a dialog is open", WINDOW_GAME_STATE_PLAYING, false, 0, true},
        {"blocker about to drop", WINDOW_GAME_STATE_PLAYING, false, 1, false},
    };
    for (const Case& c : cases)
    {
        gptInterfaceBase = c.dialog ? &application : NULL;
        window.miState = c.state;
        window.mcHelpText = c.helpText ? "help" : "";
        window.miHelpTextId = c.helpText ? 14 : -1;
        // A blocker on the bottom row while tiles still move is about to drop out.
        if (c.falling)
        {
            mtGame.machLetter[2][7] = LETTER_BLOCKER;
            mtGame.maiBouncesLeft[2][7] = 3;
            mtGame.mafFallOffset[1][0] = -0.5f;
        }
        // Clear the countdown, so that a value left by an earlier case cannot decide this one.
        mtGame.miGameOverTickCount = 0;
        mtGame.Update();
        EXPECT_EQ(0, mtGame.miGameOverTickCount) << c.what;
    }
    // The application object is local to the test, so the global pointer must not outlive it.
    gptInterfaceBase = NULL;
}

// A tip that is held back by a dialog must not be marked as shown, or the player would never see
// it. Once the dialog depth is back to 0, the next Update opens it.
TEST_F(GameFixture, NoTipOpensOverADialog)
{
    Start(1, GAME_MODE_WORDS_REMAINING, DIFFICULTY_EASY);
    WindowGame window;
    gptWindowGame = &window;
    InterfaceBase application;
    application.miDialogDepth = 1;
    gptInterfaceBase = &application;
    mtGame.Update();
    EXPECT_FALSE(window.IsHelpTextVisible());
    EXPECT_EQ(0, mtGame.mPlayerProfile.mabTutorialTipShown[0]);
    application.miDialogDepth = 0;
    mtGame.Update();
    EXPECT_EQ(0, window.miHelpTextId);
    gptInterfaceBase = NULL;
}

} // namespace
