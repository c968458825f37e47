#pragma once

// Key codes are the windowing library's key symbols; printable keys carry their
// lowercase ASCII code ('f' = 102, 'q' = 113).
enum
{
    PL_KEY_BACKSPACE = 8,
    PL_KEY_TAB = 9,
    PL_KEY_RETURN = 13,
    PL_KEY_PAUSE = 19,
    PL_KEY_ESCAPE = 27,
    PL_KEY_SPACE = 32,
    PL_KEY_DELETE = 127,
    PL_KEY_UP = 273,
    PL_KEY_DOWN = 274,
    PL_KEY_RIGHT = 275,
    PL_KEY_LEFT = 276,
    PL_KEY_INSERT = 277,
    PL_KEY_HOME = 278,
    PL_KEY_END = 279,
    PL_KEY_PAGEUP = 280,
    PL_KEY_PAGEDOWN = 281,
    PL_KEY_F1 = 282,
    PL_KEY_F4 = 285,
    PL_KEY_RSHIFT = 303,
    PL_KEY_LSHIFT = 304,
    PL_KEY_RCTRL = 305,
    PL_KEY_LCTRL = 306,
    PL_KEY_RALT = 307,
    PL_KEY_LALT = 308,
    PL_KEY_RMETA = 309,
    PL_KEY_LMETA = 310
};

// Mouse and keyboard state of this moment, plus the bit of mouse history the
// message queue keeps.
class PL_InputManager
{
  public:
    int miLastMouseButtonTickCount;
    float mfLastMouseButtonX;
    float mfLastMouseButtonY;
    float mfMouseX;
    float mfMouseY;
    int mbMousePositionIsRelative;
    int mbSkipNextMouseMove;

    void Init();
    void Cleanup();

    int IsMouseLDown();
    int IsMouseMDown();
    int IsMouseRDown();
    void GetMouseXYPos(float* x, float* y);
    float GetMouseXPos();
    float GetMouseYPos();
    int IsKeyDown(int key);
    int IsAnyKeyDown();

    void EnableMousePositionIsRelative();
    void DisableMousePositionIsRelative();
    void WarpMouse(float x, float y);
};

extern PL_InputManager* gptInputManager;
