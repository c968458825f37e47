#pragma once

#include "GameConstants.h"
#include "String.h"

#define GAME_SAVE_VERSION 100
#define GAME_SAVE_TOKEN_BOARD 1001
#define GAME_SAVE_TOKEN_STATE 1002
#define GAME_SAVE_TOKEN_PROFILE 1003
#define PLAYER_PROFILE_VERSION 102

// A player's lifetime statistics and the tips already shown, kept as the last
// section of the player's file.
class PlayerProfile
{
public:
    PlayerProfile();

    void Reset();
    void Save(int handle);
    void Load(int handle);

    int miLevelsCompleted;
    int miHighestLevelCompleted;
    int miLastLevelCompleted;
    int miTotalWords;
    int miTotalLetters;
    String mcLongestWord;
    int miBestLongWordStreak;
    int miLongWordStreak;
    int miSpare;
    int mabTutorialTipShown[NUM_TUTORIAL_TIPS];
    int miLockedTileHelpCount;
    int miBlockerHelpCount;
};
