#include "GameState.h"

#include <stddef.h>

#include "InterfaceBase.h"
#include "LevelDesign.h"
#include "PL_InputManager.h"
#include "PL_OS.h"
#include "Widget.h"
#include "WindowGame.h"

// What the rules ask of the screen, the input state and the effects. Each
// answer is a neutral one while the part it needs does not exist (a game
// played without a screen, as the tests play it).

void GameState::StartLetterParticle(int x, int y, char code)
{
    (void)x;
    (void)y;
    (void)code;
}

void GameState::StartScorePopups(int x, int y, int score, int bonus)
{
    (void)x;
    (void)y;
    (void)score;
    (void)bonus;
}

void GameState::StartBlockerDropParticle(int x, int y)
{
    (void)x;
    (void)y;
}

void GameState::SparkleLastWord() {}

void GameState::CelebrateSolvedLevel()
{
    if (!gptWindowGame)
        return;
    gptWindowGame->SetWidgetInactive(WID_MAIN_BUT_MENU, 1);
    gptWindowGame->SetWidgetInactive(WID_MAIN_BUT_SUBMIT, 1);
    gptWindowGame->SetWidgetInactive(WID_MAIN_BUT_SCRAMBLE, 1);
    gptWindowGame->DoScreenFlash(300, 0x4F3CFF00);
}

void GameState::ShowGameOverMessage(String text)
{
    (void)text;
}

void GameState::LeaveFinishedGame(int toHighScores)
{
    (void)toHighScores;
}

int GameState::IsApplicationPaused()
{
    return 0;
}

int GameState::IsDialogOpen()
{
    return gptInterfaceBase ? gptInterfaceBase->InDialog() : 0;
}

int GameState::IsMouseLeftDown()
{
    return gptInputManager ? gptInputManager->IsMouseLDown() : 0;
}

int GameState::GetLastMouseButtonTickCount()
{
    return gptInputManager ? gptInputManager->miLastMouseButtonTickCount : 0;
}

// Balloons that point at a play button are anchored near its top edge.
static void GetButtonAnchor(int id, float* outX, float* outY)
{
    *outX = 0.5f;
    *outY = 0.4f;
    Widget* ptButton = gptWindowGame ? gptWindowGame->GetWidget(id) : NULL;
    if (!ptButton)
        return;
    *outX = ptButton->mfX + 0.0975f;
    *outY = ptButton->mfY + 0.0066667f;
}

void GameState::GetSubmitAnchor(float* outX, float* outY)
{
    GetButtonAnchor(WID_MAIN_BUT_SUBMIT, outX, outY);
}

void GameState::GetScrambleAnchor(float* outX, float* outY)
{
    GetButtonAnchor(WID_MAIN_BUT_SCRAMBLE, outX, outY);
}
