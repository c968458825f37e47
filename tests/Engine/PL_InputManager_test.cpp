/*
 * Checks the input manager against SDL's own state. Each test gets an open 800 x 600 screen, and
 * positions are fractions of it. In relative mode the position comes from the tracked fields,
 * otherwise from SDL's pointer.
 */
#include "PL_GraphicsManager.h"
#include "PL_InputManager.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

class InputTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gptGraphicsManager = new PL_GraphicsManager;
        gptGraphicsManager->Init(800, 600, 0);
        mInput.Init();
    }
    void TearDown() override
    {
        // A test may end while relative mode is on, so it is switched off while the screen is
        // still open.
        mInput.DisableMousePositionIsRelative();
        gptGraphicsManager->Cleanup();
        delete gptGraphicsManager;
        gptGraphicsManager = nullptr;
    }
    PL_InputManager mInput;
};

TEST_F(InputTest, KeyCodesAndKeyState)
{
    // Our names are the windowing library's own key symbols.
    EXPECT_EQ(PL_KEY_UP, SDLK_UP);
    EXPECT_EQ(PL_KEY_F4, SDLK_F4);
    EXPECT_EQ(PL_KEY_LMETA, SDLK_LMETA);
    EXPECT_EQ(PL_KEY_DELETE, SDLK_DELETE);

    int count = 0;
    // SDL returns its live key array, so writing to it acts as a key press without an event. The
    // entry must be put back to 0, as later tests read the same array.
    Uint8* keys = SDL_GetKeyState(&count);
    EXPECT_FALSE(mInput.IsKeyDown(-1));
    EXPECT_FALSE(mInput.IsKeyDown(count));
    EXPECT_FALSE(mInput.IsAnyKeyDown());
    keys[PL_KEY_LEFT] = 1;
    EXPECT_TRUE(mInput.IsKeyDown(PL_KEY_LEFT));
    EXPECT_TRUE(mInput.IsAnyKeyDown());
    keys[PL_KEY_LEFT] = 0;
    EXPECT_FALSE(mInput.IsKeyDown(PL_KEY_LEFT));
}

TEST_F(InputTest, StartsClearAndEntersRelativeModeOnce)
{
    EXPECT_EQ(mInput.miLastMouseButtonTickCount, 0);
    EXPECT_EQ(mInput.mbMousePositionIsRelative, 0);
    mInput.DisableMousePositionIsRelative(); // not relative: nothing happens
    EXPECT_EQ(mInput.mbMousePositionIsRelative, 0);

    mInput.EnableMousePositionIsRelative();
    EXPECT_EQ(mInput.mbSkipNextMouseMove, 1);
    // Cleared by hand so that a second enable which armed the skip again would be noticed.
    mInput.mbSkipNextMouseMove = 0;
    mInput.EnableMousePositionIsRelative();
    EXPECT_EQ(mInput.mbSkipNextMouseMove, 0);
    mInput.mfMouseX = 1.25f;
    float x, y;
    mInput.GetMouseXYPos(&x, &y);
    EXPECT_FLOAT_EQ(x, 1.25f);
    mInput.DisableMousePositionIsRelative();
    EXPECT_EQ(mInput.mbMousePositionIsRelative, 0);
    EXPECT_EQ(mInput.mbSkipNextMouseMove, 0);
}

TEST_F(InputTest, WarpAndAbsolutePosition)
{
    mInput.WarpMouse(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(mInput.GetMouseXPos(), 0.5f);
    EXPECT_FLOAT_EQ(mInput.GetMouseYPos(), 0.25f);
    // The tracked position is left to the motion event the warp causes.
    EXPECT_FLOAT_EQ(mInput.mfMouseX, 0.0f);
    // Positions off the screen end up at its edges.
    mInput.WarpMouse(1.5f, -0.2f);
    int px = -1, py = -1;
    SDL_GetMouseState(&px, &py);
    EXPECT_GE(px, 799);
    EXPECT_EQ(py, 0);
}
