/*
 * Owns the SDL window and its 32-bit drawing target, and shows finished frames at a controlled
 * rate. SetVideoMode chooses the target: a private buffer in a window, or the locked screen
 * surface itself in full screen. Drawing goes to mpCurDestOffscreenSurface in screen fractions,
 * and FlipPage then lets PresentPage copy or update the changed areas, records the time and waits
 * for the next frame. The screen size, pitch, clip and pixel size are globals that hold good only
 * after SetVideoMode has succeeded. The rest covers gamma tables, the window's caption, icon and
 * cursor, and bevelled boxes.
 */
#include "PL_GraphicsManager.h"

#include "Language.h"
#include "PL_Base.h"
#include "PL_OS.h"
#include "Utils.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

PL_GraphicsManager* gptGraphicsManager = nullptr;

SDL_Surface* mpsScreen = nullptr;
int mbUseSecondaryBuffer = 0;
uint32_t* mpSecondaryBuffer = nullptr;
// Borrowed pointer: it aims at mpSecondaryBuffer in a window and at SDL's pixels in full screen,
// so it must not be freed through this name.
uint32_t* mpCurDestOffscreenSurface = nullptr;
int miScreenWidth = 0;
int miScreenHeight = 0;
int miScreenPitchBytes = 0;
int miScreenPitchLongs = 0;
float mfPixelSizeH = 0;
float mfPixelSizeV = 0;
int mbFullScreen = 0;
// The clip corners are inclusive pixel positions. With the lower right at -1 the area is empty
// until SetVideoMode sets it.
int miClipULX = 0;
int miClipULY = 0;
int miClipBRX = -1;
int miClipBRY = -1;
int miFrameCount = 0;
// Ring of the last 64 flip times, indexed by the frame number & 63.
int maiFrameTickCount[64];
int miLastDrawTickCount = 0;
// The entries are already shifted to their channel's place, so GammaConvert only has to OR them
// together.
unsigned long maulGammaConvertPCToMacR[256];
unsigned long maulGammaConvertPCToMacG[256];
unsigned long maulGammaConvertPCToMacB[256];
String mcDefaultWindowCaption;
String mcDefaultWindowIcon;

// Indexed by rounding and then by ring, 0 being the outermost: how many extra pixels the ring's
// straight edges stay away from the corners.
int maiRoundingInset[5][5] = {
    {0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {2, 1, 0, 0, 0}, {3, 1, 0, 0, 0}, {4, 3, 1, 0, 0},
};

void PL_GraphicsManager::InitGammaConversionTables()
{
    for (int i = 0; i < 256; i++)
    {
        // The exponent just below 1 darkens the middle levels a little: 128 becomes 123.
        float v = (float)pow((double)i, 0.9910803437232971);
        // The top ten levels fade back to identity so that white stays white.
        if (i > 245)
        {
            // The weight t falls from 0.9 at level 246 to 0 at 255. Level 250 is mixed half and
            // half, giving 244, and 255 stays 255.
            float t = (255 - i) / 10.0f;
            v = v * t + i * (1 - t);
        }
        int entry = Clamp((int)(v + 0.5), 0, 255);
        maulGammaConvertPCToMacR[i] = (unsigned long)entry << 16;
        maulGammaConvertPCToMacG[i] = (unsigned long)entry << 8;
        maulGammaConvertPCToMacB[i] = (unsigned long)entry;
    }
}

unsigned long PL_GraphicsManager::GammaConvert(unsigned long colour)
{
    // Alpha passes through unchanged.
    return (colour & 0xFF000000UL) | maulGammaConvertPCToMacR[(colour >> 16) & 0xFF] |
           maulGammaConvertPCToMacG[(colour >> 8) & 0xFF] | maulGammaConvertPCToMacB[colour & 0xFF];
}

void PL_GraphicsManager::Init(int width, int height, int fullScreen)
{
    InitGammaConversionTables();
    miLastParticleFrameCtr = 0;
    miVideoModeTickCount = 0;
    miVideoModeFrameCtr = 0;
    miLastInFocusFrameCtr = 0;

    // Without video the program cannot go on: it shows SDL's error text and exits here, so callers
    // have no failure to handle.
    if (SDL_Init(SDL_INIT_VIDEO) < 0)
    {
        String message = String(GetString(LANG_VIDEO_INIT_FAILED)) << SDL_GetError();
        PL_MessageBox(message, "", 1);
        exit(0);
    }
    // The icon must be set before the window exists.
    if (mcDefaultWindowIcon.length() > 0)
        SetWindowIcon(mcDefaultWindowIcon);
    SetVideoMode(width, height, fullScreen, 0);
    if (mcDefaultWindowCaption.length() > 0)
        SetWindowCaption(mcDefaultWindowCaption);
}

void PL_GraphicsManager::Cleanup()
{
    // The video surface belongs to SDL.
    mpsScreen = nullptr;
    delete[] mpSecondaryBuffer;
    mpSecondaryBuffer = nullptr;
    mpCurDestOffscreenSurface = nullptr;
}

void PL_GraphicsManager::SetVideoMode(int width, int height, int fullScreen, int force)
{
    int desktopWidth, desktopHeight, desktopDepth;
    if (gptPL_Base)
    {
        desktopWidth = gptPL_Base->miDesktopWidth;
        desktopHeight = gptPL_Base->miDesktopHeight;
    }
    else
        PL_GetDesktopSize(&desktopWidth, &desktopHeight, &desktopDepth);
    // Falling short in one dimension is enough: a 1024 x 600 desktop also forces full screen.
    if (desktopWidth <= 800 || desktopHeight <= 600 || PL_PreventOnTheFlyFullScreenToggle())
        fullScreen = 1;
    // Reduced to 0 or 1 because the next test compares it with mbFullScreen.
    fullScreen = fullScreen ? 1 : 0;

    if (mpsScreen && width == miScreenWidth && height == miScreenHeight && fullScreen == mbFullScreen &&
        !force)
        return;

    Uint32 flags = fullScreen ? (SDL_FULLSCREEN | SDL_NOFRAME) : 0;

    // The old buffer was sized for the previous mode. The pointers are cleared at once, since the
    // mode change below may fail and return early.
    if (mpSecondaryBuffer)
    {
        delete[] mpSecondaryBuffer;
        mpSecondaryBuffer = nullptr;
        mpCurDestOffscreenSurface = nullptr;
    }
    mbUseSecondaryBuffer = fullScreen ? 0 : 1;

    miVideoModeFrameCtr = miFrameCount;
    mpsScreen = SDL_SetVideoMode(width, height, 32, flags);
    // If the mode could not be set, mpsScreen is null: PresentPage then shows nothing, and a later
    // call with the same size tries again instead of returning early.
    miVideoModeTickCount = PL_TickCount();
    if (!mpsScreen)
        return;

    if (!fullScreen)
    {
        if (gptPL_Base)
        {
            int x = 0, y = 0;
            gptPL_Base->GetWindowPos(&x, &y);
            // A position of 0, 0 means none is known, and the window is left where it is. On a
            // 1024 x 768 desktop an 800 x 600 window is held to x 219 and y 113 at most.
            if (x != 0 || y != 0)
            {
                // Keep the window on the desktop, clear of the title bar and the task bar.
                x = std::max(std::min(x, desktopWidth - width - 5), 0);
                y = std::max(std::min(y, desktopHeight - height - 55), 0);
                PL_SetWindowPos(x, y);
            }
        }
        else
            PL_SetDefaultWindowPosition();
    }
    else if (SDL_MUSTLOCK(mpsScreen) && SDL_LockSurface(mpsScreen) < 0)
        return;

    if (!fullScreen)
    {
        // Sized by the surface's pitch rather than its width, so that PresentPage can use the same
        // byte offsets in both buffers.
        int words = mpsScreen->h * (mpsScreen->pitch >> 2);
        mpSecondaryBuffer = new uint32_t[words];
        memset(mpSecondaryBuffer, 0, (size_t)words * 4);
        mpCurDestOffscreenSurface = mpSecondaryBuffer;
    }
    else
        mpCurDestOffscreenSurface = (uint32_t*)mpsScreen->pixels;

    // Everything from here on must be set before the white fill below, which works in screen
    // fractions and needs the new size and clip.
    miScreenWidth = width;
    miScreenHeight = height;
    miScreenPitchBytes = mpsScreen->pitch;
    miScreenPitchLongs = miScreenPitchBytes >> 2;
    mbFullScreen = fullScreen;
    miClipULX = 0;
    miClipULY = 0;
    miClipBRX = width - 1;
    miClipBRY = height - 1;
    mfPixelSizeH = 1.0f / width;
    mfPixelSizeV = 1.0f / height;

    // Both the drawing target and the screen start white.
    for (int i = 0; i < 2; i++)
    {
        FillRect(0, 0, 1, 1, 0xFFFFFFFF);
        // These are ordinary flips: they advance the frame counter and may wait.
        FlipPage(0, nullptr);
    }
    PL_ResetMenu();
}

// Turns screen fractions into pixel rectangles clipped to the screen and returns how many remain.
// The output needs room for PL_MAX_DIRTY_RECTS entries, and input beyond that number is ignored.
int PL_ScreenRectsFromDirtyRects(int count, const PL_Rect* rects, int screenWidth, int screenHeight,
                                 SDL_Rect* out)
{
    int kept = 0;
    if (count > PL_MAX_DIRTY_RECTS)
        count = PL_MAX_DIRTY_RECTS;
    for (int i = 0; i < count; i++)
    {
        int x = (int)(rects[i].mfX * screenWidth);
        int y = (int)(rects[i].mfY * screenHeight);
        int w = (int)(rects[i].mfW * screenWidth);
        int h = (int)(rects[i].mfH * screenHeight);
        // The right and bottom edges are taken before x and y are clamped, so a part cut off at
        // the left does not reappear at the right. On 800 pixels, x -0.25 and w 0.5 give -200 to
        // 200, clipped to 0 to 200.
        int right = std::min(x + w, screenWidth);
        int bottom = std::min(y + h, screenHeight);
        x = std::max(x, 0);
        y = std::max(y, 0);
        // Empty rectangles are dropped before the casts below, where a negative size would wrap to
        // a huge unsigned one.
        if (right <= x || bottom <= y)
            continue;
        out[kept].x = (Sint16)x;
        out[kept].y = (Sint16)y;
        out[kept].w = (Uint16)(right - x);
        out[kept].h = (Uint16)(bottom - y);
        kept++;
    }
    return kept;
}

// Milliseconds left until the next frame is due: at 30 frames a second, 10 ms after the last flip,
// 33.3 - 10 gives 23. Slow targets wait at least 2 ms even when late, while fast ones may get zero
// or less, meaning no wait. The rate must be above zero.
int PL_GetFrameWait(float targetRate, int msSinceLastFlip)
{
    int wait = (int)(1000 / targetRate - msSinceLastFlip);
    if (targetRate < 60 && wait < 2)
        wait = 2;
    if (wait > 10000)
        wait = 10000;
    return wait;
}

// A count of 0 presents the whole page and a positive one only those rectangles. A negative count
// shows nothing but still succeeds, so FlipPage counts and paces the frame. It returns 0 when
// there is no surface or it cannot be locked.
int PL_GraphicsManager::PresentPage(int count, PL_Rect* rects)
{
    if (!mpsScreen)
        return 0;
    SDL_Rect screenRects[PL_MAX_DIRTY_RECTS];
    int kept = 0;
    if (count > 0)
    {
        kept = PL_ScreenRectsFromDirtyRects(count, rects, miScreenWidth, miScreenHeight, screenRects);
        // Every asked rectangle lay off the screen: there is nothing to show.
        if (kept == 0)
            count = -1;
    }

    if (mbUseSecondaryBuffer)
    {
        if (SDL_MUSTLOCK(mpsScreen) && SDL_LockSurface(mpsScreen) < 0)
            return 0;
        uint8_t* dst = (uint8_t*)mpsScreen->pixels;
        const uint8_t* src = (const uint8_t*)mpSecondaryBuffer;
        int pitch = mpsScreen->pitch;
        // One pitch serves both sides because the buffer was allocated with the surface's pitch.
        if (count == 0)
            memcpy(dst, src, (size_t)mpsScreen->h * pitch);
        else
            for (int i = 0; i < kept; i++)
            {
                const SDL_Rect& r = screenRects[i];
                for (int row = r.y; row < r.y + r.h; row++)
                    memcpy(dst + row * pitch + r.x * 4, src + row * pitch + r.x * 4, (size_t)r.w * 4);
            }
        if (SDL_MUSTLOCK(mpsScreen))
            SDL_UnlockSurface(mpsScreen);
        if (count == 0)
            SDL_UpdateRect(mpsScreen, 0, 0, miScreenWidth, miScreenHeight);
        else if (kept > 0)
            SDL_UpdateRects(mpsScreen, kept, screenRects);
    }
    else
    {
        // In full screen the surface stays locked between flips so that drawing can write to it
        // directly. SDL must not update a locked surface, so it is unlocked for the update and
        // locked again afterwards.
        if (SDL_MUSTLOCK(mpsScreen))
            SDL_UnlockSurface(mpsScreen);
        if (count == 0)
            SDL_UpdateRect(mpsScreen, 0, 0, miScreenWidth, miScreenHeight);
        else if (kept > 0)
            SDL_UpdateRects(mpsScreen, kept, screenRects);
        if (SDL_MUSTLOCK(mpsScreen) && SDL_LockSurface(mpsScreen) < 0)
            return 0;
        // A locked surface may move.
        mpCurDestOffscreenSurface = (uint32_t*)mpsScreen->pixels;
    }
    return 1;
}

void PL_GraphicsManager::FlipPage(int count, PL_Rect* rects)
{
    if (!PresentPage(count, rects))
        return;

    // Stamped before the counter goes up, so the newest time sits at miFrameCount - 1, where
    // GetFrameRate looks for it.
    maiFrameTickCount[miFrameCount & 63] = PL_TickCount();
    miFrameCount++;
    if (IsAppInFocus())
        miLastInFocusFrameCtr = miFrameCount;

    float target = mbFullScreen ? 80.0f : 30.0f;
    if (gptPL_Base && gptPL_Base->IsHibernating())
        target = 0.75f;
    // A target of 80 allows 12.5 ms a frame, 30 allows 33.3 ms and 0.75 allows 1333 ms, less the
    // time already spent since the last flip.
    int wait = PL_GetFrameWait(target, PL_TickCount() - miLastDrawTickCount);
    if (wait > 0 && PL_ShouldIProcessWindowsMessagesInternally())
        PL_WaitUntil(PL_TickCount() + wait, 1);
    // Read again after the wait, so the next flip measures only the work done since this one
    // ended.
    miLastDrawTickCount = PL_TickCount();
}

int PL_GraphicsManager::GetFrameCtr()
{
    return miFrameCount;
}

float PL_GraphicsManager::GetFrameRate()
{
    int n = miFrameCount;
    // One stamp gives no interval to measure, so a nominal rate is returned.
    if (n <= 1)
        return 1.0f;
    int last = n - 1;
    // Goes back 63 frames at most: one further would wrap onto the newest entry of the ring.
    int first = std::max(last - 63, 0);
    float period =
        (float)(maiFrameTickCount[last & 63] - maiFrameTickCount[first & 63]) / (float)(last - first + 1);
    // Stamps that fall in the same millisecond give a period of 0, and the test avoids dividing by
    // it. The result is cut, not rounded, to one decimal: 29.97 becomes 29.9.
    float rate = period > 0.1f ? 1000.0f / period : 10000.0f;
    return (float)(int)(rate * 10) / 10.0f;
}

int PL_GraphicsManager::GetScreenWidth()
{
    return miScreenWidth;
}
int PL_GraphicsManager::GetScreenHeight()
{
    return miScreenHeight;
}
int PL_GraphicsManager::IsFullScreen()
{
    return mbFullScreen;
}
float PL_GraphicsManager::GetPixelSizeH()
{
    return mfPixelSizeH;
}
float PL_GraphicsManager::GetPixelSizeV()
{
    return mfPixelSizeV;
}
uint32_t* PL_GraphicsManager::GetScreenBuffer()
{
    return mpCurDestOffscreenSurface;
}

int PL_GraphicsManager::IsAppInFocus()
{
    // Full screen counts as focused without asking SDL.
    if (mbFullScreen)
        return 1;
    return (SDL_GetAppState() & SDL_APPINPUTFOCUS) ? 1 : 0;
}

// The game's texts are Latin-1; the window manager wants UTF-8.
static String Latin1ToUTF8(String text)
{
    String result;
    const char* p = text.GetPtr();
    for (int i = 0; i < text.length(); i++)
    {
        // The unsigned cast matters where char is signed: bytes from 0x80 up would be negative and
        // pass as ASCII.
        unsigned char c = (unsigned char)p[i];
        if (c < 0x80)
            result << (char)c;
        else
        {
            // The top two bits go into the lead byte and the low six into the second: 0xE9 becomes
            // 0xC3 0xA9.
            result << (char)(0xC0 | (c >> 6));
            result << (char)(0x80 | (c & 0x3F));
        }
    }
    return result;
}

void PL_GraphicsManager::SetWindowCaption(String text)
{
    String caption = Latin1ToUTF8(text);
    SDL_WM_SetCaption(caption.GetPtr(), caption.GetPtr());
}

void PL_GraphicsManager::SetWindowIcon(String path)
{
    SDL_RWops* file = SDL_RWFromFile(path.GetPtr(), "rb");
    if (!file)
        return;
    // The 1 makes SDL_image close the file itself, even when loading fails, so there is nothing to
    // close here.
    SDL_Surface* icon = IMG_LoadTyped_RW(file, 1, (char*)".png");
    if (!icon)
        return;
    // Pure magenta marks the transparent pixels of the icon.
    SDL_SetColorKey(icon, SDL_SRCCOLORKEY, SDL_MapRGB(icon->format, 255, 0, 255));
    SDL_WM_SetIcon(icon, nullptr);
    // SDL copies the icon into the window manager's hints.
    SDL_FreeSurface(icon);
}

void PL_GraphicsManager::ShowCursor()
{
    SDL_ShowCursor(1);
}
void PL_GraphicsManager::HideCursor()
{
    SDL_ShowCursor(0);
}
void PL_GraphicsManager::SetTheCursor(char** /*picture*/) {}
void PL_GraphicsManager::MinimizeWindow()
{
    SDL_WM_IconifyWindow();
}

// Paints the fill first, then rings one pixel wide from the innermost outwards, shaded from the
// edge colour. Bevel and rounding are in pixels, while the position and size are screen fractions.
void PL_GraphicsManager::DrawBeveledRect(float x, float y, float w, float h, unsigned long fill,
                                         unsigned long edge, int sunken, float bevel, float rounding)
{
    float px = mfPixelSizeH;
    float py = mfPixelSizeV;
    // A fraction above about 0.02 adds a ring: a bevel of 2.5 gives 3 rings, with the fill
    // starting 1 pixel in, under the inner two.
    int n = (int)(bevel + 0.98f);
    int inner = std::max((int)bevel - 1, 0);
    FillRect(x + inner * px, y + inner * py, w - 2 * inner * px, h - 2 * inner * py, fill);

    int r = Clamp((int)rounding, 0, 4);
    // The share of the innermost ring that the bevel covers, 0.5 for 2.5. It must be worked out
    // before n is capped: with a bevel of 8 the capped count would give 4 and far too strong a
    // shade.
    float frac = 1 - (n - bevel);
    // The corner table covers five rings.
    n = std::min(n, 5);
    for (int i = n - 1; i >= 0; i--)
    {
        int k = maiRoundingInset[r][i];
        // The outer rings get the full 65 and the inner two fade. A bevel of 2.5 gives 16, 39 and
        // 65 from the inside out.
        int amount = 65;
        if (i == n - 1)
            amount = (int)(frac * 0.5f * 65);
        else if (i == n - 2)
            amount = (int)((frac + 1) * 0.5f * 0.8f * 65);
        unsigned long lighter = ModifyRGB(edge, amount, amount, amount);
        unsigned long darker = ModifyRGB(edge, -amount, -amount, -amount);
        // c1 colours the top and left edges, c2 the bottom and right ones, and sunken swaps them.
        unsigned long c1 = sunken ? lighter : darker;
        unsigned long c2 = sunken ? darker : lighter;

        // The straight edges stop k pixels short of the ring's corners: with rounding 4 the
        // outermost ring starts its edges 4 pixels in.
        int ik = i + k;
        FillRect(x + ik * px, y + i * py, w - 2 * ik * px, py, c1);
        FillRect(x + ik * px, y + h - (i + 1) * py, w - 2 * ik * px, py, c2);
        FillRect(x + i * px, y + ik * py, px, h - 2 * ik * py, c1);
        FillRect(x + w - (i + 1) * px, y + ik * py, px, h - 2 * ik * py, c2);

        float X0 = x + (i + 1) * px, Y0 = y + (i + 1) * py;
        float X1 = x + w - (i + 1) * px, Y1 = y + h - (i + 1) * py;
        // Extra pixels bridge the gap that the shortened edges leave: one at each corner for
        // rounding 1, three for 2 and above. With rounding 0 the edges meet and nothing is added.
        if (r == 1)
        {
            FillRect(X0, Y0, px, py, c1);
            FillRect(X0, Y1, px, py, c1);
            FillRect(X1, Y0, px, py, c1);
            FillRect(X1, Y1, px, py, c2);
        }
        else if (r >= 2)
        {
            FillRect(X0, Y0, 2 * px, py, c1);
            FillRect(X0, Y0 + py, px, py, c1);
            FillRect(X0, Y1 - py, 2 * px, py, c2);
            FillRect(X0, Y1 - 2 * py, px, py, c1);
            FillRect(X1 - 2 * px, Y0, 2 * px, py, c1);
            FillRect(X1 - px, Y0 + py, px, py, c2);
            FillRect(X1 - 2 * px, Y1 - py, 2 * px, py, c2);
            FillRect(X1 - px, Y1 - 2 * py, px, py, c2);
        }
    }
}
