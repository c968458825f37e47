#include "GameState.h"

#include "LevelDesign.h"
#include "PL_InputManager.h"
#include "PL_OS.h"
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
    if (gptWindowGame)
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
    return 0;
}

int GameState::IsMouseLeftDown()
{
    return gptInputManager ? gptInputManager->IsMouseLDown() : 0;
}

int GameState::GetLastMouseButtonTickCount()
{
    return gptInputManager ? gptInputManager->miLastMouseButtonTickCount : 0;
}

void GameState::GetSubmitAnchor(float* outX, float* outY)
{
    *outX = 0.5f;
    *outY = 0.4f;
}

void GameState::GetScrambleAnchor(float* outX, float* outY)
{
    *outX = 0.5f;
    *outY = 0.4f;
}
