#pragma once

#include "GameConstants.h"
#include "PlayerProfile.h"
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

    // Selection, submission and scoring.
    int HandleMousePress(int x, int y, int prevX, int prevY, int dragging);
    void SubmitWord();
    int GetCurrentWordScore();
    int GetScoreModifier();

    // Falling letters, refill and special tiles.
    void MakeLettersFall();
    void AddRandomLetter();
    void UpdateFallingLetters(int frameMs);

    // Scramble and hints.
    void ScrambleLetters(int addBlocker);
    int FindHintWord();

    // Level flow, timing and game over.
    void ResetGame(int resetProfile);
    void SetDifficulty0To2(int difficulty);
    void ResetBoard();
    void Update();
    void LevelUpBegin();
    void ApplyBonuses();
    void LevelUpFinish();
    void CheckShowTutorial();

    // Particles, flashes and the like that go with the rules; each does
    // nothing while the screen or engine part it needs is absent.
    void StartLetterParticle(int x, int y, char code);
    void StartScorePopups(int x, int y, int score, int bonus);
    void StartBlockerDropParticle(int x, int y);
    void SparkleLastWord();
    void CelebrateSolvedLevel();
    void ShowGameOverMessage(String text);
    void LeaveFinishedGame(int toHighScores);
    int IsApplicationPaused();
    int IsDialogOpen();
    int IsMouseLeftDown();
    int GetLastMouseButtonTickCount();
    void GetSubmitAnchor(float* outX, float* outY);
    void GetScrambleAnchor(float* outX, float* outY);

    void RunGameOver();
    int ShowSpecialTileTip(int tip, char code, int kind, int textId);

    // The player's file.
    void Save(String playerName);
    void Load(String playerName, int gameMode);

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
    PlayerProfile mPlayerProfile;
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

extern float mafDifficultyModifierForWordsRemaining[3];
extern int giHighlightScore;
extern int giHighlightScoreType;
extern int gaiTutorialText[NUM_TUTORIAL_TIPS];
extern float mafDifficultyModifierForTime[3];

// The table row of a difficulty; a value from a damaged player file reads as easy.
inline int GetDifficultyRow(int difficulty)
{
    return difficulty >= DIFFICULTY_EASY && difficulty <= DIFFICULTY_HARD ? difficulty : DIFFICULTY_EASY;
}

// The number of letters a tile code stands for in a word: two for the QU and
// the two-letter tiles, else one.
int GetTileLetterCount(char code);
