/*
 * Turns a press or drag step on a board cell into a change of the selected path, held in the first
 * miSelectedCount slots of maiSelectedX and maiSelectedY. A visible help text is consulted first
 * and may refuse the cell. After that the path grows, is cut back, branches off at an earlier tile
 * or starts anew. The caller passes the previous cell, so that repeated events within one cell can
 * be told from real drag steps.
 */
#include "GameState.h"

#include <stddef.h>

#include "PL_OS.h"
#include "PL_SoundManager.h"
#include "Utils.h"
#include "WindowGame.h"

static int miLastErrorTickCount = 0;

struct ScriptedCell
{
    int miX;
    int miY;
};

// The tutorial words of the first two levels must be built along their own paths.
static const ScriptedCell masScriptTip0[] = {{3, 1}, {4, 2}, {5, 2}, {5, 3}};
// HandleMousePress reads four cells from whichever script applies, so each array must hold four.
static const ScriptedCell masScriptTip2[] = {{4, 3}, {5, 3}, {6, 3}, {6, 2}};
static const ScriptedCell masScriptTip10[] = {{4, 5}, {4, 6}, {5, 6}, {6, 7}};

static int IsFreeSelectionHelpId(int helpId)
{
    static const int aiFree[] = {
        4, 6, 7, 8, 9, 11, 12, 15, 16, 17, 22, 23, 24, 30, 31, 32, TUTORIAL_TIP_LEVEL_HELP};
    for (int id : aiFree)
        if (id == helpId)
            return 1;
    return 0;
}

static void PlaySound(const char* name, float volume)
{
    if (gptSoundManager)
        gptSoundManager->PlaySoundFromFile(name, volume, 1, 0, 1.0f);
}

int GameState::HandleMousePress(int x, int y, int prevX, int prevY, int dragging)
{
    mbWordCacheValid = 0;
    int bHelpVisible = gptWindowGame && gptWindowGame->IsHelpTextVisible();
    int iHelpId = bHelpVisible ? gptWindowGame->miHelpTextId : -1;

    // (5, 3) and (6, 2) are the last cells of masScriptTip0 and masScriptTip2. The test precedes
    // the x == -1 case, so these two help texts also block clearing the path. Only here is 1
    // returned.
    if (bHelpVisible && ((iHelpId == 1 && !(x == 5 && y == 3)) || (iHelpId == 3 && !(x == 6 && y == 2))))
        return 1;

    if (x == -1)
    {
        miSelectedCount = 0;
        return 0;
    }
    if (x < 0 || x >= BOARD_WIDTH || y < 0 || y >= BOARD_HEIGHT)
        return 0;

    int n = miSelectedCount;
    if (bHelpVisible)
    {
        const ScriptedCell* psScript = NULL;
        if (iHelpId == 0)
            psScript = masScriptTip0;
        else if (iHelpId == 2)
            psScript = masScriptTip2;
        else if (iHelpId == 10)
            psScript = masScriptTip10;

        if (psScript)
        {
            int bAccepted = 0;
            // Step k passes as the next tile (n == k) or as the latest one pressed again (n == k +
            // 1). With two tiles of masScriptTip0 chosen, (5, 2) and (4, 2) pass and (5, 3) is
            // refused.
            for (int k = 0; k < 4; k++)
                if (psScript[k].miX == x && psScript[k].miY == y && (n == k || n == k + 1))
                    bAccepted = 1;
            if (!bAccepted)
            {
                int bIsLast = n > 0 && GetSelectedX(n - 1) == x && GetSelectedY(n - 1) == y;
                if (!bIsLast && PL_TickCount() - miLastErrorTickCount > 700)
                {
                    miLastErrorTickCount = PL_TickCount();
                    PlaySound("Error", 0.65f);
                }
                return 0;
            }
        }
        else if (!IsFreeSelectionHelpId(iHelpId) && !(maiCellFlags[x][y] & CELL_FLAG_CYCLE_HIGHLIGHT))
            return 0;
    }

    int bNewCell = !dragging || x != prevX || y != prevY;

    int iInPath = -1;
    for (int i = 0; i < n && i < MAX_SELECTED_TILES; i++)
        if (maiSelectedX[i] == x && maiSelectedY[i] == y)
        {
            iInPath = i;
            break;
        }
    int iJoin = -1;
    if (n > 0 && iInPath < 0)
    {
        // Searching from the end joins at the latest adjacent tile and so drops the fewest. With 4
        // tiles and only index 1 adjacent, the new cell takes slot 2 and the path has 3. The limit
        // on j keeps slot j + 1 inside the arrays.
        for (int j = n - 1; j >= 0; j--)
            if (j + 2 <= MAX_SELECTED_TILES && IsAdjacent(maiSelectedX[j], maiSelectedY[j], x, y, NULL))
            {
                iJoin = j;
                break;
            }
    }

    if (gptWindowGame)
    {
        gptWindowGame->mbDragging = 1;
        if (!dragging)
            gptWindowGame->miTilesAddedThisDrag = 1;
        else if (x != prevX || y != prevY)
            gptWindowGame->miTilesAddedThisDrag++;
    }

    // A drag step that touches no tile of the path leaves the path alone.
    if (n > 0 && iInPath < 0 && iJoin < 0 && dragging)
        return 0;

    if (n == 0)
    {
        miSelectedCount = 1;
        SetSelectedXY(0, x, y);
    }
    else if (iInPath >= 0)
    {
        // A fresh press on a lone tile deselects it, but a drag event there must not. In a longer
        // path the pressed tile becomes the last one: index 2 of 5 leaves 3.
        if (n == 1)
        {
            if (!dragging)
                miSelectedCount = 0;
        }
        else
            miSelectedCount = iInPath + 1;
    }
    else if (iJoin >= 0)
    {
        miSelectedCount = iJoin + 2;
        SetSelectedXY(iJoin + 1, x, y);
    }
    else
    {
        miSelectedCount = 1;
        SetSelectedXY(0, x, y);
    }

    if (miSelectedCount > 0 && bNewCell)
    {
        char acName[] = "Place_01";
        acName[7] = (char)('0' + PL_Random(1, 3));
        PlaySound(acName, 1.0f);
    }
    return 0;
}
