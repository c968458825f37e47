#pragma once

#include "String.h"

// Linux stand-ins for the desktop services the game expects.

// Folder holding the running executable, with a trailing "/"; "" when unknown.
String PL_PlatformExecutableFolder();
// The per-user data folder ($XDG_DATA_HOME, else $HOME/.local/share), no trailing "/".
String PL_PlatformUserDataFolder();
// Text of the X11 CLIPBOARD selection as Latin-1, "" when there is none or no X display.
String PL_PlatformClipboardText();
// Hands the address to xdg-open as one argument, without a shell.
void PL_PlatformOpenURL(String url);
