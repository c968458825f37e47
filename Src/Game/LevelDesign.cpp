/*
 * Prepares the level designs for play and answers questions about them, such as which tiles a
 * column may receive and which images or texts belong to the level. InitLevelDesigns runs once
 * over all levels, calling SetDesign and then Init, which turns the cell grid, measures the board,
 * places the localized tutorial words and works out the screen position. The later queries build
 * on those results. IsLetterAllowed also looks at the running game, because fixed tiles there
 * limit where blockers may go.
 */
#include "LevelDesign.h"

#include <string.h>

#include "Dictionary.h"
#include "GameState.h"
#include "Language.h"
#include "TextUtils.h"

String gasBookFileName[NUM_BOOKS] = {
    "frogprince",        "princepauper", "diddlediddle",       "haretortoise",
    "gullivers_travels", "thumbelina",   "musiciansofbremen",  "uglyduckling",
    "littlemissmuffet",  "stonesoup",    "thelionandthemouse", "aliceinwonderland",
};

// Indexed by book like the file names above, so the two lists must keep the same order.
int gaiBookUserName[NUM_BOOKS] = {1041, 1042, 1043, 1044, 1045, 1046, 1047, 1048, 1049, 1050, 1051, 1052};

int gaiPreLevelText[NUM_LEVELS] = {
    1053, 1054, 1055, 1056, 1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065, 1066, 1067, 1068, 1069,
    1070, 1071, 1072, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080, 1081, 1082, 1083, 1084, 1085, 1086,
    1087, 1088, 1089, 1090, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102,
};

#define TILE_WIDTH 0.0575f
#define TILE_HEIGHT 0.07666667f
#define BOARD_AREA_CENTER_X 0.715f
#define BOARD_AREA_CENTER_Y 0.44166666f

// Words 1001, 1003 and 1007 to 1009 use the same cells as the highlight paths of the tutorial, so
// a change of place has to be made in both.
struct TutorialWordPlace
{
    int miTextId;
    int miCells;
    int maiX[5];
    int maiY[5];
};

// Where the localized tutorial words go on the first two boards; the designed
// letters there already spell the English words.
static const TutorialWordPlace masTutorialWordsLevel1[] = {
    {1001, 4, {3, 4, 5, 5}, {1, 2, 2, 3}}, {1002, 4, {4, 5, 6, 6}, {3, 1, 3, 2}},
    {1004, 4, {0, 0, 0, 0}, {3, 4, 5, 6}}, {1005, 4, {3, 4, 5, 6}, {4, 5, 5, 6}},
    {1006, 4, {1, 1, 1, 0}, {3, 4, 5, 2}},
};
static const TutorialWordPlace masTutorialWordsLevel2[] = {
    {1003, 4, {4, 4, 5, 6}, {5, 6, 6, 7}},
    {1007, 5, {0, 0, 1, 2, 2}, {1, 2, 1, 1, 2}},
    {1008, 5, {0, 0, 1, 2, 3}, {6, 7, 7, 7, 6}},
    {1009, 5, {6, 6, 6, 7, 8}, {1, 2, 3, 2, 2}},
};

static void PlaceTutorialWords(LevelDesign* ptLevel, const TutorialWordPlace* psPlaces, int iCount)
{
    for (int w = 0; w < iCount; w++)
    {
        // Upper case is needed because codes from 'a' to 'z' stand for two-letter tiles. Only the
        // letter is replaced; the cell keeps its flags.
        String cWord = ToUpper(String(GetString(psPlaces[w].miTextId)));
        for (int i = 0; i < psPlaces[w].miCells; i++)
            ptLevel->masCell[psPlaces[w].maiX[i]][psPlaces[w].maiY[i]].mchLetter = cWord.charAt(i);
    }
}

// Expects a design freshly filled by SetDesign. A second call would turn the grid back and add the
// screen offset again.
void LevelDesign::Init(int book, int levelInBook, int lastInBook)
{
    mbLastLevelInBook = lastInBook;
    miBook = book;
    miLevelInBook = levelInBook;
    miNumPlayableCells = 0;
    miColumnsUsed = 0;
    miRowsUsed = 0;

    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = x + 1; y < BOARD_HEIGHT; y++)
        {
            LevelDesignCell tCell = masCell[x][y];
            masCell[x][y] = masCell[y][x];
            masCell[y][x] = tCell;
        }

    int iLowestColumn = 99;
    int iDesignedBlockers = 0;
    for (int y = 0; y < BOARD_HEIGHT; y++)
        for (int x = 0; x < BOARD_WIDTH; x++)
        {
            if (!(masCell[x][y].miFlags & CELL_FLAG_PLAYABLE))
                continue;
            if (x < iLowestColumn)
                iLowestColumn = x;
            // This is the highest used column plus one, not a count: playable columns 2 to 6 give
            // 7, with 2 as the lowest.
            if (x + 1 > miColumnsUsed)
                miColumnsUsed = x + 1;
            if (y + 1 > miRowsUsed)
                miRowsUsed = y + 1;
            miNumPlayableCells++;
            if (masCell[x][y].mchLetter == LETTER_BLOCKER)
                iDesignedBlockers++;
        }

    // The limit is 30 percent of the playable cells, rounded down, but at least 6 and at least
    // four more than the design starts with. 45 cells give 13; with ten designed blockers it
    // becomes 14.
    int iShare = (int)(miNumPlayableCells * 0.3f);
    if (iShare < 6)
        iShare = 6;
    miMaxBlockers = iDesignedBlockers + 4 > iShare ? iDesignedBlockers + 4 : iShare;

    if (book == 0 && levelInBook == 0)
        PlaceTutorialWords(this, masTutorialWordsLevel1,
                           sizeof(masTutorialWordsLevel1) / sizeof(masTutorialWordsLevel1[0]));
    else if (book == 0 && levelInBook == 1)
        PlaceTutorialWords(this, masTutorialWordsLevel2,
                           sizeof(masTutorialWordsLevel2) / sizeof(masTutorialWordsLevel2[0]));

    float m = (float)iLowestColumn;
    float c = (float)miColumnsUsed;
    float r = (float)miRowsUsed;
    // Centres the used columns on the board area. For columns 2 to 6 the left edge lies (2 + 7) /
    // 2 = 4.5 tile widths left of the centre, at 0.715 - 0.25875 = 0.45625. Adding rather than
    // assigning keeps an offset already in the design.
    mfBoardX += BOARD_AREA_CENTER_X - m * TILE_WIDTH * 0.5f - c * TILE_WIDTH * 0.5f;
    mfBoardY += BOARD_AREA_CENTER_Y - (r + 0.5f) * TILE_HEIGHT * 0.5f;
    if (miColumnsUsed > 8)
        mfBoardX -= 0.01f;
    if (miRowsUsed > 8)
        mfBoardY -= 0.0225f;
    else if (miRowsUsed > 7)
        mfBoardY -= 0.005f;
}

// Coordinates off the board simply count as not playable, so neighbours can be tested without a
// check beforehand.
int LevelDesign::IsPlayable(int x, int y)
{
    if (x < 0 || x >= BOARD_WIDTH || y < 0 || y >= BOARD_HEIGHT)
        return 0;
    return (masCell[x][y].miFlags & CELL_FLAG_PLAYABLE) != 0;
}

static int IsCodeListed(const char* pcList, char code)
{
    // The test for 0 matters because strchr would find the terminator of any list and report it as
    // banned. A null list bans nothing.
    return code != 0 && pcList && strchr(pcList, code) != NULL;
}

// Any single rule can refuse the code, and it is allowed only after passing them all. A column
// outside the board skips the rules tied to columns and leaves the general ones.
int LevelDesign::IsLetterAllowed(char code, int column)
{
    if (IsCodeListed(mpcBannedLetters, code))
        return 0;
    if (column >= 0 && column < BOARD_WIDTH && IsCodeListed(mapcBannedLettersInColumn[column], code))
        return 0;

    // A blocker would fall onto a tile that never leaves its cell and stay there for good.
    if (code == LETTER_BLOCKER && gptGameState && column >= 0 && column < BOARD_WIDTH)
    {
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            if (!IsPlayable(column, y))
                continue;
            if (gptGameState->machLetter[column][y] == LETTER_SUPER_WILDCARD ||
                (gptGameState->maiCellFlags[column][y] & CELL_FLAG_FIXED))
                return 0;
        }
    }

    // Lower-case codes are the two-letter tiles, which a level has to permit explicitly.
    if (code >= 'a' && code <= 'z' && !mbTwoLetterTiles)
        return 0;
    if ((code == LETTER_WILDCARD || code == LETTER_SUPER_WILDCARD) && mbNoWildcards)
        return 0;
    if (code == LETTER_BLOCKER && mbNoBlockers)
        return 0;
    if (mbNoVowels && Dictionary::IsVowel(code))
        return 0;
    if (mbNoConsonants && Dictionary::IsConsonant(code))
        return 0;
    return 1;
}

// The number counts from 1, so the first level of the first book gives "frogprince_01".
String LevelDesign::GetBackgroundImageSet()
{
    String cName = gasBookFileName[miBook];
    cName << "_0";
    cName << IntToString(miLevelInBook + 1).GetPtr();
    return cName;
}

String LevelDesign::GetSummaryScreenImageSet()
{
    return String("Summary_") << gasBookFileName[miBook];
}

String LevelDesign::GetBookUserName()
{
    return String(GetString(gaiBookUserName[miBook]));
}

int LevelDesign::HasHelpText()
{
    // Id 0 means no help. A text of one character or less counts as none too.
    return miHelpTextId != 0 && strlen(GetString(miHelpTextId)) > 1;
}

void InitLevelDesigns()
{
    int iBook = 0;
    int iLevelInBook = 0;
    for (int i = 0; i < NUM_LEVELS; i++)
    {
        // Books have four levels, except those at index 5 and 11 with five: 10 * 4 + 2 * 5 = 50
        // levels.
        int bLast = iLevelInBook == 4 || (iLevelInBook == 3 && iBook != 5 && iBook != 11);
        // Has to come first, since Init measures and turns the cells it finds in the design.
        gasLevelDesign[i].SetDesign(i);
        gasLevelDesign[i].Init(iBook, iLevelInBook, bLast);
        if (bLast)
        {
            iBook++;
            iLevelInBook = 0;
        }
        else
            iLevelInBook++;
    }
}
