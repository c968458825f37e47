/*
 * Reports the mouse and keyboard state by asking SDL at each call, and switches the pointer
 * between absolute and relative mode. Absolute positions are read live and divided by the screen
 * size; in relative mode GetMouseXYPos returns the stored mfMouseX and mfMouseY, which the message
 * manager sums from motion events.
 */
#include "PL_InputManager.h"

#include "PL_GraphicsManager.h"
#include "PL_OS.h"
#include "Utils.h"

#include <SDL/SDL.h>

PL_InputManager* gptInputManager = nullptr;

void PL_InputManager::Init()
{
    miLastMouseButtonTickCount = 0;
    mfLastMouseButtonX = 0;
    mfLastMouseButtonY = 0;
    mfMouseX = 0;
    mfMouseY = 0;
    mbMousePositionIsRelative = 0;
    mbSkipNextMouseMove = 0;
}

void PL_InputManager::Cleanup() {}

int PL_InputManager::IsMouseLDown()
{
    // SDL gives button n the bit 1 << (n - 1), so left is 1, middle 2 and right 4.
    return (SDL_GetMouseState(nullptr, nullptr) & 1) ? 1 : 0;
}

int PL_InputManager::IsMouseMDown()
{
    return (SDL_GetMouseState(nullptr, nullptr) & 2) ? 1 : 0;
}

int PL_InputManager::IsMouseRDown()
{
    return (SDL_GetMouseState(nullptr, nullptr) & 4) ? 1 : 0;
}

void PL_InputManager::GetMouseXYPos(float* x, float* y)
{
    if (mbMousePositionIsRelative)
    {
        *x = mfMouseX;
        *y = mfMouseY;
        return;
    }
    int px = 0, py = 0;
    // A zero result means no position from the platform, and SDL's own is used. Pixel 400 on a
    // screen 800 wide becomes 0.5.
    if (!PL_OSGetMouseXYPos(&px, &py))
        SDL_GetMouseState(&px, &py);
    int width = 0, height = 0;
    if (gptGraphicsManager)
    {
        width = gptGraphicsManager->GetScreenWidth();
        height = gptGraphicsManager->GetScreenHeight();
    }
    // No video mode yet: there is no screen to measure against.
    *x = width ? (float)px / (float)width : 0.0f;
    *y = height ? (float)py / (float)height : 0.0f;
}

float PL_InputManager::GetMouseXPos()
{
    float x, y;
    GetMouseXYPos(&x, &y);
    return x;
}

float PL_InputManager::GetMouseYPos()
{
    float x, y;
    GetMouseXYPos(&x, &y);
    return y;
}

int PL_InputManager::IsKeyDown(int key)
{
    int count = 0;
    Uint8* keys = SDL_GetKeyState(&count);
    // The array belongs to SDL and has count entries, so an index outside it must not be read.
    if (!keys || key < 0 || key >= count)
        return 0;
    return keys[key] ? 1 : 0;
}

int PL_InputManager::IsAnyKeyDown()
{
    int count = 0;
    Uint8* keys = SDL_GetKeyState(&count);
    if (!keys)
        return 0;
    for (int i = 0; i < count; i++)
        if (keys[i])
            return 1;
    return 0;
}

void PL_InputManager::EnableMousePositionIsRelative()
{
    // A repeated call must not arm the skip again, or a real move would be lost.
    if (mbMousePositionIsRelative)
        return;
    // The first motion after the grab is the jump to the grab point, not a real move.
    mbSkipNextMouseMove = 1;
    mbMousePositionIsRelative = 1;
    SDL_WM_GrabInput(SDL_GRAB_ON);
    SDL_ShowCursor(0);
}

void PL_InputManager::DisableMousePositionIsRelative()
{
    if (!mbMousePositionIsRelative)
        return;
    mbMousePositionIsRelative = 0;
    SDL_WM_GrabInput(SDL_GRAB_OFF);
    SDL_ShowCursor(1);
}

void PL_InputManager::WarpMouse(float x, float y)
{
    // Clamping first keeps a negative product from wrapping in the Uint16 casts.
    x = Clamp(x, 0.0f, 1.0f);
    y = Clamp(y, 0.0f, 1.0f);
    int width = gptGraphicsManager ? gptGraphicsManager->GetScreenWidth() : 0;
    int height = gptGraphicsManager ? gptGraphicsManager->GetScreenHeight() : 0;
    SDL_WarpMouse((Uint16)(int)(x * width), (Uint16)(int)(y * height));
}
