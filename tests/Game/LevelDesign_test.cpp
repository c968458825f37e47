/*
 * Checks how level layouts written as rows of characters become finished level records. SetDesign
 * parses the rows into a grid indexed [row][column]; Init then turns it to [column][row], fills in
 * the tutorial words and works out counts, blocker cap and board position. InitLevelDesigns does
 * this for the shared gasLevelDesign array, which many of the tests read, while others build
 * private copies. The results depend on the texts loaded at that moment, so the language must be
 * set up before the records are built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "GameConstants.h"
#include "GameState.h"
#include "Language.h"
#include "LevelDesign.h"

namespace
{

// Text 1001 feeds level 1 and text 1007 feeds level 2, as the short texts in the tutorial test
// show.
const char* kEnglishTutorialWords =
    "1001 \"FROG\"\n1002 \"CAKE\"\n1003 \"SHOE\"\n1004 \"TALE\"\n1005 \"PART\"\n"
    "1006 \"NINE\"\n1007 \"CANDY\"\n1008 \"PAPER\"\n1009 \"HEART\"\n";

class LevelDesignFixture : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        LanguageCleanup();
        LanguageInitFromText(kEnglishTutorialWords);
    }
    void TearDown() override
    {
        // One test points this at a GameState on its own stack, which no longer exists by now, so
        // the pointer must not reach the next test.
        gptGameState = NULL;
        LanguageCleanup();
        // The array outlives the test and may hold words or flags made from another set of texts,
        // so it is rebuilt once the language is gone.
        InitLevelDesigns();
    }

    // A fresh copy of a level's record, completed as start-up completes it.
    static LevelDesign Designed(int level, int book, int place, int last)
    {
        LevelDesign d;
        // SetDesign takes an index from 0 while the tests speak of levels from 1. It has to run
        // before Init, which works on the parsed grid, and it returns 1 when each row has nine
        // cells.
        EXPECT_EQ(1, d.SetDesign(level - 1)) << "level " << level;
        d.Init(book, place, last);
        return d;
    }
};

TEST_F(LevelDesignFixture, ComputedValuesOfCheckedLevels)
{
    InitLevelDesigns();
    struct Case
    {
        int level;
        int cells, rows, columns, cap;
        float x, y;
    };
    // A count of -1 and an x of 0 mean that the value is not checked for that level. The cap of
    // level 1 follows from its 35 cells: 35 * 0.3 is 10.5, cut to 10. Level 4 has 40 cells and
    // gets 12.
    const Case cases[] = {
        {1, 35, 7, 7, 10, 0.51375f, 0.15417f}, {4, 40, 8, 5, 12, 0.0f, 0.0f},
        {14, -1, 9, 9, -1, 0.45875f, 0.055f},  {18, -1, -1, -1, 16, 0.0f, 0.0f},
        {32, -1, 9, 4, -1, 0.6f, 0.055f},
    };
    for (const Case& c : cases)
    {
        const LevelDesign& d = gasLevelDesign[c.level - 1];
        if (c.cells >= 0)
        {
            EXPECT_EQ(c.cells, d.miNumPlayableCells) << c.level;
        }
        if (c.rows >= 0)
        {
            EXPECT_EQ(c.rows, d.miRowsUsed) << c.level;
        }
        if (c.columns >= 0)
        {
            EXPECT_EQ(c.columns, d.miColumnsUsed) << c.level;
        }
        if (c.cap >= 0)
        {
            EXPECT_EQ(c.cap, d.miMaxBlockers) << c.level;
        }
        if (c.x != 0.0f)
        {
            EXPECT_NEAR(c.x, d.mfBoardX, 0.00001f) << c.level;
            EXPECT_NEAR(c.y, d.mfBoardY, 0.00001f) << c.level;
        }
    }
}

// Counts a layout in a different way from the loader: every bracketed group
// becomes one plain cell, then the characters are counted.
TEST_F(LevelDesignFixture, EveryLevelMatchesAnIndependentCountOfItsLayout)
{
    InitLevelDesigns();
    for (int i = 0; i < NUM_LEVELS; i++)
    {
        // The probe only shows that the rows parse; the numbers compared below come from the raw
        // text and from the shared array.
        LevelDesign probe;
        EXPECT_EQ(1, probe.SetDesign(i)) << "level " << i + 1 << " has a row that is not nine cells";
        int cells = 0, blockers = 0, maxRow = -1, maxColumn = -1;
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            std::string row = GetLevelDesignRow(i, y);
            // A group is four characters long but stands for one cell, so "[#K]o......." shrinks
            // from 12 characters to 9. The replacement holds no bracket, so the search moves on
            // and the loop ends.
            for (size_t k = row.find('['); k != std::string::npos; k = row.find('['))
                row.replace(k, 4, "o");
            ASSERT_EQ(9u, row.size()) << "level " << i + 1 << " row " << y;
            for (int x = 0; x < 9; x++)
            {
                if (row[x] == '.')
                    continue;
                cells++;
                // Only a bare 'x' counts as a blocker here; a bracketed cell has already turned
                // into a plain 'o'.
                blockers += row[x] == 'x';
                maxRow = std::max(maxRow, y);
                maxColumn = std::max(maxColumn, x);
            }
        }
        const LevelDesign& d = gasLevelDesign[i];
        // The cap is the largest of three values: four more than the blockers in the layout, 30
        // percent of the cells rounded down, and 6. With 50 cells and no blockers it is 15, with
        // 10 cells and no blockers 6, and with 10 cells and 5 blockers 9.
        int cap = std::max(blockers + 4, std::max((int)(cells * 0.3f), 6));
        EXPECT_EQ(cells, d.miNumPlayableCells) << "level " << i + 1;
        EXPECT_EQ(cap, d.miMaxBlockers) << "level " << i + 1;
        // Rows and columns are measured from the top left corner to the last used cell, so empty
        // ones before it count too. A layout with cells in row 8 alone would use 9 rows.
        EXPECT_EQ(maxRow + 1, d.miRowsUsed) << "level " << i + 1;
        EXPECT_EQ(maxColumn + 1, d.miColumnsUsed) << "level " << i + 1;
    }
}

TEST_F(LevelDesignFixture, LayoutRowsParse)
{
    struct Case
    {
        const char* row;
        // -1 marks a row that the parser refuses. A row of the wrong length is not refused here:
        // it gives its true count, 8 or 10, and the demand for nine is left to SetDesign.
        int cells;
        int index; // cell checked
        unsigned flags, kind;
        char letter;
    };
    // The letter after a mark in brackets is kept as written, so 'Q' in "[+Q]" stays 'Q', while a
    // bare 'Q' becomes LETTER_QU. The index counts cells, not characters. The last three rows fail
    // on an unknown letter, a mark that brackets do not accept and a group that is never closed.
    const Case cases[] = {
        {".........", 9, 0, 0, 0, 0},
        {"o........", 9, 0, CELL_FLAG_PLAYABLE, 0, 0},
        {".x.......", 9, 1, CELL_FLAG_PLAYABLE, 0, LETTER_BLOCKER},
        {"..#......", 9, 2, CELL_FLAG_PLAYABLE | CELL_FLAG_LOCK, 0, 0},
        {"...%.....", 9, 3, CELL_FLAG_PLAYABLE | CELL_FLAG_REVERSIBLE, 0, 0},
        {"....?!e..", 9, 6, CELL_FLAG_PLAYABLE, 0, LETTER_ER},
        {"....Q....", 9, 4, CELL_FLAG_PLAYABLE, 0, LETTER_QU},
        {"[#K]o.......", 9, 0, CELL_FLAG_PLAYABLE | CELL_FLAG_LOCK, 0, 'K'},
        {".[=A].......", 9, 1, CELL_FLAG_PLAYABLE | CELL_FLAG_FIXED, 0, 'A'},
        {"..[+Q]......", 9, 2, CELL_FLAG_PLAYABLE, TILE_KIND_CYCLER, 'Q'},
        {"...[&T].....", 9, 3, CELL_FLAG_PLAYABLE, TILE_KIND_COPYCAT, 'T'},
        {"....[=!]....", 9, 4, CELL_FLAG_PLAYABLE | CELL_FLAG_FIXED, 0, '!'},
        {"........", 8, 0, 0, 0, 0},
        {"..........", 10, 0, 0, 0, 0},
        {"....b....", -1, 0, 0, 0, 0},
        {"[?A]", -1, 0, 0, 0, 0},
        {"[#K", -1, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Ten cells leave room for the row that is one too long, so its count can be told from a
        // correct one.
        LevelDesignCell cells[10];
        // The filler is not zero, so a field expected to be 0 passes only if the parser has really
        // written it.
        memset(cells, 0x55, sizeof(cells));
        EXPECT_EQ(c.cells, ParseLevelDesignRow(c.row, cells, 10)) << c.row;
        // After a refusal the contents of the cells are not part of what is checked.
        if (c.cells < 0)
            continue;
        EXPECT_EQ(c.flags, cells[c.index].miFlags) << c.row;
        EXPECT_EQ(c.kind, cells[c.index].miKind) << c.row;
        EXPECT_EQ(c.letter, cells[c.index].mchLetter) << c.row;
    }
}

TEST_F(LevelDesignFixture, InitTransposesTheGrid)
{
    // Level 16: the top row holds seven Cyclers; after Init they stand in row 0 of columns 1 to 7.
    LevelDesign d = Designed(16, 3, 3, 1);
    for (int x = 1; x <= 7; x++)
    {
        EXPECT_EQ(TILE_KIND_CYCLER, d.masCell[x][0].miKind) << x;
        EXPECT_EQ('Q', d.masCell[x][0].mchLetter) << x;
    }
    EXPECT_EQ(0u, d.masCell[0][0].miFlags);
    // Column 0 of row 7 carries a lock. In a grid that had not been turned, [0][7] would be row 0,
    // column 7, which is one of the Cyclers.
    EXPECT_EQ(CELL_FLAG_PLAYABLE | CELL_FLAG_LOCK, d.masCell[0][7].miFlags); // "#########" row 7
    EXPECT_EQ(1, d.IsPlayable(4, 4));
    EXPECT_EQ(0, d.IsPlayable(0, 4));
    // Coordinates off the board, on either side, count as not playable.
    EXPECT_EQ(0, d.IsPlayable(-1, 0));
    EXPECT_EQ(0, d.IsPlayable(0, 9));
    EXPECT_EQ('Q', d.masCell[4][4].mchLetter);
}

TEST_F(LevelDesignFixture, TutorialWordsComeFromTheStringTable)
{
    // English texts leave the designed letters as they are.
    LevelDesign english1 = Designed(1, 0, 0, 0);
    LevelDesign english2 = Designed(2, 0, 1, 0);
    // These two never go through Init, so they keep the order [row][column]. That is why the
    // indices are swapped in the comparison below.
    LevelDesign plain1, plain2;
    plain1.SetDesign(0);
    plain2.SetDesign(1);
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
        {
            EXPECT_EQ(plain1.masCell[y][x].mchLetter, english1.masCell[x][y].mchLetter) << x << "," << y;
            EXPECT_EQ(plain2.masCell[y][x].mchLetter, english2.masCell[x][y].mchLetter) << x << "," << y;
        }

    // Short and lower-case texts: upper-cased, the missing letters become 'A'.
    LanguageCleanup();
    // The other seven tutorial words have no text at all now, so their letters are missing as
    // well.
    LanguageInitFromText("1001 \"xy\"\n1007 \"b\"\n");
    LevelDesign short1 = Designed(1, 0, 0, 0);
    LevelDesign short2 = Designed(2, 0, 1, 0);
    struct Cell
    {
        const LevelDesign* d;
        int x, y;
        char letter;
    };
    // Each letter has its own cell and a word need not run straight: "xy" puts X at column 3, row
    // 1 and Y at column 4, row 2.
    const Cell cells[] = {
        {&short1, 3, 1, 'X'}, {&short1, 4, 2, 'Y'}, {&short1, 5, 2, 'A'}, {&short1, 5, 3, 'A'},
        {&short1, 4, 3, 'A'}, {&short1, 0, 2, 'A'}, {&short2, 0, 1, 'B'}, {&short2, 0, 2, 'A'},
        {&short2, 2, 2, 'A'}, {&short2, 8, 2, 'A'},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(c.letter, c.d->masCell[c.x][c.y].mchLetter) << c.x << "," << c.y;

    // Other books are untouched.
    LevelDesign other = Designed(5, 1, 0, 0);
    EXPECT_EQ('!', other.masCell[4][8].mchLetter);
}

TEST_F(LevelDesignFixture, BooksPlacesAndNames)
{
    InitLevelDesigns();
    int levelsInBook[NUM_BOOKS] = {0};
    for (int i = 0; i < NUM_LEVELS; i++)
        levelsInBook[gasLevelDesign[i].miBook]++;
    // Books have four levels, except books 5 and 11 with five. Books 0 to 4 take levels 1 to 20,
    // so book 5 starts at level 21, level 25 is its fifth and last, and level 26 opens book 6.
    for (int b = 0; b < NUM_BOOKS; b++)
        EXPECT_EQ(b == 5 || b == 11 ? 5 : 4, levelsInBook[b]) << "book " << b;

    struct Case
    {
        int level, book, place, last;
        // The number at the end is the place in the book plus one, in two digits: place 3 gives
        // "_04".
        const char* background;
        const char* summary;
    };
    const Case cases[] = {
        {1, 0, 0, 0, "frogprince_01", "Summary_frogprince"},
        {2, 0, 1, 0, "frogprince_02", "Summary_frogprince"},
        {4, 0, 3, 1, "frogprince_04", "Summary_frogprince"},
        {5, 1, 0, 0, "princepauper_01", "Summary_princepauper"},
        {24, 5, 3, 0, "thumbelina_04", "Summary_thumbelina"},
        {25, 5, 4, 1, "thumbelina_05", "Summary_thumbelina"},
        {26, 6, 0, 0, "musiciansofbremen_01", "Summary_musiciansofbremen"},
        {49, 11, 3, 0, "aliceinwonderland_04", "Summary_aliceinwonderland"},
        {50, 11, 4, 1, "aliceinwonderland_05", "Summary_aliceinwonderland"},
    };
    for (const Case& c : cases)
    {
        LevelDesign& d = gasLevelDesign[c.level - 1];
        EXPECT_EQ(c.book, d.miBook) << c.level;
        EXPECT_EQ(c.place, d.miLevelInBook) << c.level;
        EXPECT_EQ(c.last, d.mbLastLevelInBook) << c.level;
        EXPECT_STREQ(c.background, d.GetBackgroundImageSet().GetPtr()) << c.level;
        EXPECT_STREQ(c.summary, d.GetSummaryScreenImageSet().GetPtr()) << c.level;
    }
    EXPECT_EQ(1052 + 7, gaiPreLevelText[6]);
}

TEST_F(LevelDesignFixture, HelpTextsAndBookNames)
{
    // The fixture has already loaded its own words, so they are dropped first, and the records are
    // built again from the new texts.
    LanguageCleanup();
    LanguageInitFromText("1042 \"The Prince\"\n1103 \"\"\n1104 \"x\"\n1105 \"ok\"\n");
    InitLevelDesigns();
    struct Case
    {
        int level;
        int hasHelp;
    };
    for (const Case& c : {Case{9, 0}, Case{12, 0}, Case{13, 1}, Case{1, 0}, Case{25, 0}})
        EXPECT_EQ(c.hasHelp, gasLevelDesign[c.level - 1].HasHelpText()) << c.level;
    // Level 6 is in book 1, whose name is text 1042. Level 1 is in book 0, whose name has no text
    // here, so the result is empty rather than an error.
    EXPECT_STREQ("The Prince", gasLevelDesign[5].GetBookUserName().GetPtr());
    EXPECT_STREQ("", gasLevelDesign[0].GetBookUserName().GetPtr());
}

TEST_F(LevelDesignFixture, LettersAllowed)
{
    InitLevelDesigns();
    struct Case
    {
        int level;
        char code;
        int column;
        int allowed;
    };
    // Bans depend on level, letter and column. Level 8 refuses 'W' in column 4 but takes it in
    // column 3, and level 29 refuses '*' in columns 0 and 6 but takes it in column 5. Lower-case
    // codes are letters of their own: 'a' is refused in level 1 and allowed in level 9.
    const Case cases[] = {
        {1, 'Q', 3, 0},  {1, 'J', 0, 0},  {1, 'E', 3, 1},  {1, 'a', 3, 0},  {1, '?', 3, 1},
        {1, '*', 3, 1},  {9, 'a', 3, 1},  {9, 't', 8, 1},  {8, 'W', 4, 0},  {8, 'W', 3, 1},
        {12, 'A', 0, 0}, {12, 'U', 8, 0}, {12, 'Y', 0, 1}, {12, 'C', 4, 0}, {12, 'C', 3, 1},
        {12, 'Z', 3, 0}, {16, '*', 4, 0}, {16, '*', 3, 1}, {16, 'V', 2, 0}, {29, '*', 0, 0},
        {29, '*', 6, 0}, {29, '*', 5, 1}, {29, 'H', 6, 0}, {35, 'Q', 5, 0}, {35, 'X', 5, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.allowed, gasLevelDesign[c.level - 1].IsLetterAllowed(c.code, c.column))
            << "level " << c.level << " code " << c.code << " column " << c.column;
}

TEST_F(LevelDesignFixture, NoBlockerAboveASuperWildcardOrAFixedTile)
{
    InitLevelDesigns();
    GameState state;
    state.miLevel = 5;
    LevelDesign* d = state.GetLevelDesign();
    // Playable cells get a plain 'E', so the one special tile in column 4 is the designed letter
    // put back at row 8 afterwards.
    for (int x = 0; x < 9; x++)
        for (int y = 0; y < 9; y++)
        {
            state.maiCellFlags[x][y] = d->masCell[x][y].miFlags;
            state.machLetter[x][y] = d->IsPlayable(x, y) ? 'E' : 0;
        }
    state.machLetter[4][8] = d->masCell[4][8].mchLetter;

    // Without a game state only the bans count.
    EXPECT_EQ(1, d->IsLetterAllowed('*', 4));
    gptGameState = &state;
    // The board is looked at now, and the same call that gave 1 gives 0. Column 3 and the letter
    // 'E' show that the rule touches neither other columns nor other letters.
    EXPECT_EQ(0, d->IsLetterAllowed('*', 4));
    EXPECT_EQ(1, d->IsLetterAllowed('*', 3));
    EXPECT_EQ(1, d->IsLetterAllowed('E', 4));

    // A super wildcard anywhere in the column, fixed or not.
    state.machLetter[2][3] = LETTER_SUPER_WILDCARD;
    EXPECT_EQ(0, d->IsLetterAllowed('*', 2));
    state.machLetter[2][3] = LETTER_WILDCARD;
    EXPECT_EQ(1, d->IsLetterAllowed('*', 2));
}

} // namespace
