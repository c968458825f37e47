/*
 * Holds the source of the fifty boards and turns it into the LevelDesign records that the game
 * reads. During static initialisation BuildLevelDesigns calls SetDesign for each index; SetDesign
 * copies the plain settings, splits the rule bits into separate flags and hands each row string to
 * ParseLevelDesignRow, which yields the cells. The records leave this step half done: the grid is
 * still indexed [y][x] and the book fields are zero until Init has run. Because SetDesign wipes
 * the record first, calling it again after Init brings back that half-done state, and Init has to
 * follow once more.
 */
#include <string.h>

#include "LevelDesign.h"

// Each rule has its own bit, so a level can combine several with |. A new rule needs the next free
// bit (0x10), a flag in LevelDesign and a line in SetDesign that tests it; a bit without such a
// line would be dropped silently.
#define LEVEL_RULE_TWO_LETTER_TILES 0x1
#define LEVEL_RULE_NO_VOWELS 0x2
#define LEVEL_RULE_TWO_STEP_GREEN 0x4
#define LEVEL_RULE_SHORT_WORDS_ADD_BLOCKERS 0x8

// clang-format off
#define NO_COLUMN_BANS {"", "", "", "", "", "", "", "", ""}
// clang-format on

struct LevelDesignSource
{
    // Goes with the rule in miRules: 1103 with two-letter tiles, 1104 with no vowels, 1105 with
    // two-step green, 1106 with short words adding blockers. Levels without a rule have 0, and so
    // does level 29, which repeats the no-vowels rule of level 12.
    int miHelpTextId;
    // Words and seconds are set independently for each level; nothing here derives one from the
    // other, so changing one calls for a look at the other.
    int miWordsAllowed;
    int miSecondsAllowed;
    // A set of LEVEL_RULE_ bits, or 0. The bits stay in this table; the record gets one 0 or 1
    // field for each.
    int miRules;
    // Each level supplies a string here and in the nine column entries below, never a null
    // pointer, and the record keeps those pointers as they are.
    const char* mpcBannedLetters;
    // Indexed by x from the left, so the position in the list matters. In level 8 "QVXJW" is the
    // fifth entry and applies to x = 4, the middle column; level 1 bans "QJVX" at x = 0 and x = 6.
    const char* mapcBannedLettersInColumn[BOARD_WIDTH];
    // Offsets in the same units as mfBoardX and mfBoardY, which the play screen adds to each tile
    // centre: a positive x moves the board right and a positive y moves it down. Level 23 uses
    // -0.08 for y, a little more than one row step of 0.076667 upwards.
    float mfAdjustX;
    float mfAdjustY;
    // Each string must describe exactly BOARD_WIDTH cells, which is not the same as its length,
    // because a bracketed group takes four characters for one cell. "[=S]ooooooo[=T]" has 15
    // characters and 9 cells. Rows below the used part are written out as dots, so that no pointer
    // is left null for the parser.
    const char* mapcRow[BOARD_HEIGHT];
};

// The fifty boards, one string per row from the top, one character per cell
// from the left:
//   .  not part of the board        o  playable, no designed tile
//   A-Z, a c e i l r s t, ? !       playable with that designed tile
//   x  designed blocker             #  locked cell
//   %  reversible cell
//   [#K] locked cell with K         [=A] design-fixed tile A
//   [+Q] Cycler tile Q              [&T] Copycat tile T
// Columns: help text, words, seconds, rules, banned letters, banned by
// column, board adjustment x and y, rows.
// clang-format off
static const LevelDesignSource masLevelDesignSource[NUM_LEVELS] = {
    // 1
    {0, 32, 236, 0, "QJVX", {"QJVX", "", "", "", "", "", "QJVX", "", ""}, 0.0f, 0.0f,
     {"...o.....",
      ".ooFoA...",
      "EPooROE..",
      "TNooCGK..",
      "AIoPooo..",
      "LNo.ARo..",
      "E.....T..",
      ".........",
      "........."}},
    // 2
    {0, 41, 304, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".o.....o.",
      "CNDo.oHoo",
      "AoYoooERT",
      "..ooooA..",
      "...oxo...",
      ".oooSooo.",
      "PooRHOooo",
      "APE...Eoo",
      "........."}},
    // 3
    {0, 27, 202, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...o.o...",
      ".ooooooo.",
      ".ooooooo.",
      "..ooooo..",
      "...ooo...",
      "...###...",
      ".?#####?.",
      "..#####..",
      "....#...."}},
    // 4
    {0, 28, 207, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"xoxox....",
      "ooooo....",
      "ooooo....",
      "ooooo....",
      "xoxox....",
      "ooooo....",
      "ooooo....",
      "ooooo....",
      "........."}},
    // 5
    {0, 24, 175, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".?.o.o.?.",
      ".ooooooo.",
      ".ooooooo.",
      ".ooooooo.",
      ".ooooooo.",
      ".ooooooo.",
      "..ooooo..",
      "....o....",
      "....[=!]...."}},
    // 6
    {0, 38, 276, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".o.o.o.o.",
      "oo%ooo%oo",
      "oo.ooo.oo",
      "oo.ooo.oo",
      "oo.ooo.oo",
      "oo.ooo.oo",
      "oo%ooo%oo",
      ".........",
      "........."}},
    // 7
    {0, 27, 197, 0, "", NO_COLUMN_BANS, 0.0f, 0.05f,
     {".......ox",
      ".....oxoo",
      "...oxoooo",
      ".oxoooooo",
      "xoooooooo",
      "ooooooooo",
      "o.o.o.o.o",
      ".........",
      "........."}},
    // 8
    {0, 37, 272, 0, "", {"", "", "", "", "QVXJW", "", "", "", ""}, 0.0f, 0.0f,
     {".o.....#.",
      "ooo...###",
      "oooo.####",
      "oooo.####",
      "oooo#####",
      "oooo.####",
      "ooo...###",
      "ooo...###",
      "........."}},
    // 9
    {1103, 21, 158, LEVEL_RULE_TWO_LETTER_TILES, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".........",
      ".......o.",
      ".....ooo.",
      "...ooooo.",
      "..oooooo.",
      "..oooooo.",
      "..oooooo.",
      "..oooooo.",
      "..oooooo."}},
    // 10
    {0, 18, 134, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"[=S]ooooooo[=T]",
      "[=L]ooooooo[=H]",
      ".ooooooo.",
      "..ooooo..",
      "...ooo...",
      "...ooo...",
      "....o....",
      ".........",
      "........."}},
    // 11
    {0, 26, 189, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...ooo...",
      "..ooooo..",
      "..ooooo..",
      "..o###o..",
      "..x###x..",
      "..x###x..",
      "..x###x..",
      "..x###x..",
      "..?...?.."}},
    // 12
    {1104, 27, 195, LEVEL_RULE_NO_VOWELS, "QJVXZ", {"", "", "", "", "CMWLH", "", "", "", ""}, 0.0f, 0.0f,
     {".o.o.o.o.",
      ".o[=A]ooo[=A]o.",
      ".o[=E]ooo[=E]o.",
      ".o[=I]ooo[=I]o.",
      ".o[=O]ooo[=O]o.",
      ".o[=U]ooo[=U]o.",
      ".........",
      ".........",
      "........."}},
    // 13
    {1105, 23, 171, LEVEL_RULE_TWO_STEP_GREEN, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...ooo...",
      ".ooooooo.",
      ".ooooooo.",
      "..ooooo..",
      "....o....",
      ".........",
      ".........",
      ".........",
      "........."}},
    // 14
    {0, 33, 245, 0, "", NO_COLUMN_BANS, 0.0125f, 0.0f,
     {"...o#o...",
      ".o#ooo#o.",
      "#ooo#ooo#",
      "oo#%%%#oo",
      "#oo%#%oo#",
      "oo#o%o#oo",
      "#ooo#ooo#",
      "..#ooo#..",
      "....#...."}},
    // 15
    {0, 20, 146, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"oooooooo.",
      "oooooooo.",
      "oooooooo.",
      ".....ooo.",
      ".....ooo.",
      ".....ooo.",
      ".....ooo.",
      ".....ooo.",
      "........."}},
    // 16
    {0, 28, 204, 0, "VXJW", {"", "", "", "", "*", "", "", "", ""}, 0.0f, 0.0f,
     {".[+Q][+Q][+Q][+Q][+Q][+Q][+Q].",
      ".ooooooo.",
      ".ooooooo.",
      "..ooooo..",
      "....Q....",
      "...###...",
      ".#######.",
      "#########",
      "........."}},
    // 17
    {0, 18, 135, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"........o",
      ".......oo",
      ".......oo",
      "......ooo",
      ".....oooo",
      ".....oooo",
      "...oooooo",
      ".oooooooo",
      "ooooooooo"}},
    // 18
    {0, 21, 151, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...xxx...",
      "...xxo...",
      "...xxo...",
      ".?x?x....",
      "..x.?..oo",
      "..x..oooo",
      "..x##o?oo",
      "..###oooo",
      "....#oo.."}},
    // 19
    {1103, 18, 133, LEVEL_RULE_TWO_LETTER_TILES, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...ooo...",
      "...ooo...",
      "...ooo...",
      ".ooooooo.",
      "oooo.oooo",
      "..ooooo..",
      "...ooo...",
      "...ooo...",
      "....o...."}},
    // 20
    {0, 23, 167, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"oo.....oo",
      "oooo.oooo",
      ".#ooooo#.",
      ".#..o..#.",
      ".#!...!#.",
      ".#.ooo.#.",
      ".ooooooo.",
      "ooo...ooo",
      "o.......o"}},
    // 21
    {1105, 29, 212, LEVEL_RULE_TWO_STEP_GREEN, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"oo.......",
      "oooo.....",
      "oooooo...",
      "oooooooo.",
      "..oooooo.",
      "....oooo.",
      "......oo.",
      ".........",
      "........."}},
    // 22
    {0, 22, 163, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".......##",
      ".....####",
      "...oo####",
      ".oooo####",
      "ooooo####",
      "..ooo####",
      "....o####",
      "......###",
      "........#"}},
    // 23
    {0, 19, 139, 0, "", NO_COLUMN_BANS, 0.0f, -0.08f,
     {"ooo[&T][&T][&T]ooo",
      "ooo[&T][&T][&T]ooo",
      "o.o[&T][&T][&T]o.o",
      "...ooo...",
      "...ooo...",
      "...ooo...",
      "...ooo...",
      ".........",
      "........."}},
    // 24
    {0, 23, 167, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...ooo...",
      "..oooooo.",
      "..ooooooo",
      "........!",
      ".....?.##",
      "...######",
      "..######?",
      "..#####..",
      "..!##...."}},
    // 25
    {1106, 43, 314, LEVEL_RULE_SHORT_WORDS_ADD_BLOCKERS, "", NO_COLUMN_BANS, 0.0125f, 0.0f,
     {"ooooooooo",
      "ooooooooo",
      "ooooooooo",
      "ooo...ooo",
      "ooo...ooo",
      "ooo...ooo",
      "ooooooooo",
      "ooooooooo",
      "ooooooooo"}},
    // 26
    {0, 21, 150, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...###...",
      "...###...",
      "...###...",
      "oo.###.oo",
      "oooo#oooo",
      "..ooooo..",
      "..ooooo..",
      "....o....",
      "........."}},
    // 27
    {1103, 24, 179, LEVEL_RULE_TWO_LETTER_TILES, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".o.o.o...",
      "ooooooo..",
      "ooooooo..",
      "ooooooo..",
      ".o...o...",
      ".o.o.o...",
      "ooooooo..",
      "ooooooo..",
      "ooooooo.."}},
    // 28
    {0, 16, 120, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".o.o.....",
      "..oooo...",
      "..ooooo..",
      "....oooo.",
      "....oooo.",
      "....oooo.",
      "...oooo..",
      "..ooooo..",
      ".oooo...."}},
    // 29
    {0, 24, 179, LEVEL_RULE_NO_VOWELS, "QJVXZ", {"CMWLH*", "", "", "", "", "", "CMWLH*", "", ""}, 0.0f, 0.0f,
     {"oo...oo..",
      "?oo[=A]oo?..",
      "ooo[=E]ooo..",
      "?oo[=I]oo?..",
      "ooo[=O]ooo..",
      "?oo[=U]oo?..",
      "ooo.ooo..",
      "!.....!..",
      "........."}},
    // 30
    {0, 24, 175, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...ooo...",
      ".ooooooo.",
      "ooooooooo",
      "ooo...ooo",
      "ooo...ooo",
      "oooo.oooo",
      "ooooooooo",
      "..ooooo..",
      "....o...."}},
    // 31
    {0, 15, 113, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...?x?...",
      ".?xooox?.",
      "xooooooox",
      "ooooooooo",
      "ooooooooo",
      "o...o...o",
      ".........",
      ".........",
      "........."}},
    // 32
    {0, 12, 87, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...[+E].....",
      ".[+N][+C]o.....",
      "[+O]oo[+M].....",
      "o[+O][+N]o.....",
      "[+T]ooo.....",
      "oooo.....",
      "[+Y]oo[+C].....",
      "o[+G][+K]......",
      "[+R]........"}},
    // 33
    {1105, 30, 218, LEVEL_RULE_TWO_STEP_GREEN, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"..oo.....",
      "..oooo...",
      "..oooooo.",
      "....ooooo",
      ".....oooo",
      "...oooooo",
      "..ooooo..",
      "..ooo....",
      "..o......"}},
    // 34
    {0, 25, 181, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...#.#...",
      ".oo#[&O]#oo.",
      "ooo...ooo",
      "ooo#.#ooo",
      "ooo#[&O]#ooo",
      "ooo...ooo",
      "ooo#.#ooo",
      "..o#[&O]#o..",
      "........."}},
    // 35
    {0, 19, 142, 0, "QJ", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"##.......",
      "####.....",
      "###o##...",
      "#ooooo#..",
      "#ooooo#..",
      "##ooo##..",
      "..#####..",
      "....###..",
      "......#.."}},
    // 36
    {0, 19, 137, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...o.....",
      ".ooooo...",
      ".oo%oo...",
      "o%%%%%o..",
      "o%%%%%o..",
      "oo%%%oo..",
      ".ooooo...",
      "..ooo....",
      "........."}},
    // 37
    {0, 15, 112, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".ooox?...",
      ".o!ox?...",
      "..oox....",
      ".#o#x?...",
      ".###x?...",
      "..##x....",
      ".###x?...",
      ".###x?...",
      "..###...."}},
    // 38
    {0, 20, 148, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".......oo",
      ".....oo%o",
      "...ooo%%o",
      ".oo%o..oo",
      "oo%%...oo",
      "..oooo.%o",
      "....oo%%o",
      "......ooo",
      "........o"}},
    // 39
    {1106, 20, 146, LEVEL_RULE_SHORT_WORDS_ADD_BLOCKERS, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...ooo...",
      "..ooooo..",
      ".[#K]ooooo[#X].",
      "..ooooo..",
      "..ooooo..",
      ".[#Q]ooooo[#J].",
      "..ooooo..",
      "..ooooo..",
      "....o...."}},
    // 40
    {0, 19, 141, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".........",
      "oo.....oo",
      "oo[=c]o.o[=a]oo",
      "oo.ooo.oo",
      "oo[=e]ooo[=l]oo",
      "oo.ooo.oo",
      "oo[=i]...[=s]oo",
      "o.......o",
      "........."}},
    // 41
    {0, 26, 173, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".ooo.xxx.",
      ".ooo.xxx.",
      ".ooo.xxx.",
      ".ooo.###.",
      ".#o#.###.",
      ".###.###.",
      ".###.###.",
      "..#####..",
      "....#...."}},
    // 42
    {0, 19, 140, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"o.......o",
      "oo.....oo",
      "oo.....oo",
      "ooo...ooo",
      "oooo.oooo",
      "oooo.oooo",
      "ooooooooo",
      "..ooooo..",
      "....o...."}},
    // 43
    {0, 27, 200, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...###...",
      ".##ooo##.",
      "#oo###oo#",
      "#o#ooo##o",
      "#o#o##o#D",
      "#o##o#o#E",
      "##oo#oo#W",
      "..##o##..",
      "....#...."}},
    // 44
    {0, 27, 198, 0, "", NO_COLUMN_BANS, 0.0125f, 0.0f,
     {".[&Z].o.o.[&Z].",
      "o[&Z]ooooo[&Z]o",
      "o[&Z].ooo.[&Z]o",
      "o[&Z].ooo.[&Z]o",
      "o[&Z]oo!oo[&Z]o",
      "o[&Z].ooo.[&Z]o",
      "o[&Z].ooo.[&Z]o",
      "o[&Z]ooooo[&Z]o",
      "........."}},
    // 45
    {0, 21, 151, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...o.....",
      ".ooooo...",
      "oo.o.oo..",
      "o.%o%.o..",
      "o%o.o%o..",
      "o.ooo.o..",
      "oo%o%oo..",
      "oo.o.oo..",
      "..ooo...."}},
    // 46
    {0, 14, 105, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"...ooo...",
      "...ooo...",
      ".ooooooo.",
      ".ooooooo.",
      "ooooooooo",
      "ooo...ooo",
      ".........",
      ".........",
      "........."}},
    // 47
    {1105, 17, 127, LEVEL_RULE_TWO_STEP_GREEN, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".........",
      "..oo.oo..",
      "..oo[=!]oo..",
      "..oo.oo..",
      "..oo[=!]oo..",
      "..oo.oo..",
      "..oo[=!]oo..",
      "..o...o..",
      "........."}},
    // 48
    {1106, 21, 152, LEVEL_RULE_SHORT_WORDS_ADD_BLOCKERS, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {"ooo%ooo..",
      "ooooooo..",
      "ooo%ooo..",
      ".ooooo...",
      ".oo%oo...",
      ".ooooo...",
      "..o%o....",
      "..ooo....",
      "..o%o...."}},
    // 49
    {0, 19, 139, 0, "", NO_COLUMN_BANS, 0.0f, 0.0f,
     {".....#...",
      "!o.#####.",
      "oo.##.##.",
      "oo.##.#o.",
      "o#.##.oo.",
      "##.##.oo.",
      "#####.o!.",
      "..#......",
      "........."}},
    // 50
    {0, 31, 228, 0, "", NO_COLUMN_BANS, 0.00625f, 0.0f,
     {".o[=A]o[=J]o[=R]o.",
      ".o[=B]o[=K]o[=S]o.",
      ".o[=C]o[=L]o[=T]o.",
      ".o[=D]o[=M]o[=U]o.",
      ".o[=E]o[=!]o[=V]o.",
      ".o[=F]o[=N]o[=W]o.",
      ".o[=G]o[=O]o[=X]o.",
      ".o[=H]o[=P]o[=Y]o.",
      ".o[=I]o[=Q]o[=Z]o."}},
};
// clang-format on

int ParseLevelDesignRow(const char* row, LevelDesignCell* cells, int maxCells)
{
    // Counts cells, not characters, and doubles as the write position in cells.
    int n = 0;
    // Stops at the end of the string or when cells is full, whichever comes first. A row that is
    // too long is therefore cut off without an error, and a caller who wants to notice it has to
    // offer room for one cell more than it expects.
    for (const char* p = row; *p && n < maxCells; p++)
    {
        // Starts from zero for each character, so nothing carries over from the previous cell. A
        // '.' leaves it like this: without CELL_FLAG_PLAYABLE the cell is not part of the board.
        LevelDesignCell cell = {0, 0, 0};
        char c = *p;
        if (c == '[')
        {
            // A bracketed group: one property sign and one designed tile.
            if (!p[1] || !p[2] || p[3] != ']')
                return -1;
            // The tests above run from left to right and stop at the terminator, so a group cut
            // short at the end of a row, such as "[=", gives -1 without reading past the string.
            cell.mchLetter = p[2];
            switch (p[1])
            {
            case '#':
                // A locked cell that already holds a tile; the bare '#' further down sets the same
                // flags but leaves the letter at 0.
                cell.miFlags = CELL_FLAG_PLAYABLE | CELL_FLAG_LOCK;
                break;
            case '=':
                cell.miFlags = CELL_FLAG_PLAYABLE | CELL_FLAG_FIXED;
                break;
            case '+':
                cell.miFlags = CELL_FLAG_PLAYABLE;
                // Cycler and Copycat tiles are marked by miKind and not by a flag, so their cells
                // have the same flags as a plain 'o'.
                cell.miKind = TILE_KIND_CYCLER;
                break;
            case '&':
                cell.miFlags = CELL_FLAG_PLAYABLE;
                cell.miKind = TILE_KIND_COPYCAT;
                break;
            default:
                return -1;
            }
            // Steps over the sign, the tile and the bracket; the p++ of the loop then passes the
            // fourth character. For "[#K]o" the next turn sees the 'o'.
            p += 3;
        }
        else if (c == '.')
            ;
        else if (c == 'o')
            cell.miFlags = CELL_FLAG_PLAYABLE;
        else if (c == 'x')
        {
            // A blocker stands on a playable cell and is told from other tiles by its letter
            // alone.
            cell.miFlags = CELL_FLAG_PLAYABLE;
            cell.mchLetter = LETTER_BLOCKER;
        }
        else if (c == '#')
            cell.miFlags = CELL_FLAG_PLAYABLE | CELL_FLAG_LOCK;
        else if (c == '%')
            cell.miFlags = CELL_FLAG_PLAYABLE | CELL_FLAG_REVERSIBLE;
        else if ((c >= 'A' && c <= 'Z') || c == LETTER_WILDCARD || c == LETTER_SUPER_WILDCARD ||
                 (c && strchr("aceilrst", c)))
        {
            // Case matters here: 'O' and 'X' are designed tiles, while 'o' and 'x' were taken
            // above as an open cell and a blocker. That is why the small letters are a fixed list
            // and not a range; adding 'o' or 'x' to the list would have no effect, since the
            // earlier branches win.
            cell.miFlags = CELL_FLAG_PLAYABLE;
            cell.mchLetter = c;
        }
        else
            return -1;
        // Reached by every accepted character, '.' included, so that holes keep their place and
        // the cells after them stay in the right column.
        cells[n++] = cell;
    }
    // May be less than maxCells for a short row; the cells from n onwards have not been touched,
    // so the caller must clear them beforehand if it reads them.
    return n;
}

// Rebuilds the whole record from one table entry. The index is the level number less one: index 8
// is level 9, which gets help text 1103, 21 words, 158 seconds and mbTwoLetterTiles = 1 with the
// other three rule flags at 0. A result of 0 for a bad row still leaves a filled record, whereas 0
// for a bad index leaves the record as it was.
int LevelDesign::SetDesign(int index)
{
    // Tested before the table is touched and before the record is wiped.
    if (index < 0 || index >= NUM_LEVELS)
        return 0;
    const LevelDesignSource& tSource = masLevelDesignSource[index];

    // Clears the fields the table does not supply, such as the counts and the book numbers, along
    // with anything an earlier Init left. This works because the class has nothing but plain
    // numbers, pointers and cells; a String member or a virtual method would be destroyed by it.
    memset(this, 0, sizeof(*this));
    miHelpTextId = tSource.miHelpTextId;
    miWordsAllowed = tSource.miWordsAllowed;
    miSecondsAllowed = tSource.miSecondsAllowed;
    // The != 0 turns whichever bit is set into a plain 1: for LEVEL_RULE_SHORT_WORDS_ADD_BLOCKERS
    // the & gives 8, but the field gets 1.
    mbTwoLetterTiles = (tSource.miRules & LEVEL_RULE_TWO_LETTER_TILES) != 0;
    mbNoVowels = (tSource.miRules & LEVEL_RULE_NO_VOWELS) != 0;
    mbTwoStepGreen = (tSource.miRules & LEVEL_RULE_TWO_STEP_GREEN) != 0;
    mbShortWordsAddBlockers = (tSource.miRules & LEVEL_RULE_SHORT_WORDS_ADD_BLOCKERS) != 0;
    // At this point the board position holds nothing but the level's adjustment.
    mfBoardX = tSource.mfAdjustX;
    mfBoardY = tSource.mfAdjustY;
    // Copies pointers, not text. They refer to string literals that live as long as the program,
    // so the record does not own them and nobody may free them.
    mpcBannedLetters = tSource.mpcBannedLetters;
    for (int x = 0; x < BOARD_WIDTH; x++)
        mapcBannedLettersInColumn[x] = tSource.mapcBannedLettersInColumn[x];

    // The data holds the grid row by row, [y][x]; Init transposes it.
    int bComplete = 1;
    // Goes on after a bad row, so the remaining rows are still filled in and one mistake costs no
    // more than its own row.
    for (int y = 0; y < BOARD_HEIGHT; y++)
    {
        // One spare cell shows a row that describes too many.
        LevelDesignCell asRow[BOARD_WIDTH + 1];
        // Needed for short rows: the parser writes no more cells than it finds, and the loop below
        // copies nine regardless.
        memset(asRow, 0, sizeof(asRow));
        int n = ParseLevelDesignRow(tSource.mapcRow[y], asRow, BOARD_WIDTH + 1);
        // With ten places on offer, a row of eight cells gives 8, a row of ten or more gives 10
        // and an unknown character gives -1, so this one comparison catches all three.
        if (n != BOARD_WIDTH)
            bComplete = 0;
        // Removes the cells parsed before the bad character, so that the row ends up wholly off
        // the board and not half filled.
        if (n < 0)
            memset(asRow, 0, sizeof(asRow));
        // Writing [y][x] into an array declared [BOARD_WIDTH][BOARD_HEIGHT] stays within bounds
        // because the board is square; with unequal sides this loop would need another layout.
        for (int x = 0; x < BOARD_WIDTH; x++)
            masCell[y][x] = asRow[x];
    }
    return bComplete;
}

// Gives the raw text with its brackets, so characters do not line up with columns: index 9, row 0
// returns the 15 characters of "[=S]ooooooo[=T]". The pointer refers to a literal and must not be
// freed.
const char* GetLevelDesignRow(int index, int y)
{
    // An index or row outside the table gives an empty string and not null, so the result can be
    // read as a string without a test.
    if (index < 0 || index >= NUM_LEVELS || y < 0 || y >= BOARD_HEIGHT)
        return "";
    return masLevelDesignSource[index].mapcRow[y];
}

// Fills the records in table order and ignores the results of SetDesign, so a malformed row does
// not show here; a check of the table has to call SetDesign itself and look at what it returns.
static int BuildLevelDesigns()
{
    for (int i = 0; i < NUM_LEVELS; i++)
        gasLevelDesign[i].SetDesign(i);
    // The value has no meaning of its own; it lets the call serve as the initialiser of a
    // variable.
    return 1;
}

LevelDesign gasLevelDesign[NUM_LEVELS];
// Runs BuildLevelDesigns before main. The source table needs no code to set it up, so it is ready
// by then, but static initialisers in other source files may run earlier and must not count on
// filled records.
[[maybe_unused]] static int mbLevelDesignsBuilt = BuildLevelDesigns();
