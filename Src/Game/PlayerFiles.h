#pragma once

#include "String.h"

extern const String SAVE_SUFFIX;

// A player's name is also the name of the player's file. Names the name entry allows
// (letters, digits, space, underscore, Latin-1 letters) map to themselves; a name that
// could reach outside the saved-games folder (a separator, "..", a control byte) has no file.
int IsSafePlayerName(String name);
// The saved-games folder + "/" + name + SAVE_SUFFIX, or "" for an unsafe name.
String GetPlayerFilePath(String name);
