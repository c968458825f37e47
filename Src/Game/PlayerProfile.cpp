/*
 * Keeps a player's statistics and moves them to and from an open file handle. The data carries no
 * field tags, so Save and Load must walk the same fields in the same order, padding included; a
 * change to one needs the matching change in the other and a new version number. Load also accepts
 * two earlier layouts, told apart by the first integer.
 */
#include "PlayerProfile.h"

#include "PL_File.h"

namespace
{
void Skip(int handle, int bytes)
{
    char buffer[64];
    while (bytes > 0)
    {
        int n = bytes < (int)sizeof(buffer) ? bytes : (int)sizeof(buffer);
        if (PL_Read(handle, buffer, n) < n)
            return;
        bytes -= n;
    }
}

void WriteZeros(int handle, int bytes)
{
    // One write from this buffer, so bytes must not exceed 64; the calls here pass 38 and 47.
    char zeros[64] = {};
    PL_Write(handle, zeros, bytes);
}

// Flags from a damaged file are made 0 or 1, levels kept within the fifty.
int Flag(int value)
{
    return value != 0 ? 1 : 0;
}

int Level(int value)
{
    return value < 0 ? 0 : value > NUM_LEVELS ? NUM_LEVELS : value;
}
} // namespace

PlayerProfile::PlayerProfile()
{
    Reset();
}

void PlayerProfile::Reset()
{
    miLevelsCompleted = 0;
    miHighestLevelCompleted = 0;
    miLastLevelCompleted = 0;
    miTotalWords = 0;
    miTotalLetters = 0;
    mcLongestWord = "";
    miBestLongWordStreak = 0;
    miLongWordStreak = 0;
    miSpare = 0;
    for (int& shown : mabTutorialTipShown)
        shown = 0;
    miLockedTileHelpCount = 0;
    miBlockerHelpCount = 0;
}

void PlayerProfile::Save(int handle)
{
    int version = PLAYER_PROFILE_VERSION;
    PL_Write(handle, &version);
    PL_Write(handle, &miLevelsCompleted);
    PL_Write(handle, &miHighestLevelCompleted);
    PL_Write(handle, &miTotalWords);
    PL_Write(handle, &miTotalLetters);
    PL_Write(handle, &mcLongestWord);
    PL_Write(handle, &miBestLongWordStreak);
    PL_Write(handle, &miLongWordStreak);
    PL_Write(handle, &miSpare);
    PL_Write(handle, &miLockedTileHelpCount);
    PL_Write(handle, &miBlockerHelpCount);
    PL_Write(handle, &miLastLevelCompleted);
    WriteZeros(handle, 38);
    for (int& shown : mabTutorialTipShown)
        PL_Write(handle, &shown);
    WriteZeros(handle, 47);
}

void PlayerProfile::Load(int handle)
{
    int v = 0;
    // A failed first read leaves the profile as it was.
    if (PL_Read(handle, &v) != 4)
        return;
    // The oldest layout has no version and starts with the number of completed levels, so a value
    // up to 100 is that count: 102 is a version, 37 means 37 levels.
    if (v > 100)
        PL_Read(handle, &miLevelsCompleted);
    else
        miLevelsCompleted = v;
    PL_Read(handle, &miHighestLevelCompleted);
    PL_Read(handle, &miTotalWords);
    PL_Read(handle, &miTotalLetters);
    PL_Read(handle, &mcLongestWord);
    PL_Read(handle, &miBestLongWordStreak);
    PL_Read(handle, &miLongWordStreak);
    if (v > 100)
    {
        PL_Read(handle, &miSpare);
        PL_Read(handle, &miLockedTileHelpCount);
        PL_Read(handle, &miBlockerHelpCount);
        if (v > 101)
            PL_Read(handle, &miLastLevelCompleted);
        else
        {
            // Version 101 has four other bytes in this place; they must be passed over to keep
            // later reads aligned.
            Skip(handle, 4);
            miLastLevelCompleted = miHighestLevelCompleted;
        }
        Skip(handle, 38);
    }
    for (int& shown : mabTutorialTipShown)
        PL_Read(handle, &shown);
    if (v > 100)
        Skip(handle, 47);

    // Comes last so that it also covers the value copied for version 101: 60 becomes 50, -3
    // becomes 0.
    miHighestLevelCompleted = Level(miHighestLevelCompleted);
    miLastLevelCompleted = Level(miLastLevelCompleted);
    for (int& shown : mabTutorialTipShown)
        shown = Flag(shown);
}
