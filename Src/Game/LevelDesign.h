#pragma once

#include "GameConstants.h"
#include "String.h"

struct LevelDesignCell
{
    unsigned int miFlags; // design's CELL_FLAG_PLAYABLE, _LOCK, _FIXED, _REVERSIBLE
    unsigned int miKind;  // TILE_KIND_CYCLER or TILE_KIND_COPYCAT for a designed special tile
    char mchLetter;       // designed tile code, 0 for none
};

// One of the fifty designed levels. The design data is filled in at start-up
// from the layout table; Init completes the record once.
class LevelDesign
{
  public:
    void Init(int book, int levelInBook, int lastInBook);

    int IsPlayable(int x, int y);
    int IsLetterAllowed(char code, int column);
    String GetBackgroundImageSet();
    String GetSummaryScreenImageSet();
    String GetBookUserName();
    int HasHelpText();

    // Fills the record with design number index (level - 1) as the layout
    // table holds it, grid row by row, before Init. Returns 0 when a layout
    // row does not describe exactly nine cells.
    int SetDesign(int index);

    int miBook;
    int miLevelInBook;
    int mbLastLevelInBook;
    int miHelpTextId;
    int miWordsAllowed;
    int miSecondsAllowed;
    int miRowsUsed;
    int miColumnsUsed;
    int miNumPlayableCells;
    int miMaxBlockers;
    int mbNoVowels;
    int mbNoConsonants;
    int mbNoWildcards;
    int mbNoBlockers;
    int mbTwoStepGreen;
    int mbShortWordsAddBlockers;
    int mbNewTilesAreCyclers;
    int mbTwoLetterTiles;
    float mfBoardX;
    float mfBoardY;
    const char* mpcBannedLetters;
    const char* mapcBannedLettersInColumn[BOARD_WIDTH];
    LevelDesignCell masCell[BOARD_WIDTH][BOARD_HEIGHT];
};

extern LevelDesign gasLevelDesign[NUM_LEVELS];
extern String gasBookFileName[NUM_BOOKS];
extern int gaiBookUserName[NUM_BOOKS];
extern int gaiPreLevelText[NUM_LEVELS];

// Completes all fifty records in order, counting books and places in the
// book; the design data is set afresh first, so a second call is harmless.
void InitLevelDesigns();

// Parses one layout row ('.', 'o', a tile code, 'x', '#', '%', or a
// bracketed group such as "[#K]") into cells. Returns the number of cells
// written (at most maxCells), or -1 for a character the layouts do not use.
int ParseLevelDesignRow(const char* row, LevelDesignCell* cells, int maxCells);

// The layout row y (0 at the top) of design number index, as the source writes it.
const char* GetLevelDesignRow(int index, int y);
