#pragma once

#include "GameConstants.h"
#include "String.h"

class LevelDesign;

// The game in progress. The play screen reads and sets these fields directly.
class GameState
{
  public:
    GameState();
    ~GameState();

    LevelDesign* GetLevelDesign();
    void SetLetter(int x, int y, char code);
    int GetSelectedX(int i);
    int GetSelectedY(int i);
    void SetSelectedXY(int i, int x, int y);
    int IsAdjacent(int x1, int y1, int x2, int y2, int* direction);
    int GetAdjacentTile(int x, int y, int direction, int* x2, int* y2);
    int CountUsedLettersOnBoard();
    int CountLettersOnBoard();
    int CountBlockersOnBoard();
    String GetCurrentWord();
    String GetCurrentValidatedWord();
    int IsCurrentWordValid();
    void RestoreWordCache();
    void ClearCycleHighlighting();

    int mbResettingBoard;
    String mcCurrentWord;
    String mcCurrentValidatedWord;
    int mbCurrentWordValid;
    int miDifficulty;
    char machLetter[BOARD_WIDTH][BOARD_HEIGHT];
    int maiTileKind[BOARD_WIDTH][BOARD_HEIGHT];
    int maiCellFlags[BOARD_WIDTH][BOARD_HEIGHT];
    int maiCellEffectTickCount[BOARD_WIDTH][BOARD_HEIGHT];
    char machCellEffectLetter[BOARD_WIDTH][BOARD_HEIGHT];
    float mafFallOffset[BOARD_WIDTH][BOARD_HEIGHT];
    float mafFallVelocity[BOARD_WIDTH][BOARD_HEIGHT];
    int maiBouncesLeft[BOARD_WIDTH][BOARD_HEIGHT];
    int maiOriginCell[BOARD_WIDTH][BOARD_HEIGHT][2];
    int maiSelectedX[MAX_SELECTED_TILES];
    int maiSelectedY[MAX_SELECTED_TILES];
    char mchCopycatLetter;
    int miBonusLetterCount;
    int mbGameActive;
    int mbGameOver;
    int mbEndedByScramble;
    String mcLastSubmittedWord;
    int mbWordCacheValid;
    int mbLevelHelpTextShown;
    int miGameMode;
    int miGameOverTickCount;
    int miLevelStartScore;
    int miScore;
    int miDisplayedScore;
    int miScoreChangeTickCount;
    int mbSuperWildcardRefused;
    int miLastScrambleTickCount;
    int miLastCopycatTickCount;
    int miLastFallFrame;
    int miLastPendingTickCount;
    int miPendingWordsDelta;
    float mfPendingMeterDelta;
    int miLevel;
    float mfMeter;
    int miWordsRemaining;
    int miTimeBonusSeconds;
    int miWordsThisLevel;
    int miWordsThisGame;
    int miScramblesThisLevel;
    int miHelpTextActionCount;
    float mfWildcardCredit;
    float mfSuperWildcardCredit;
    float mfBlockerCredit;
    float mfCyclerCredit;
    float mfCopycatCredit;
    String mcLongestWordThisLevel;
    String mcLongestWordThisGame;
    int miSelectedCount;
    int mbHintFound;
    int miHintLength;
    int maiHintX[MAX_SELECTED_TILES];
    int maiHintY[MAX_SELECTED_TILES];
    int miLastActionTickCount;
    int miWordsAtLastScramble;
};

extern GameState* gptGameState;
