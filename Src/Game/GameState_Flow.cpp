/*
 * Runs a game from start to finish: resetting, the per-frame update, the end of the game and the
 * step to the next level. Update settles pending penalties, moves the tiles, runs the level clock
 * and, when time or words run out, sets miGameOverTickCount, which later triggers RunGameOver. A
 * solved level goes through LevelUpBegin, which works out the time bonus, and LevelUpFinish, which
 * pays it, moves to the next level, rebuilds the board and saves. ApplyBonuses can pay the bonus
 * earlier without it being paid twice.
 */
#include "GameState.h"

#include "Config.h"
#include "HighScoreTable.h"
#include "Language.h"
#include "LevelDesign.h"
#include "PL_OS.h"
#include "PL_SoundManager.h"
#include "TextUtils.h"
#include "WindowGame.h"

#define MAX_FRAME_MS 120

int giHighlightScore = -1;
int giHighlightScoreType = -1;

// Zero means no update has run yet, so the first frame counts as 0 ms instead of the whole tick
// count.
static int miLastUpdateTickCount = 0;

void GameState::ResetGame(int resetProfile)
{
    mbGameActive = 1;
    if (resetProfile)
        mPlayerProfile.Reset();
    miLastFallFrame = 0;
    mcLastSubmittedWord = "";
    miLevel = 1;
    miGameMode = GAME_MODE_TIMED;
    miDifficulty = DIFFICULTY_EASY;
    miScore = 0;
    miDisplayedScore = 0;
    miScoreChangeTickCount = 0;
    miGameOverTickCount = 0;
    mcLongestWordThisGame = "";
    miWordsThisGame = 0;
    mbGameOver = 0;
    mbEndedByScramble = 0;
    // Comes last because ResetBoard reads the level, the difficulty and the score set above.
    ResetBoard();
}

// Also restores the full word allowance for the new difficulty, so words already used on this
// level are forgotten. The time factor needs nothing here, since Update looks it up every frame.
void GameState::SetDifficulty0To2(int difficulty)
{
    difficulty = GetDifficultyRow(difficulty);
    miDifficulty = difficulty;
    miWordsRemaining =
        (int)(GetLevelDesign()->miWordsAllowed * mafDifficultyModifierForWordsRemaining[difficulty]);
}

void GameState::ResetBoard()
{
    LevelDesign* ptLevel = GetLevelDesign();
    mchCopycatLetter = 'A';
    miWordsAtLastScramble = -99;
    miTimeBonusSeconds = 0;
    miBonusLetterCount = 0;
    mbSuperWildcardRefused = 0;
    miLastPendingTickCount = 0;
    miPendingWordsDelta = 0;
    mfPendingMeterDelta = 0.0f;
    miLastScrambleTickCount = 0;
    miLastCopycatTickCount = 0;
    miWordsThisLevel = 0;
    miScramblesThisLevel = 0;

    miLastActionTickCount = PL_TickCount();
    // The score has to be final by now, as this becomes the level's starting value. LevelUpFinish
    // therefore pays the bonus before it resets the board.
    miLevelStartScore = miScore;
    // While this is set, AddRandomLetter puts the design's own letters on the board, so it must
    // cover the whole filling loop below.
    mbResettingBoard = 1;

    mfWildcardCredit = 0.0f;
    mfSuperWildcardCredit = 0.0f;
    mfBlockerCredit = 0.0f;
    mfCyclerCredit = 0.0f;
    mfCopycatCredit = 0.0f;
    miSelectedCount = 0;
    mbWordCacheValid = 0;
    mbHintFound = 0;
    mcLongestWordThisLevel = "";
    mbLevelHelpTextShown = 0;
    mfMeter = 1.0f;
    miHelpTextActionCount = -1;

    miWordsRemaining = (int)(ptLevel->miWordsAllowed *
                             mafDifficultyModifierForWordsRemaining[GetDifficultyRow(miDifficulty)]);
    if (gptWindowGame)
        gptWindowGame->CheckHideSubmitButton();

    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
        {
            maiOriginCell[x][y][0] = 0;
            maiOriginCell[x][y][1] = 0;
            maiCellEffectTickCount[x][y] = 0;
            machCellEffectLetter[x][y] = 0;
            machLetter[x][y] = LETTER_EMPTY;
            // Kinds and flags are copied before the filling starts, because AddRandomLetter sets
            // letters only.
            maiTileKind[x][y] = (int)ptLevel->masCell[x][y].miKind;
            maiCellFlags[x][y] = (int)ptLevel->masCell[x][y].miFlags;
            mafFallOffset[x][y] = 0.0f;
            mafFallVelocity[x][y] = 0.0f;
        }

    // Each call places at most one tile; a call that places none means the
    // board cannot be filled further, so stop rather than spin.
    int iLetters = CountLettersOnBoard();
    while (iLetters < ptLevel->miNumPlayableCells)
    {
        AddRandomLetter();
        int iNow = CountLettersOnBoard();
        if (iNow == iLetters)
            break;
        iLetters = iNow;
    }
    mbResettingBoard = 0;
}

// Penalties are settled first and keep running while the game is paused; tutorials, falling tiles
// and the clock come after the pause test.
void GameState::Update()
{
    int iNow = PL_TickCount();
    int dt = miLastUpdateTickCount != 0 ? iNow - miLastUpdateTickCount : 0;
    if (dt > MAX_FRAME_MS)
        dt = MAX_FRAME_MS;
    if (dt < 0)
        dt = 0;
    // Stored before the pause test, so time spent paused is not charged to the level afterwards.
    miLastUpdateTickCount = iNow;

    // Pending changes are penalties and never above zero; both modes count them up to 0.
    if (miPendingWordsDelta > 0)
        miPendingWordsDelta = 0;
    if (mfPendingMeterDelta > 0.0f)
        mfPendingMeterDelta = 0.0f;
    if (miGameMode == GAME_MODE_WORDS_REMAINING)
    {
        // With nothing pending the timestamp follows the present, so a new penalty waits a full
        // interval before its first step.
        if (miPendingWordsDelta == 0)
            miLastPendingTickCount = iNow;
        while (miPendingWordsDelta != 0)
        {
            // Steps are quicker when few words are left. With 8 words remaining and -3 pending,
            // the sums are 5, 6 and 7, so the steps take 200, 200 and 500 ms.
            int iStep = miWordsRemaining + miPendingWordsDelta > 6 ? 500 : 200;
            if (iNow - miLastPendingTickCount <= iStep)
                break;
            miPendingWordsDelta++;
            // Adding the interval instead of taking the current time keeps the remainder, so a
            // long frame can make several steps.
            miLastPendingTickCount += iStep;
        }
    }
    else
    {
        if (mfPendingMeterDelta < 0.0f)
        {
            int iElapsed = iNow - miLastPendingTickCount;
            if (iElapsed > dt)
                iElapsed = dt;
            // A pending -0.13 takes two seconds to work off, and the level clock below stands
            // still until it reaches 0.
            mfPendingMeterDelta += 0.065f * iElapsed / 1000.0f;
            if (mfPendingMeterDelta > 0.0f)
                mfPendingMeterDelta = 0.0f;
        }
        miLastPendingTickCount = iNow;
    }

    if (IsApplicationPaused())
        return;

    CheckShowTutorial();
    UpdateFallingLetters(dt);

    LevelDesign* ptLevel = GetLevelDesign();
    // Testing miGameOverTickCount here means the end is scheduled once and not pushed back on
    // later frames. Without a game window the clock does not run.
    int bClockRuns = !IsDialogOpen() && !(gptWindowGame && gptWindowGame->IsHelpTextVisible()) &&
                     !(gptWindowGame && gptWindowGame->mbLettersFalling) && miGameOverTickCount == 0 &&
                     gptWindowGame && gptWindowGame->miState == WINDOW_GAME_STATE_PLAYING &&
                     !PL_IsOutOfFocusOrMinimized();
    if (bClockRuns)
    {
        if (miGameMode == GAME_MODE_TIMED)
        {
            if (mfPendingMeterDelta == 0.0f)
            {
                // The meter is the fraction of time left. A level of 100 seconds on easy lasts
                // 160, so a 16 ms frame takes off 0.0001. A level with no time allowance doesn't
                // drain the meter.
                float fLevelMs = ptLevel->miSecondsAllowed * 1000.0f *
                                 mafDifficultyModifierForTime[GetDifficultyRow(miDifficulty)];
                if (fLevelMs > 0.0f)
                    mfMeter -= dt / fLevelMs;
                if (mfMeter > 1.0f)
                    mfMeter = 1.0f;
            }
            if (mfMeter <= 0.0f)
                miGameOverTickCount = iNow;
        }
        else if (miWordsRemaining <= 0)
            miGameOverTickCount = iNow + 720;
    }

    // Outside the clock's conditions, so an open dialog does not hold up an ending that is already
    // scheduled.
    if (miGameOverTickCount != 0 && iNow > miGameOverTickCount)
        RunGameOver();
}

void GameState::RunGameOver()
{
    // Cleared first, so the test at the end of Update doesn't fire again for the same ending.
    miGameOverTickCount = 0;
    mfMeter = 0.0f;
    if (gptWindowGame)
        gptWindowGame->mbDragging = 0;
    mbWordCacheValid = 0;
    miSelectedCount = 0;
    mbGameOver = 1;

    String cPlayerName = gptConfig ? gptConfig->mcPlayerName : String("");
    Save(cPlayerName);

    if (gptSoundManager)
        gptSoundManager->PlaySoundFromFile("GameOver", 1.0f, 1, 150, 1.0f);
    if (gptWindowGame)
        gptWindowGame->ShowMiddleMessage("", 0);

    int iReason = mbEndedByScramble ? 1188 : miGameMode == GAME_MODE_WORDS_REMAINING ? 1189 : 1190;
    String cMessage = GetString(iReason);
    cMessage << "\n\n" << GetString(1191) << ": " << IntToString(miScore).GetPtr();

    giHighlightScoreType =
        miGameMode == GAME_MODE_TIMED ? HIGH_SCORE_TABLE_TIMED : HIGH_SCORE_TABLE_WORDS_REMAINING;
    // A result of 0 or more is treated as a place in the table: it adds a line to the message and
    // is passed on to LeaveFinishedGame. A negative result means no entry to highlight.
    giHighlightScore =
        gHighScoreTable.CheckAdd(giHighlightScoreType, cPlayerName, mcLongestWordThisGame, miScore);
    if (giHighlightScore >= 0)
        cMessage << "\n\n" << GetString(1192);

    ShowGameOverMessage(cMessage);
    LeaveFinishedGame(giHighlightScore >= 0);
}

void GameState::LevelUpBegin()
{
    LevelDesign* ptLevel = GetLevelDesign();
    miPendingWordsDelta = 0;
    mfPendingMeterDelta = 0.0f;
    mPlayerProfile.miLevelsCompleted++;
    if (miLevel > mPlayerProfile.miHighestLevelCompleted)
        mPlayerProfile.miHighestLevelCompleted = miLevel;
    // Can be lower than the highest level when an earlier one is played again.
    mPlayerProfile.miLastLevelCompleted = miLevel;
    // Must be taken before ResetBoard refills the meter. Half a meter on a 100-second level at
    // medium is 49.5 seconds, which counts as 49.
    miTimeBonusSeconds = (int)(mfMeter * ptLevel->miSecondsAllowed *
                               mafDifficultyModifierForTime[GetDifficultyRow(miDifficulty)]);
}

// Pays the words left or the seconds left into the score.
static void PayLevelBonus(GameState* ptGame)
{
    // At level 3 with a score modifier of 1 the unit is 20, so 5 words left pay 400 points and 30
    // seconds left pay 600.
    int iUnit = 5 * (ptGame->miLevel + 1) * ptGame->GetScoreModifier();
    if (ptGame->miGameMode == GAME_MODE_WORDS_REMAINING)
    {
        ptGame->miScore += 4 * ptGame->miWordsRemaining * iUnit;
        // Setting the remainder to 0 makes a second payment worth nothing, which lets
        // LevelUpFinish pay again after ApplyBonuses.
        ptGame->miWordsRemaining = 0;
    }
    else
    {
        ptGame->miScore += ptGame->miTimeBonusSeconds * iUnit;
        ptGame->miTimeBonusSeconds = 0;
    }
    ptGame->miDisplayedScore = ptGame->miScore;
    ptGame->miScoreChangeTickCount = 0;
}

void GameState::ApplyBonuses()
{
    PayLevelBonus(this);
}

// The order counts: the bonus depends on the level just finished, so it is paid before miLevel
// goes up. The board is then built from the next design, and saving comes last so that it happens
// with the new level in place.
void GameState::LevelUpFinish()
{
    PayLevelBonus(this);
    miLevel++;
    ResetBoard();
    mfMeter = 1.0f;
    if (gptGameState)
        gptGameState->Save(gptConfig ? gptConfig->mcPlayerName : String(""));
}
