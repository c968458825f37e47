/*
 * Shows a window of miVisibleRows rows onto an owned array of items and tracks the current row.
 * Mouse messages pick a row through RowAt, and selection passes through SetCurItem, which scrolls
 * the row into view and notifies. While the mouse is held above or below the rows, Update moves
 * the selection on a timer. Changes to the items or to miFirstVisible need CorrectVisibleEnd
 * afterwards to keep the view inside the list.
 */
#include "Listbox.h"

#include "PL_Font.h"
#include "PL_GraphicsManager.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"
#include "PL_OS.h"

namespace
{
const int kDoubleClickMs = 499;
const int kAutoScrollMs = 100;
const float kSideTolerance = 0.0625f;
} // namespace

void Listbox::Init()
{
    Widget::Init();
    miType = WIDGET_TYPE_LISTBOX;
    // Dropped without a delete, so run Init on a new list or after Cleanup, which frees the array.
    mpItems = nullptr;
    miVisibleRows = 4;
    miItemCount = 0;
    miFirstVisible = 0;
    miCurItem = -1;
    mfRowOffsetX = mfRowOffsetY = 0.0f;
    mfRowWidth = mfRowHeight = 1.0f;
    miLastClickTickCount = 0;
    mbMouseHeld = 0;
    miLastScrollTickCount = 0;
}

void Listbox::Cleanup()
{
    Widget::Cleanup();
    delete[] mpItems;
    mpItems = nullptr;
    miItemCount = 0;
}

void Listbox::CorrectVisibleEnd()
{
    if (miFirstVisible < 0)
        miFirstVisible = 0;
    // With 10 items and 4 rows, a first row of 8 would end at 11, so it becomes 6 and rows 6 to 9
    // show. With 3 items the result of -1 is raised to 0.
    if (miFirstVisible + miVisibleRows - 1 >= miItemCount)
    {
        miFirstVisible = miItemCount - miVisibleRows;
        if (miFirstVisible < 0)
            miFirstVisible = 0;
    }
}

void Listbox::ScrollVisible(int delta)
{
    miFirstVisible += delta;
    CorrectVisibleEnd();
}

void Listbox::SetCurItem(int index)
{
    // Only the upper end is clamped: a negative index stays and means no current row, and an empty
    // list turns 0 into -1.
    miCurItem = index >= miItemCount ? miItemCount - 1 : index;
    // Scrolls just far enough: with 4 rows from 0, choosing 7 makes 4 the first row, so 7 appears
    // last.
    if (miCurItem > miFirstVisible + miVisibleRows - 1)
        miFirstVisible = miCurItem - miVisibleRows + 1;
    if (miCurItem >= 0 && miCurItem < miFirstVisible)
        miFirstVisible = miCurItem;
    CorrectVisibleEnd();
    // Restarts the auto-scroll delay, so a held mouse waits again before the next step.
    miLastScrollTickCount = PL_TickCount();
    PushWidgetNotification(MESSAGE_LISTBOX_SELECT, miID);
}

void Listbox::AddItem(ListboxItem* item, int position)
{
    if (position < 0)
        position = 0;
    if (position > miItemCount)
        position = miItemCount;
    // The array is sized to fit, so each insertion copies every item. The new item is copied
    // before the old array is deleted, so item may point into that array.
    ListboxItem* items = new ListboxItem[miItemCount + 1];
    for (int i = 0; i < position; i++)
        items[i] = mpItems[i];
    items[position] = *item;
    for (int i = position; i < miItemCount; i++)
        items[i + 1] = mpItems[i];
    delete[] mpItems;
    mpItems = items;
    miItemCount++;
}

void Listbox::AddItem(String text, int data, int position)
{
    ListboxItem item;
    item.mcText = text;
    item.miData = data;
    AddItem(&item, position);
}

void Listbox::RemoveItem(int index)
{
    if (index < 0 || index >= miItemCount)
        return;
    for (int i = index; i + 1 < miItemCount; i++)
        mpItems[i] = mpItems[i + 1];
    // The array is not shrunk; the slot left at the end waits for the next AddItem to replace the
    // array.
    miItemCount--;
    // Keeps the current row inside the list: with 3 items and row 2 current, removing one makes
    // row 1 current. Removing the last item gives -1.
    if (miCurItem >= miItemCount)
    {
        miCurItem = miItemCount - 1;
        PushWidgetNotification(MESSAGE_LISTBOX_SELECT, miID);
    }
    CorrectVisibleEnd();
}

void Listbox::RemoveAllItems()
{
    // Listeners can get several selections: with 3 items and row 2 current, the row goes to 1, 0
    // and -1, with a notification each time.
    while (miItemCount > 0)
        RemoveItem(0);
}

int Listbox::RowAt(float y)
{
    float top = GetAbsoluteY() + mfRowOffsetY;
    // Truncated toward zero; a point far above the rows gives a negative row.
    return miFirstVisible + (int)((y - top) / mfRowHeight);
}

int Listbox::ProcessMessage(PL_Message* message)
{
    switch (message->miType)
    {
    case MESSAGE_MOUSE_LEFT_DOWN:
    {
        int now = PL_TickCount();
        int previous = miLastClickTickCount;
        // Recorded even for a click outside the list, so the double-click time runs from the last
        // mouse down this list received.
        miLastClickTickCount = now;
        if (!XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
            break;
        int row = RowAt(message->mfMouseY);
        if (row < 0 || row >= miItemCount)
            return MESSAGE_CONSUMED;
        mbMouseHeld = 1;
        miLastScrollTickCount = now;
        // The first click on a row selects it; a second one within 499 ms finds it current and
        // counts as a double click.
        if (row != miCurItem)
            SetCurItem(row);
        else if (now - previous <= kDoubleClickMs)
            PushWidgetNotification(MESSAGE_LISTBOX_DOUBLE_CLICK, miID);
        return MESSAGE_CONSUMED;
    }
    case MESSAGE_MOUSE_MOVE:
        if (mbMouseHeld && XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
        {
            int row = RowAt(message->mfMouseY);
            if (row >= 0 && row < miItemCount && row != miCurItem)
            {
                SetCurItem(row);
                // Forgets the click that began the drag, so that a quick click after it is not
                // measured against that time.
                miLastClickTickCount = 0;
            }
            return MESSAGE_CONSUMED;
        }
        break;
    case MESSAGE_MOUSE_LEFT_UP:
    case MESSAGE_MOUSE_RIGHT_DOWN:
    case MESSAGE_MOUSE_RIGHT_UP:
        // Done without a border test, so a release outside the list also ends the drag.
        mbMouseHeld = 0;
        break;
    default:
        break;
    }
    return Widget::ProcessMessage(message);
}

void Listbox::Update()
{
    if (mbMouseHeld && gptInputManager != nullptr)
    {
        float mx = 0.0f, my = 0.0f;
        gptInputManager->GetMouseXYPos(&mx, &my);
        float dx = mx - (GetAbsoluteX() + mfRowOffsetX);
        float dy = my - (GetAbsoluteY() + mfRowOffsetY);
        // Auto-scroll works only while the mouse is near the rows sideways, up to 0.0625 beyond
        // either edge.
        if (dx >= -kSideTolerance && dx <= mfRowWidth + kSideTolerance)
        {
            bool above = dy < 0.0f;
            bool below = dy >= miVisibleRows * mfRowHeight;
            // Zero means the timer is not running. Back among the rows it stops; leaving them
            // starts it if needed, and after more than 100 ms the selection moves by one.
            if (!above && !below)
                miLastScrollTickCount = 0;
            else if (miLastScrollTickCount == 0)
                miLastScrollTickCount = PL_TickCount();
            else if (PL_TickCount() - miLastScrollTickCount > kAutoScrollMs)
            {
                miLastScrollTickCount = 0;
                int next = miCurItem + (above ? -1 : 1);
                // At either end of the list nothing moves and the timer starts afresh on the next
                // Update; otherwise SetCurItem sets it again.
                if (next >= 0 && next < miItemCount)
                    SetCurItem(next);
            }
        }
    }
    Widget::Update();
}

void Listbox::Draw()
{
    if (gptGraphicsManager == nullptr)
        return;
    float x0 = GetAbsoluteX();
    float y0 = GetAbsoluteY();
    gptGraphicsManager->DrawBeveledRect(x0, y0, mfWidth, mfHeight, 0x8F341F12, 0x8F341F12, 0, 2.0f, 2.0f);
    for (int i = 0; i < miVisibleRows && miFirstVisible + i < miItemCount; i++)
    {
        ListboxItem& item = mpItems[miFirstVisible + i];
        float rx = x0 + mfRowOffsetX;
        float ry = y0 + mfRowOffsetY + i * mfRowHeight;
        // A row with empty text is skipped before the highlight, so it shows no mark even when
        // current.
        if (mpFont == nullptr || item.mcText.length() == 0)
            continue;
        if (miFirstVisible + i == miCurItem)
            gptGraphicsManager->FillRect(rx, ry, mfRowWidth - 0.0025f, mfRowHeight, 0x3F000000);
        mpFont->DrawText(item.mcText, rx, ry, mfRowWidth, mfRowHeight, mulTextColor, 0, miTextFlags, 1.0f, 0.0f);
    }
    Widget::Draw();
}
