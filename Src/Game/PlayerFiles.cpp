/*
 * Turns a player's name into the path of that player's file; GetPlayerFilePath checks the name
 * with IsSafePlayerName before building anything, so a rejected name gives an empty String.
 */
#include "PlayerFiles.h"

#include "PL_OS.h"

const String SAVE_SUFFIX(".GAM");

int IsSafePlayerName(String name)
{
    if (name.length() == 0)
        return 0;
    for (int i = 0; i < name.length(); i++)
    {
        unsigned char c = (unsigned char)name[i];
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return 0;
        if (c == '.' && name.charAt(i + 1) == '.')
            return 0;
    }
    return 1;
}

String GetPlayerFilePath(String name)
{
    if (!IsSafePlayerName(name))
        return String();
    return PL_GetSavedGamesDirectory(1, 0) << name << SAVE_SUFFIX;
}
