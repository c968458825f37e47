/*
 * Declares the play screen's shared state and the constants that go with it. Other code reaches
 * the one screen through gptWindowGame and reads or sets its fields directly, while the methods
 * handle changes that touch several fields or buttons at once.
 */
#pragma once

#include "PL_Window.h"
#include "String.h"

// Play-screen states that the game model sets and tests.
#define WINDOW_GAME_STATE_PLAYING 1
#define WINDOW_GAME_STATE_PUZZLE_SOLVED 2
#define WINDOW_GAME_STATE_BOARD_FADE_OUT 3
#define WINDOW_GAME_STATE_CHAPTER_DIM 4
#define WINDOW_GAME_STATE_CHAPTER_ZOOM 5
#define WINDOW_GAME_STATE_CHAPTER_TALLY 6
#define WINDOW_GAME_STATE_LEVEL_END 8
#define WINDOW_GAME_STATE_BOOK_SUMMARY 9
#define WINDOW_GAME_STATE_PRE_LEVEL_ENTER 13
#define WINDOW_GAME_STATE_PRE_LEVEL_TYPING 14
#define WINDOW_GAME_STATE_PRE_LEVEL_ZOOM 15
#define WINDOW_GAME_STATE_BOARD_FADE_IN 16
#define WINDOW_GAME_STATE_SCRAMBLE_CONFIRM 19

// These ids are what GetWidget and SetWidgetInactive take to find a button.
#define WID_MAIN_BUT_MENU 201
#define WID_MAIN_BUT_SUBMIT 202
#define WID_MAIN_BUT_SCRAMBLE 203

#define HELP_TEXT_POSITION_UP_ARROW 0
#define HELP_TEXT_POSITION_DOWN_ARROW 1
#define HELP_TEXT_POSITION_RIGHT_ARROW 2
#define HELP_TEXT_POSITION_LEFT_OF_POINT 3
#define HELP_TEXT_POSITION_RIGHT_OF_POINT 4
#define HELP_TEXT_POSITION_CENTERED 5
#define HELP_TEXT_POSITION_LEFT_OF_BOARD 6

// The play screen as far as the game model reads and sets it. The screen
// itself (window base, buttons, drawing, input) completes this class.
class WindowGame : public PL_Window
{
  public:
    WindowGame();

    int IsHelpTextVisible();
    void GetCenterTilePosition(int x, int y, float* outX, float* outY);
    void GetHelpPosition(int x, int y, float* outX, float* outY);
    void CheckHideSubmitButton();
    void DoScreenFlash(int ms, unsigned long colour);
    void ShowMiddleMessage(String text, int ms);
    void ShowHelpText(String text, int helpId, float x, float y, int position, int withOkButton);
    void HideHelpText(int clearCycle);
    void SetWidgetInactive(int id, int inactive);

    int miState;
    int miStateStartTickCount;
    int miStateAdvanceTickCount;
    int mbLettersFalling;
    String mcMiddleMessage;
    // An absolute tick count, the time of the call plus the duration, whereas the flash below
    // keeps its start and length apart.
    int miMiddleMessageExpireTickCount;
    int mbDragging;
    int miTilesAddedThisDrag;
    // Worked out afresh by CheckHideSubmitButton, which has to run again when the words remaining
    // change.
    int mbScrambleNeedsConfirm;
    int miForcedHintTickCount;
    // Also serves as the visibility flag: a tip counts as showing while this text is not empty.
    String mcHelpText;
    int miHelpTextId;
    float mfHelpTextX;
    float mfHelpTextY;
    int miHelpTextPosition;
    int miFlashStartTickCount;
    int miFlashDurationMs;
    unsigned long mulFlashColor;
    int mbScrambleEnabled;
};

// Starts as NULL, so code that may run before the screen exists has to test it.
extern WindowGame* gptWindowGame;
