/*
 * Decodes named pictures into SDL surfaces and, separately, cuts the text of a frame list into
 * rectangles. LoadSurface looks for the bare file name in the resource pack first and turns to the
 * disk path only when the pack lacks it. PL_ParseFrameList touches no files: it walks the text
 * with one cursor, which ReadNumber moves past a value at a time.
 */
#include "PL_ImageSet.h"

#include "PL_File.h"
#include "PL_OS.h"
#include "PL_PackManager.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <climits>
#include <cstring>

String macPossibleGraphicsExtensions[2] = {".png", ".jpg"};
String mcMatteOverrideName;

enum
{
    LOAD_SURFACE_ROUNDS = 80,
    LOAD_SURFACE_RETRY_MS = 80
};

static SDL_Surface* LoadSurfaceFromPack(String name, String type)
{
    int handle = gptPackManager->Open(name);
    if (handle == PL_INVALID_FILE_HANDLE)
        return nullptr;
    int size = gptPackManager->GetFileSize(name);
    SDL_Surface* surface = nullptr;
    if (size > 0)
    {
        char* buffer = new char[size + 100];
        int got = PL_Read(handle, buffer, size);
        // Only the bytes really read are offered to the decoder. The 1 makes SDL_image free the
        // RWops, and the surface holds its own pixels, so the buffer can go right after.
        if (got > 0)
            surface = IMG_LoadTyped_RW(SDL_RWFromMem(buffer, got), 1, type.GetPtr());
        delete[] buffer;
    }
    PL_Close(handle);
    return surface;
}

SDL_Surface* LoadSurface(String path, String type)
{
    String name = PL_StripPath(path);
    // A file that is neither packed nor on disk will not appear by waiting for it.
    bool inPack = gptPackManager && gptPackManager->FileExists(name);
    if (!inPack && !PL_FileExists(path))
        return nullptr;

    // Counted across all rounds. Each attempt ends in a return or in one 80 ms wait, so a file
    // that never opens or never decodes is given up after 80 waits, 6.4 s.
    int openAttempts = 0;
    for (int round = 0; round < LOAD_SURFACE_ROUNDS; round++)
    {
        if (gptPackManager && gptPackManager->FileExists(name))
            return LoadSurfaceFromPack(name, type);

        SDL_RWops* file = nullptr;
        while (openAttempts < LOAD_SURFACE_ROUNDS)
        {
            openAttempts++;
            file = SDL_RWFromFile(path.GetPtr(), "rb");
            if (file)
                break;
            PL_Delay(LOAD_SURFACE_RETRY_MS);
        }
        if (!file)
            return nullptr;
        SDL_Surface* surface = IMG_LoadTyped_RW(file, 1, type.GetPtr());
        if (surface)
            return surface;
        PL_Delay(LOAD_SURFACE_RETRY_MS);
    }
    return nullptr;
}

namespace
{
inline bool IsSeparator(char c)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass
    // as separators.
    return (unsigned char)c <= 0x20;
}

// The rest of the word at p matches the letters of rest, ignoring case.
bool MatchesIgnoringCase(const char* p, const char* rest)
{
    // Only p is folded, so rest must be lowercase. If the text ends early, its null byte differs
    // from the expected letter and stops the loop.
    for (; *rest; p++, rest++)
    {
        char a = *p, b = *rest;
        if (a >= 'A' && a <= 'Z')
            a = (char)(a - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

// The next run of bytes above 0x20 as a decimal integer; missing or non-numeric runs give 0.
int ReadNumber(const char*& p)
{
    while (*p && IsSeparator(*p))
        p++;
    const char* word = p;
    while (*p && !IsSeparator(*p))
        p++;
    const char* q = word;
    bool negative = false;
    if (q < p && (*q == '-' || *q == '+'))
        negative = *q++ == '-';
    // Stops growing once INT_MAX is reached, so ten nines give 2147483647, while 12ab gives 12.
    long long value = 0;
    for (; q < p && *q >= '0' && *q <= '9'; q++)
        if (value < INT_MAX)
            value = value * 10 + (*q - '0');
    if (value > INT_MAX)
        value = INT_MAX;
    return (int)(negative ? -value : value);
}
} // namespace

int PL_ParseFrameList(const char* text, PL_Image* frames, int maxFrames, PL_ImageSet* set)
{
    int count = 0;
    const char* p = text;
    while (*p)
    {
        if (IsSeparator(*p))
        {
            p++;
            continue;
        }
        if (*p == '/')
        {
            while (*p && *p != '\r' && *p != '\n')
                p++;
            continue;
        }
        int numbers = 0;
        // The longer keyword is tested first because xywh is also its beginning.
        if (*p == 'x' && MatchesIgnoringCase(p + 1, "ywh_ref"))
        {
            p += 8;
            numbers = 6;
        }
        else if (*p == 'x' && MatchesIgnoringCase(p + 1, "ywh"))
        {
            p += 4;
            numbers = 4;
        }
        else
        {
            // Anything else is skipped a word at a time.
            while (*p && !IsSeparator(*p))
                p++;
            continue;
        }
        // The last two numbers of xywh_ref are read only to move the cursor past them.
        int v[6] = {0, 0, 0, 0, 0, 0};
        for (int i = 0; i < numbers; i++)
            v[i] = ReadNumber(p);
        // Frames beyond maxFrames are still parsed but dropped.
        if (count < maxFrames)
        {
            PL_Image& frame = frames[count++];
            frame.miX = v[0];
            frame.miY = v[1];
            frame.miWidth = v[2];
            frame.miHeight = v[3];
            frame.mpImageSet = set;
        }
    }
    return count;
}
