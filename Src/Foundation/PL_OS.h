/*
 * Declares the platform layer that the rest of the game calls for time, focus, folders, dialogs,
 * asserts and window services. The folder functions return Strings by value, so callers may append
 * file names to the results. The variables at the end are the layer's shared state, exposed so
 * that other code can inspect or reset it.
 */
#pragma once

#include "String.h"

// A forward declaration is enough for the pointer parameter below and spares includers the SDL
// headers.
union SDL_Event;

// Time and waiting.
int PL_TickCount();
void PL_WaitUntil(int tick, int ignored = 0);
void PL_Delay(int milliseconds);
void PL_ProcessWindowsMessage();

// Focus.
int PL_IsOutOfFocusOrMinimized();
void PL_UpdateInFocusTickCount();
int PL_GetLastInFocusTickCount();
int PL_IsMinimized();

void PL_GetDesktopSize(int* width, int* height, int* bitsPerPixel);
int PL_GetDesktopWidth();
int PL_GetDesktopHeight();

// Folders. The resources location is the executable's folder when it holds
// "Data/Language.txt", else "" (the working directory).
String PL_GetBaseResourcesLocation();
String PL_GetDataDirectory(int trailingSlash);
String PL_GetGraphicsDirectory(int trailingSlash);
String PL_GetSoundDirectory(int trailingSlash);
// With publisherOnly set the result is the parent of the game's own save folder;
// PL_CheckCreateSavedGamesDirectory creates the two in that order.
String PL_GetSavedGamesDirectory(int trailingSlash, int publisherOnly = 0);
void PL_CheckCreateSavedGamesDirectory();

String PL_GetClipboardText();
void PL_PutClipboardText(String text);

int PL_MessageBox(String text, String caption, unsigned long flags);
// The overloads return 0 on failure, so a caller can test the result and back out; execution goes
// on after the dialog.
int ProcessAssert(int condition, const char* expression, char* file, int line);
int ProcessAssert(void* condition, const char* expression, char* file, int line);
int ProcessAssert(int condition, String expression, char* file, int line);
int ProcessAssert(void* condition, String expression, char* file, int line);

int PL_GetMaxDoubleClickTime();
int PL_GetMinDoubleClickTime();
String PL_GetUserName();
void PL_ShowURL(String url);

// Services with fixed answers on this platform.
void PL_OSUpdate();
void PL_HandleOSEvent(SDL_Event* event);
int PL_OSGetMouseXYPos(int* x, int* y);
int PL_CheckForExistingInstance(String objectName, String text1, String text2);
void PL_CloseExistingInstanceData();
int PL_PreventOnTheFlyFullScreenToggle();
int PL_ShouldIProcessWindowsMessagesInternally();
void PL_SetWindowPos(int x, int y);
void PL_SetDefaultWindowPosition();
void PL_ResetMenu();
void PL_SetMenuItemChecked(int id, int checked);
int PL_IsWindows2000();
int PL_IsWindows2000OrGreater();
int PL_GetKeyCodeFromVirtualKeyCode(int code);
float PL_GetTotalSystemMemoryMB();
String PL_GetCwd();
unsigned long PL_GetWindowRef();
void PL_SaveScreen(String name);
struct PL_MenuItem;
void PL_BuildMenu(PL_MenuItem* items, int count, int flags);
void OutputDebug(char* text);
void OutputDebug(String text);

extern int miLastInFocusTickCount;
extern String mcBaseResourcesLocation;
extern int mbBaseResourcesLocationIsInitialized;
// Number of failed asserts so far. Setting it back to 0 allows another eight reports.
extern int miAssertIgnoreCtr;

// Lets tests start again from an unknown resources location.
void PL_ResetBaseResourcesLocation();
