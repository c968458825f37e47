/*
 * Shows the tutorial tips, one at a time, and takes them down when the player has done what they
 * ask. CheckShowTutorial is meant to be called repeatedly: with a tip visible it only decides
 * whether to close or replace it, otherwise it looks for the next tip whose conditions hold. The
 * profile's mabTutorialTipShown array records tips already given, while the counts of words and
 * scrambles in the level measure progress. Word tips also highlight a fixed path of cells, which
 * must agree with how the first boards are laid out.
 */
#include "GameState.h"

#include "Language.h"
#include "LevelDesign.h"
#include "PL_OS.h"
#include "TextUtils.h"
#include "WindowGame.h"

int gaiTutorialText[NUM_TUTORIAL_TIPS] = {
    1110, 1111, 1112, 1113, 1114, 1115, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1126,
    1127, 1128, 1129, 1130, 1131, 1132, 1133, 1134, 1135, 1136, 1137, 1138, 1139, 1140, 1141, 1142,
};

// Step i of the path is the cell maiX[i], maiY[i]. Only the first miCells entries count: a
// four-cell path leaves a zero pair at the end, which would otherwise be taken for cell (0, 0).
struct TutorialPath
{
    int miTextId;
    int miCells;
    int maiX[5];
    int maiY[5];
};

static const TutorialPath msPathWord1001 = {1001, 4, {3, 4, 5, 5}, {1, 2, 2, 3}};
// These are the places after the first word is gone. The board is set up with the second letter at
// (5, 1); playing 1001 empties (5, 2) and (5, 3), so that letter drops two rows to (5, 3).
static const TutorialPath msPathWord1002 = {1002, 4, {4, 5, 6, 6}, {3, 3, 3, 2}};
static const TutorialPath msPathWord1003 = {1003, 4, {4, 4, 5, 6}, {5, 6, 6, 7}};
static const TutorialPath masPathWords12[] = {
    {1007, 5, {0, 0, 1, 2, 2}, {1, 2, 1, 1, 2}},
    {1008, 5, {0, 0, 1, 2, 3}, {6, 7, 7, 7, 6}},
    {1009, 5, {6, 6, 6, 7, 8}, {1, 2, 3, 2, 2}},
};

static void HighlightPath(GameState* ptGame, const TutorialPath& tPath)
{
    // Adds the highlight and leaves the cell's other flags alone.
    for (int i = 0; i < tPath.miCells; i++)
        ptGame->maiCellFlags[tPath.maiX[i]][tPath.maiY[i]] |= CELL_FLAG_CYCLE_HIGHLIGHT;
}

// Compares with the localized word, ignoring case. The callers pair it with a count of words
// played, so a tip does not hang on when the player finds a different word.
static int WasSubmitted(GameState* ptGame, int textId)
{
    return ptGame->mcLastSubmittedWord.equalsIgnoreCase(String(GetString(textId)));
}

// Needs an existing game window; CheckShowTutorial makes sure of that before any tip is tried.
static void ShowTip(int textId, int helpId, float x, float y, int position, int withOk)
{
    gptWindowGame->ShowHelpText(GetString(textId), helpId, x, y, position, withOk);
}

static void ShowTipAtCell(int textId, int helpId, int cellX, int cellY, int position, int withOk)
{
    float x, y;
    gptWindowGame->GetHelpPosition(cellX, cellY, &x, &y);
    ShowTip(textId, helpId, x, y, position, withOk);
}

// The first cell (by column, then row) that holds the code or the kind.
static int FindFirstTile(GameState* ptGame, char code, int kind, int* outX, int* outY)
{
    // A zero code or kind switches that half of the test off. Kinds are ignored on empty cells,
    // where there is no tile to point at. The outputs are set only when 1 is returned.
    for (int x = 0; x < BOARD_WIDTH; x++)
        for (int y = 0; y < BOARD_HEIGHT; y++)
            if ((code && ptGame->machLetter[x][y] == code) ||
                (kind && ptGame->machLetter[x][y] != LETTER_EMPTY && (ptGame->maiTileKind[x][y] & kind)))
            {
                *outX = x;
                *outY = y;
                return 1;
            }
    return 0;
}

// The tip that points out the first tile of a kind once one comes onto the board.
int GameState::ShowSpecialTileTip(int tip, char code, int kind, int textId)
{
    int x, y;
    if (mPlayerProfile.mabTutorialTipShown[tip] || !FindFirstTile(this, code, kind, &x, &y))
        return 0;
    mPlayerProfile.mabTutorialTipShown[tip] = 1;
    maiCellFlags[x][y] |= CELL_FLAG_CYCLE_HIGHLIGHT;
    // Below a tile in the upper rows; above and beside one lower down, where a
    // balloon below would run off the bottom of the screen.
    ShowTipAtCell(textId, tip, x, y, y > 4 ? HELP_TEXT_POSITION_RIGHT_ARROW : HELP_TEXT_POSITION_UP_ARROW, 1);
    return 1;
}

// The blocks further down run in order of priority, and one that takes its turn returns, so a
// single call starts at most one tip from there.
void GameState::CheckShowTutorial()
{
    if (!gptWindowGame)
        return;
    WindowGame* ptWindow = gptWindowGame;
    ptWindow->mbScrambleEnabled = 1;
    int* abShown = mPlayerProfile.mabTutorialTipShown;
    int iWords = miWordsThisLevel;
    // Words and scrambles are added together, so either one counts as a reaction to the tip.
    int bActed = miWordsThisLevel + miScramblesThisLevel > miHelpTextActionCount;
    int n = miSelectedCount;
    // With nothing selected both values are 0, which matches no tile and avoids reading index -1.
    char chLast = n > 0 ? machLetter[GetSelectedX(n - 1)][GetSelectedY(n - 1)] : 0;
    int iLastKind = n > 0 ? maiTileKind[GetSelectedX(n - 1)][GetSelectedY(n - 1)] : 0;

    if (ptWindow->IsHelpTextVisible())
    {
        float fSubmitX, fSubmitY;
        GetSubmitAnchor(&fSubmitX, &fSubmitY);
        switch (ptWindow->miHelpTextId)
        {
        case 0:
            if (WasSubmitted(this, 1001) || iWords > 0)
                ptWindow->HideHelpText(1);
            else if (n == 4 && !IsMouseLeftDown())
            {
                ptWindow->HideHelpText(0);
                ShowTip(1111, 1, fSubmitX, fSubmitY, HELP_TEXT_POSITION_DOWN_ARROW, 0);
            }
            break;
        case 1:
            if (WasSubmitted(this, 1001) || iWords > 0)
                ptWindow->HideHelpText(1);
            break;
        case 2:
        case 3:
            // Tips 2 and 3 are two stages of the same word and end alike. The limit is more than
            // one word, since the first word has already been counted.
            if (WasSubmitted(this, 1002) || iWords > 1)
            {
                ptWindow->HideHelpText(1);
                ShowTip(1114, 4, 0.5f, 0.4f, HELP_TEXT_POSITION_LEFT_OF_BOARD, 0);
            }
            else if (ptWindow->miHelpTextId == 2 && n == 4 && !IsMouseLeftDown())
            {
                ptWindow->HideHelpText(0);
                ShowTip(1113, 3, fSubmitX, fSubmitY, HELP_TEXT_POSITION_DOWN_ARROW, 0);
            }
            break;
        case 4:
        case 5:
            // From here the word count leads through the chain: three words bring tip 6, four
            // bring tip 7, and five close it.
            if (iWords >= 3)
            {
                ptWindow->HideHelpText(1);
                ShowTip(1116, 6, 0.5f, 0.4f, HELP_TEXT_POSITION_LEFT_OF_BOARD, 0);
            }
            break;
        case 6:
            if (iWords >= 4)
            {
                ptWindow->HideHelpText(1);
                ShowTip(1117, 7, 0.5f, 0.4f, HELP_TEXT_POSITION_LEFT_OF_BOARD, 0);
            }
            break;
        case 7:
            if (iWords >= 5)
                ptWindow->HideHelpText(1);
            break;
        case 10:
            if (WasSubmitted(this, 1003) || iWords > 0)
            {
                ptWindow->HideHelpText(1);
                ShowTip(1121, 11, 0.5f, 0.4f, HELP_TEXT_POSITION_LEFT_OF_BOARD, 0);
            }
            break;
        case 12:
        case 13:
            // Either using a wildcard or simply playing on ends this tip.
            if (bActed || chLast == LETTER_WILDCARD)
                ptWindow->HideHelpText(1);
            break;
        // This tip and the next two wait until a tile of their kind is the last one selected.
        // Playing a word or scrambling does not close them here.
        case 18:
            if (chLast == LETTER_SUPER_WILDCARD)
                ptWindow->HideHelpText(1);
            break;
        case 19:
            if (iLastKind & TILE_KIND_COPYCAT)
                ptWindow->HideHelpText(1);
            break;
        case 20:
            if (iLastKind & TILE_KIND_CYCLER)
                ptWindow->HideHelpText(1);
            break;
        case 8:
        case 9:
        case 11:
        case 15:
        case 16:
        case 22:
        case 23:
        case 24:
        case 30:
        case 31:
        case 32:
        case TUTORIAL_TIP_LEVEL_HELP:
            if (bActed)
                ptWindow->HideHelpText(1);
            break;
        // Tips 14, 21 and 25 end up here; they were shown with withOk set, and the selection or
        // word count does not close them.
        default:
            break;
        }
        // Nothing new is considered in the same call, even if the tip has just been hidden.
        return;
    }

    if (IsDialogOpen() || ptWindow->miState != WINDOW_GAME_STATE_PLAYING)
        return;

    if (!abShown[0] && miLevel == 1)
    {
        abShown[0] = 1;
        HighlightPath(this, msPathWord1001);
        ShowTipAtCell(1110, 0, 3, 1, HELP_TEXT_POSITION_UP_ARROW, 0);
        return;
    }
    if (!abShown[2] && miLevel == 1)
    {
        // Marked before the check, so if the letters have moved the tip is skipped for good rather
        // than tried again.
        abShown[2] = 1;
        // The tip is only worth showing when the word's letters are still in place.
        String cWord = GetString(msPathWord1002.miTextId);
        int bInPlace = 1;
        for (int i = 0; i < msPathWord1002.miCells; i++)
            if (machLetter[msPathWord1002.maiX[i]][msPathWord1002.maiY[i]] != ToUpper(cWord.charAt(i)))
                bInPlace = 0;
        if (bInPlace)
        {
            HighlightPath(this, msPathWord1002);
            ShowTipAtCell(1112, 2, 4, 3, HELP_TEXT_POSITION_RIGHT_ARROW, 0);
        }
        return;
    }
    // Two versions of one tip, chosen by game mode. Both are marked, so a later game in the other
    // mode does not repeat it.
    if (!abShown[8] && !abShown[9] && iWords >= 8)
    {
        abShown[8] = 1;
        abShown[9] = 1;
        if (miGameMode == GAME_MODE_WORDS_REMAINING)
            ShowTip(1118, 8, 0.7525f, 0.92333335f, HELP_TEXT_POSITION_DOWN_ARROW, 1);
        else
            ShowTip(1119, 9, 0.715f, 0.98f, HELP_TEXT_POSITION_DOWN_ARROW, 1);
        return;
    }
    // Shown only before the first word of level 2, while the path still matches the starting
    // board.
    if (!abShown[10] && miLevel == 2 && iWords == 0)
    {
        abShown[10] = 1;
        HighlightPath(this, msPathWord1003);
        ShowTipAtCell(1120, 10, 4, 4, HELP_TEXT_POSITION_RIGHT_ARROW, 0);
        return;
    }

    // Entry 26 of the table is 1136, used before the first word of a level or anywhere on level 3;
    // otherwise the text is 1123.
    if (ShowSpecialTileTip(13, LETTER_WILDCARD, 0, iWords == 0 || miLevel == 3 ? gaiTutorialText[26] : 1123))
        return;
    if (!abShown[12] && !abShown[13] && miLevel == 2 && iWords >= 3)
    {
        abShown[12] = 1;
        String cList;
        // Gathers whichever of the three words are still in place, so the tip never lists one
        // whose letters have moved.
        for (const TutorialPath& tPath : masPathWords12)
        {
            String cWord = GetString(tPath.miTextId);
            int bInPlace = 1;
            for (int i = 0; i < tPath.miCells; i++)
                if (machLetter[tPath.maiX[i]][tPath.maiY[i]] != cWord.charAt(i))
                    bInPlace = 0;
            if (!bInPlace)
                continue;
            if (cList.length() > 0)
                cList << GetString(LANG_TUTORIAL_SEPARATOR);
            cList << cWord.GetPtr();
        }
        // With no word left nothing is shown, yet tip 12 remains marked and is not tried again.
        if (cList.length() > 0)
        {
            String cText = GetString(1122);
            String cFind = "XPLACEHOLDERX";
            ptWindow->ShowHelpText(ReplaceStringInString(&cText, &cFind, &cList, 1, 0), 12, 0.5f, 0.4f,
                                   HELP_TEXT_POSITION_LEFT_OF_BOARD, 0);
        }
        return;
    }
    // A hint for a player who seems stuck: nothing selected and no mouse button used for more than
    // 4000 ticks.
    if (!abShown[14] && miLevel >= 2 && miLevel <= 4 && iWords >= 6 && n == 0 &&
        PL_TickCount() - GetLastMouseButtonTickCount() > 4000)
    {
        abShown[14] = 1;
        float fX, fY;
        GetScrambleAnchor(&fX, &fY);
        ShowTip(1124, 14, fX, fY, HELP_TEXT_POSITION_DOWN_ARROW, 1);
        return;
    }
    // The || stops at the first tip shown, so a board holding several new kinds introduces them
    // over separate calls.
    if (ShowSpecialTileTip(18, LETTER_SUPER_WILDCARD, 0, iWords == 0 ? 1137 : 1128) ||
        ShowSpecialTileTip(19, 0, TILE_KIND_COPYCAT, iWords == 0 ? 1138 : 1129) ||
        ShowSpecialTileTip(20, 0, TILE_KIND_CYCLER, iWords == 0 ? 1139 : 1130))
        return;

    if (!abShown[21] && mbSuperWildcardRefused)
    {
        abShown[21] = 1;
        mbSuperWildcardRefused = 0;
        ShowTip(1131, 21, 0.5f, 0.4f, HELP_TEXT_POSITION_CENTERED, 1);
        return;
    }
    // SubmitWord stores 99 once the bonus letters pass their cap.
    if (!abShown[25] && miBonusLetterCount >= 99)
    {
        abShown[25] = 1;
        ShowTip(1135, 25, 0.5f, 0.4f, HELP_TEXT_POSITION_CENTERED, 1);
        return;
    }
    // Each row holds the tip, the level it belongs to and its text.
    const int aiLevelTip[][3] = {{30, 3, 1140}, {31, 6, 1141}, {32, 10, 1142}};
    for (const auto& aiTip : aiLevelTip)
        if (!abShown[aiTip[0]] && miLevel == aiTip[1])
        {
            abShown[aiTip[0]] = 1;
            ShowTip(aiTip[2], aiTip[0], 0.5f, 0.4f, HELP_TEXT_POSITION_LEFT_OF_BOARD, 0);
            return;
        }
    LevelDesign* ptLevel = GetLevelDesign();
    // Comes last, so pending tutorial tips go first. It is tracked by its own flag rather than in
    // the profile's list.
    if (!mbLevelHelpTextShown && ptLevel->HasHelpText())
    {
        mbLevelHelpTextShown = 1;
        ShowTip(ptLevel->miHelpTextId, TUTORIAL_TIP_LEVEL_HELP, 0.5f, 0.4f, HELP_TEXT_POSITION_LEFT_OF_BOARD,
                0);
    }
}
