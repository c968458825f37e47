#include "WindowGame.h"

#include <stddef.h>

#include "GameState.h"
#include "LevelDesign.h"
#include "PL_OS.h"

WindowGame* gptWindowGame = NULL;

WindowGame::WindowGame()
{
    miState = WINDOW_GAME_STATE_PLAYING;
    miStateStartTickCount = 0;
    miStateAdvanceTickCount = 0;
    mbLettersFalling = 0;
    miMiddleMessageExpireTickCount = 0;
    mbDragging = 0;
    miTilesAddedThisDrag = 0;
    mbScrambleNeedsConfirm = 0;
    miForcedHintTickCount = 0;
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
    LevelDesign* ptLevel = gptGameState ? gptGameState->GetLevelDesign() : &gasLevelDesign[0];
    *outX = ptLevel->mfBoardX + 0.0575f * x + 0.0275f;
    *outY = ptLevel->mfBoardY + 0.076667f * y + ((x & 1) ? 0.038333f : 0.0f) + 0.036667f;
}

void WindowGame::GetHelpPosition(int x, int y, float* outX, float* outY)
{
    GetCenterTilePosition(x, y, outX, outY);
}

void WindowGame::CheckHideSubmitButton()
{
    mbScrambleNeedsConfirm = 0;
    if (gptGameState && gptGameState->miGameMode == GAME_MODE_WORDS_REMAINING &&
        gptGameState->miWordsRemaining <= 1)
        mbScrambleNeedsConfirm = 1;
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
    (void)withOkButton;
    if (gptGameState)
        gptGameState->miHelpTextActionCount =
            gptGameState->miWordsThisLevel + gptGameState->miScramblesThisLevel;
    mcHelpText = text;
    mfHelpTextX = x;
    mfHelpTextY = y;
    miHelpTextPosition = position;
    miHelpTextId = helpId;
}

void WindowGame::HideHelpText(int clearCycle)
{
    if (!IsHelpTextVisible())
        return;
    miHelpTextId = -1;
    mcHelpText = "";
    if (clearCycle && gptGameState)
        gptGameState->ClearCycleHighlighting();
}
