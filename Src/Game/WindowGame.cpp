/*
 * Holds the play screen's state that the game model works with: tile positions, timed messages and
 * flashes, and the help tip. A tip is opened by ShowHelpText, which makes some buttons inactive,
 * and closed by HideHelpText, which makes them usable again, so the two belong together. Several
 * methods reach the current game through gptGameState and cope with it being null.
 */
#include "WindowGame.h"

#include <stddef.h>

#include "GameState.h"
#include "Language.h"
#include "LevelDesign.h"
#include "PL_OS.h"
#include "Widget.h"

WindowGame* gptWindowGame = NULL;

WindowGame::WindowGame()
{
    // Until the play screen has its own Init, the window part starts as Init leaves it,
    // covering the whole screen.
    PL_Window::Init();
    mfWidth = 1.0f;
    mfHeight = 1.0f;
    mulFrameColor = 0;
    miState = WINDOW_GAME_STATE_PLAYING;
    miStateStartTickCount = 0;
    miStateAdvanceTickCount = 0;
    mbLettersFalling = 0;
    miMiddleMessageExpireTickCount = 0;
    mbDragging = 0;
    miTilesAddedThisDrag = 0;
    mbScrambleNeedsConfirm = 0;
    miForcedHintTickCount = 0;
    // Not 0, because 0 is a valid tip id.
    miHelpTextId = -1;
    mfHelpTextX = 0.0f;
    mfHelpTextY = 0.0f;
    miHelpTextPosition = 0;
    miFlashStartTickCount = 0;
    miFlashDurationMs = 0;
    mulFlashColor = 0;
    mbScrambleEnabled = 0;
}

int WindowGame::IsHelpTextVisible()
{
    return mcHelpText.length() > 0;
}

void WindowGame::GetCenterTilePosition(int x, int y, float* outX, float* outY)
{
    // Without a running game the first design supplies the board offset. Odd columns sit half a
    // row lower: with no offset, x = 1, y = 2 gives 0.0575 + 0.0275 = 0.085 across and 0.153334 +
    // 0.038333 + 0.036667 = 0.228334 down.
    LevelDesign* ptLevel = gptGameState ? gptGameState->GetLevelDesign() : &gasLevelDesign[0];
    *outX = ptLevel->mfBoardX + 0.0575f * x + 0.0275f;
    *outY = ptLevel->mfBoardY + 0.076667f * y + ((x & 1) ? 0.038333f : 0.0f) + 0.036667f;
}

void WindowGame::GetHelpPosition(int x, int y, float* outX, float* outY)
{
    GetCenterTilePosition(x, y, outX, outY);
}

void WindowGame::SetWidgetInactive(int id, int inactive)
{
    Widget* ptWidget = GetWidget(id);
    if (!ptWidget)
        return;
    if (inactive)
        ptWidget->miFlags |= WIDGET_FLAG_INACTIVE;
    else
        ptWidget->miFlags &= ~WIDGET_FLAG_INACTIVE;
}

void WindowGame::CheckHideSubmitButton()
{
    // Cleared before the early return, so the flag never stays set from an earlier call.
    mbScrambleNeedsConfirm = 0;
    Widget* ptScramble = GetWidget(WID_MAIN_BUT_SCRAMBLE);
    if (!ptScramble || !gptGameState)
        return;
    if (gptGameState->miGameMode == GAME_MODE_WORDS_REMAINING && gptGameState->miWordsRemaining <= 1)
    {
        mbScrambleNeedsConfirm = 1;
        ptScramble->mcText = GetString(1347);
    }
    else
        ptScramble->mcText = GetString(1346);
}

void WindowGame::DoScreenFlash(int ms, unsigned long colour)
{
    miFlashStartTickCount = PL_TickCount();
    miFlashDurationMs = ms;
    mulFlashColor = colour;
}

void WindowGame::ShowMiddleMessage(String text, int ms)
{
    mcMiddleMessage = text;
    miMiddleMessageExpireTickCount = PL_TickCount() + ms;
}

void WindowGame::ShowHelpText(String text, int helpId, float x, float y, int position, int withOkButton)
{
    if (gptGameState)
        gptGameState->miHelpTextActionCount =
            gptGameState->miWordsThisLevel + gptGameState->miScramblesThisLevel;
    mcHelpText = text;
    mfHelpTextX = x;
    mfHelpTextY = y;
    miHelpTextPosition = position;
    miHelpTextId = helpId;

    // While a tip shows, only the buttons it needs stay usable.
    static const int aiScrambleTips[] = {
        7, 11, 12, 14, 15, 16, 22, 23, 24, 30, 31, 32, TUTORIAL_TIP_LEVEL_HELP};
    int bScrambleTip = 0;
    for (int id : aiScrambleTips)
        if (id == helpId)
            bScrambleTip = 1;
    // Tips 0 to 3 block the menu even without an OK button but leave submit usable. Tip 2 with OK
    // blocks menu and scramble; tip 7 with OK blocks menu and submit.
    int bScripted = helpId >= 0 && helpId <= 3;
    if (bScripted || withOkButton)
        SetWidgetInactive(WID_MAIN_BUT_MENU, 1);
    if (!bScrambleTip)
        SetWidgetInactive(WID_MAIN_BUT_SCRAMBLE, 1);
    if (withOkButton && !bScripted)
        SetWidgetInactive(WID_MAIN_BUT_SUBMIT, 1);
}

void WindowGame::HideHelpText(int clearCycle)
{
    // With no tip showing, button states and cycle highlighting stay untouched.
    if (!IsHelpTextVisible())
        return;
    SetWidgetInactive(WID_MAIN_BUT_MENU, 0);
    SetWidgetInactive(WID_MAIN_BUT_SCRAMBLE, 0);
    SetWidgetInactive(WID_MAIN_BUT_SUBMIT, 0);
    miHelpTextId = -1;
    mcHelpText = "";
    if (clearCycle && gptGameState)
        gptGameState->ClearCycleHighlighting();
}
