/*
 * Gives the game its platform services on top of SDL and POSIX: ticks and waits, focus state,
 * resource and save folders, message boxes and assert reports. The resource folder getters build
 * on PL_GetBaseResourcesLocation, which probes once and then answers from a cached String until
 * PL_ResetBaseResourcesLocation clears it. Dialogs go through gptPL_Base, while screen and focus
 * state come from gptGraphicsManager; both globals are tested for null, so these calls also work
 * during start-up. Several other services are stubs with constant answers or empty bodies.
 */
#include "PL_OS.h"

#include "Language.h"
#include "PL_Base.h"
#include "PL_File.h"
#include "PL_GraphicsManager.h"
#include "PL_Platform.h"
#include "TextUtils.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <SDL/SDL_syswm.h>
#include <sys/stat.h>
#include <unistd.h>

int miLastInFocusTickCount = 0;
String mcBaseResourcesLocation;
int mbBaseResourcesLocationIsInitialized = 0;
int miAssertIgnoreCtr = 0;

int PL_TickCount()
{
    return (int)SDL_GetTicks();
}

// Sleeps in a single SDL_Delay and pumps no events, unlike PL_Delay. The test skips ticks already
// past, whose negative difference would turn into a huge Uint32.
void PL_WaitUntil(int tick, int)
{
    int now = PL_TickCount();
    if (tick > now)
        SDL_Delay((Uint32)(tick - now));
}

void PL_Delay(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    int start = PL_TickCount();
    // Measures elapsed ticks instead of adding up the sleeps, because SDL_Delay(1) may last longer
    // than a millisecond. Pumping on each pass keeps the window responsive during the wait.
    while (PL_TickCount() - start < milliseconds)
    {
        PL_ProcessWindowsMessage();
        SDL_Delay(1);
    }
}

void PL_ProcessWindowsMessage()
{
    if (!PL_ShouldIProcessWindowsMessagesInternally())
        return;
    SDL_PumpEvents();
    // With a null argument SDL only reports whether an event is pending, so queued events stay
    // there for the code that handles them.
    SDL_PollEvent(nullptr);
}

int PL_IsOutOfFocusOrMinimized()
{
    if ((SDL_GetAppState() & SDL_APPACTIVE) == 0)
        return 1;
    if (PL_IsMinimized())
        return 1;
    // Full screen is exempt from the focus test, and without a graphics manager only the two
    // checks above count.
    if (gptGraphicsManager != nullptr && !gptGraphicsManager->IsFullScreen() && !gptGraphicsManager->IsAppInFocus())
        return 1;
    return 0;
}

// The stored tick stands still while the game is out of focus, so its distance from PL_TickCount
// shows how long that has lasted. This holds only if the function is called regularly.
void PL_UpdateInFocusTickCount()
{
    if (!PL_IsOutOfFocusOrMinimized())
        miLastInFocusTickCount = PL_TickCount();
}

int PL_GetLastInFocusTickCount()
{
    return miLastInFocusTickCount;
}

int PL_IsMinimized()
{
    return 0;
}

void PL_GetDesktopSize(int* width, int* height, int* bitsPerPixel)
{
    *width = 1024;
    *height = 768;
    *bitsPerPixel = 32;
}

int PL_GetDesktopWidth()
{
    int w, h, d;
    PL_GetDesktopSize(&w, &h, &d);
    return w;
}

int PL_GetDesktopHeight()
{
    int w, h, d;
    PL_GetDesktopSize(&w, &h, &d);
    return h;
}

String PL_GetBaseResourcesLocation()
{
    if (mbBaseResourcesLocationIsInitialized)
        return mcBaseResourcesLocation;
    String location = PL_PlatformExecutableFolder();
    String probe = location;
    probe << "Data/Language.txt";
    // The executable folder has to end in a slash, since the probe name is appended to it
    // directly. A failed probe leaves "", which makes the resource paths relative to the working
    // directory.
    if (location.length() == 0 || !PL_FileExists(probe))
        location = "";
    mcBaseResourcesLocation = location;
    // The separate flag is needed because "" is a valid cached answer and cannot stand for a
    // location not yet looked up.
    mbBaseResourcesLocationIsInitialized = 1;
    return mcBaseResourcesLocation;
}

void PL_ResetBaseResourcesLocation()
{
    mcBaseResourcesLocation = "";
    mbBaseResourcesLocationIsInitialized = 0;
}

static String ResourceFolder(const char* name, int trailingSlash)
{
    // The getter returns a copy, so appending the name leaves the cached location unchanged.
    String path = PL_GetBaseResourcesLocation() << name;
    if (trailingSlash)
        path << "/";
    return path;
}

String PL_GetDataDirectory(int trailingSlash)
{
    return ResourceFolder("Data", trailingSlash);
}

String PL_GetGraphicsDirectory(int trailingSlash)
{
    return ResourceFolder("Graphics", trailingSlash);
}

String PL_GetSoundDirectory(int trailingSlash)
{
    return ResourceFolder("Sound", trailingSlash);
}

String PL_GetSavedGamesDirectory(int trailingSlash, int publisherOnly)
{
    String path = PL_PlatformUserDataFolder();
    path << (publisherOnly ? "/Tolvex" : "/Tolvex/Zelmie's Quillery");
    if (trailingSlash)
        path << "/";
    return path;
}

void PL_CheckCreateSavedGamesDirectory()
{
    // The per-user data folder itself may be missing on a fresh account.
    String base = PL_PlatformUserDataFolder();
    // Starts at 1 to skip the root slash and makes parents before children: "/home/a/x" tries
    // "/home" and "/home/a" here, then the whole path after the loop. For a folder that already
    // exists mkdir just fails, so its result is ignored.
    for (int i = 1; i < base.length(); i++)
        if (base[i] == '/')
            mkdir(base.substring(0, i).GetPtr(), 0750);
    mkdir(base.GetPtr(), 0750);
    mkdir(PL_GetSavedGamesDirectory(0, 1).GetPtr(), 0750);
    mkdir(PL_GetSavedGamesDirectory(0, 0).GetPtr(), 0750);
}

String PL_GetClipboardText()
{
    return PL_PlatformClipboardText();
}

void PL_PutClipboardText(String) {}

int PL_MessageBox(String text, String, unsigned long)
{
    // Before the screen is up (the video start itself failed) nothing can be drawn.
    if (gptGraphicsManager == nullptr || gptGraphicsManager->GetScreenBuffer() == nullptr)
    {
        fprintf(stderr, "%s\n", text.GetPtr());
        return 1;
    }
    if (gptPL_Base != nullptr)
        gptPL_Base->StandardDialog(DIALOG_MODAL, text);
    return 1;
}

int ProcessAssert(int condition, const char* expression, char* file, int line)
{
    if (condition)
        return condition;
    // Counts failures over the whole run. The first eight are reported; from the ninth on the
    // function returns 0 silently, which keeps a check failing in a loop from opening endless
    // dialogs.
    miAssertIgnoreCtr++;
    if (miAssertIgnoreCtr > 8)
        return 0;
    String framed;
    if (expression != nullptr && expression[0] != 0)
    {
        String text(expression);
        if (text.length() > 150)
            text = text.substring(0, 150);
        framed << "\n'" << text.GetPtr() << "'\n";
    }
    String message =
        FormatString(GetString(LANG_ASSERT_MESSAGE), file != nullptr ? file : "", IntToString(line), framed);
    if (gptPL_Base != nullptr)
        gptPL_Base->StandardDialog(DIALOG_MODAL, message);
    return 0;
}

int ProcessAssert(void* condition, const char* expression, char* file, int line)
{
    return ProcessAssert(condition != nullptr ? 1 : 0, expression, file, line);
}

int ProcessAssert(int condition, String expression, char* file, int line)
{
    return ProcessAssert(condition, expression.GetPtr(), file, line);
}

int ProcessAssert(void* condition, String expression, char* file, int line)
{
    return ProcessAssert(condition != nullptr ? 1 : 0, expression.GetPtr(), file, line);
}

int PL_GetMaxDoubleClickTime()
{
    return 600;
}

int PL_GetMinDoubleClickTime()
{
    return 20;
}

String PL_GetUserName()
{
    return String("DefaultUser");
}

void PL_ShowURL(String url)
{
    PL_PlatformOpenURL(url);
}

void PL_OSUpdate() {}
void PL_HandleOSEvent(SDL_Event*) {}
int PL_OSGetMouseXYPos(int*, int*)
{
    return 0;
}
int PL_CheckForExistingInstance(String, String, String)
{
    return 0;
}
void PL_CloseExistingInstanceData() {}
int PL_PreventOnTheFlyFullScreenToggle()
{
    return 0;
}
int PL_ShouldIProcessWindowsMessagesInternally()
{
    return 1;
}
void PL_SetWindowPos(int, int) {}
void PL_SetDefaultWindowPosition() {}
void PL_ResetMenu() {}
void PL_SetMenuItemChecked(int, int) {}
int PL_IsWindows2000()
{
    return 0;
}
int PL_IsWindows2000OrGreater()
{
    return 0;
}
int PL_GetKeyCodeFromVirtualKeyCode(int code)
{
    return code;
}
float PL_GetTotalSystemMemoryMB()
{
    return 128.0f;
}

String PL_GetCwd()
{
    char path[501];
    // The buffer holds 500 characters and the terminator; getcwd returns null for a longer path,
    // which gives an empty String.
    if (getcwd(path, sizeof(path)) == nullptr)
        return String();
    return String(path);
}

unsigned long PL_GetWindowRef()
{
    SDL_SysWMinfo wm;
    // SDL reads the version field to learn which structure layout the caller was built with, so it
    // must be filled in before SDL_GetWMInfo.
    SDL_VERSION(&wm.version);
    if (SDL_GetWMInfo(&wm) <= 0)
        return 0;
    return (unsigned long)wm.info.x11.window;
}

void PL_SaveScreen(String) {}
void PL_BuildMenu(PL_MenuItem*, int, int) {}
void OutputDebug(char*) {}
void OutputDebug(String) {}
