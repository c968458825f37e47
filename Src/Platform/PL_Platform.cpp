/*
 * Provides desktop services on Linux: the program's own folder, a folder for user data, clipboard
 * text through X11 and opening a web address. The functions share no state. The program folder and
 * the clipboard come back as an empty String on failure, while the data folder falls back to /tmp.
 * Reading the clipboard means asking the program that owns it and waiting for the answer, so the
 * call can block briefly.
 */
#include "PL_Platform.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

String PL_PlatformExecutableFolder()
{
    char path[1024];
    // readlink adds no terminating zero, so one byte is kept back for it.
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (n <= 0)
        return String();
    path[n] = 0;
    char* slash = nullptr;
    for (char* p = path; *p; p++)
        if (*p == '/')
            slash = p;
    if (slash == nullptr)
        return String();
    // Cuts after the last slash and keeps it: "/opt/game/run" becomes "/opt/game/".
    slash[1] = 0;
    return String(path);
}

String PL_PlatformUserDataFolder()
{
    const char* xdg = getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (xdg != nullptr && xdg[0] == '/')
        return String(xdg);
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] != 0)
        return String(home) << "/.local/share";
    return String("/tmp");
}

namespace
{
const unsigned long kMaxClipboardBytes = 65536;
const Uint32 kClipboardTimeoutMs = 500;

// Keeps only code points up to 0xFF, the game's character set.
String Utf8ToLatin1(const unsigned char* data, unsigned long n)
{
    String out;
    unsigned long i = 0;
    while (i < n)
    {
        unsigned char c = data[i];
        unsigned code = 0;
        int extra = 0;
        if (c < 0x80)
            code = c;
        else if ((c & 0xE0) == 0xC0)
        {
            code = c & 0x1F;
            extra = 1;
        }
        else if ((c & 0xF0) == 0xE0)
        {
            code = c & 0x0F;
            extra = 2;
        }
        else if ((c & 0xF8) == 0xF0)
        {
            code = c & 0x07;
            extra = 3;
        }
        else
        {
            // A stray continuation byte or an invalid lead byte is skipped by itself.
            i++;
            continue;
        }
        i++;
        bool ok = true;
        for (int k = 0; k < extra; k++, i++)
        {
            // The byte that breaks a sequence is not consumed, so the outer loop reads it again as
            // a possible lead byte.
            if (i >= n || (data[i] & 0xC0) != 0x80)
            {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            code = (code << 6) | (data[i] & 0x3F);
        }
        if (ok && code != 0 && code <= 0xFF)
            out << (char)code;
    }
    return out;
}
} // namespace

String PL_PlatformClipboardText()
{
    SDL_SysWMinfo wm;
    // SDL requires the version to be filled in before SDL_GetWMInfo is called.
    SDL_VERSION(&wm.version);
    if (SDL_GetWMInfo(&wm) <= 0 || wm.subsystem != SDL_SYSWM_X11)
        return String();
    Display* display = wm.info.x11.display;
    Window window = wm.info.x11.window;
    auto lock = wm.info.x11.lock_func;
    auto unlock = wm.info.x11.unlock_func;

    // SDL works on the same X connection, so Xlib calls on it stand between lock and unlock, while
    // the sleeping is done unlocked.
    lock();
    Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom property = XInternAtom(display, "ZELMIE_CLIP", False);
    bool owned = XGetSelectionOwner(display, clipboard) != None;
    unlock();
    if (!owned)
        return String();

    // UTF-8 is asked for first; plain STRING is the fallback when the owner refuses it.
    const Atom targets[2] = {utf8, XA_STRING};
    for (Atom target : targets)
    {
        lock();
        // Removes any earlier reply so that it cannot be taken for the new one.
        XDeleteProperty(display, window, property);
        XConvertSelection(display, clipboard, target, property, window, CurrentTime);
        XFlush(display);
        unlock();

        XEvent event;
        bool answered = false;
        // Polls about every 2 ms for up to 500 ms, taking only SelectionNotify and leaving other
        // events queued for SDL. The unsigned difference stays right when the tick counter wraps.
        for (Uint32 t0 = SDL_GetTicks(); !answered && SDL_GetTicks() - t0 < kClipboardTimeoutMs;)
        {
            lock();
            answered = XCheckTypedWindowEvent(display, window, SelectionNotify, &event);
            unlock();
            if (!answered)
                SDL_Delay(2);
        }
        // No answer at all ends the attempt; the second target is tried only after a refusal.
        if (!answered)
            return String();
        if (event.xselection.property == None)
            continue;

        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        lock();
        // The length is counted in 32-bit units, hence the division by 4; text beyond 65536 bytes
        // is cut off.
        XGetWindowProperty(display, window, property, 0, kMaxClipboardBytes / 4, True, AnyPropertyType, &type,
                           &format, &count, &after, &data);
        unlock();
        String text;
        // Only text replies count: an owner may answer with a picture type.
        if (data != nullptr && format == 8 && type == utf8)
            text = Utf8ToLatin1(data, count);
        else if (data != nullptr && format == 8 && type == XA_STRING)
        {
            for (unsigned long i = 0; i < count; i++)
                if (data[i] != 0)
                    text << (char)data[i];
        }
        if (data != nullptr)
            XFree(data);
        return text;
    }
    return String();
}

void PL_PlatformOpenURL(String url)
{
    // Web addresses only: anything else (an option, a local file) is not handed on.
    String lower = url;
    for (int i = 0; i < lower.length(); i++)
        if (lower[i] >= 'A' && lower[i] <= 'Z')
            lower[i] = (char)(lower[i] + 32);
    const char* text = lower.GetPtr();
    if (strncmp(text, "http://", 7) != 0 && strncmp(text, "https://", 8) != 0)
        return;
    char program[] = "xdg-open";
    // The address is passed as one argument without a shell, so characters such as & keep their
    // plain meaning.
    char* argv[] = {program, url.GetPtr(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) == 0)
    {
        // xdg-open hands the address to the browser and ends at once.
        int status = 0;
        // Collecting the exit status keeps the ended child from remaining as a zombie process.
        waitpid(pid, &status, 0);
    }
}
