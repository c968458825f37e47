/*
 * Checks the slider's track, step and drag arithmetic and the listbox's selection, scrolling and
 * timing. Tests place the pointer in the input manager, send mouse messages through the window or
 * call the widget directly, then read its fields and drain the queue for the notifications raised.
 * Draining also empties the queue, so a test drains first when it wants to see the notifications
 * of one action alone. Waits are not slept through: the widget's stored tick count is set back
 * instead.
 */
#include "InterfaceFixture.h"
#include "Listbox.h"
#include "Slider.h"

#include "PL_OS.h"

class SliderTest : public InterfaceFixture
{
protected:
    // A slider whose track runs from x 0.145 to 0.455 (window at 0.1, drawn knob).
    Slider* MakeSlider(int steps = 0, int maxJump = 0)
    {
        Slider* s = Add<Slider>(40, 0.0f, 0.0f, 0.4f, 0.05f);
        s->miSteps = steps;
        s->miMaxStepJump = maxJump;
        return s;
    }
    // Pointer, button position and tick are set before the press, so code that reads the input
    // manager finds the same place as in the message and a fresh click.
    void ClickAt(float x)
    {
        MovePointer(x, 0.12f);
        gptInputManager->miLastMouseButtonTickCount = PL_TickCount();
        gptInputManager->mfLastMouseButtonX = x;
        gptInputManager->mfLastMouseButtonY = 0.12f;
        Send(Message(MESSAGE_MOUSE_LEFT_DOWN, x, 0.12f));
        Send(Message(MESSAGE_MOUSE_LEFT_UP, x, 0.12f));
    }
};

TEST_F(SliderTest, ValuesAtTheEndsAndBetween)
{
    Slider* s = MakeSlider();
    ClickAt(0.3f);
    // (0.3 - 0.145) / 0.31 is 0.5; the next click gives 0.0775 / 0.31, which is 0.25.
    EXPECT_NEAR(0.5f, s->mfValue, 1e-4);
    ClickAt(0.2225f);
    EXPECT_NEAR(0.25f, s->mfValue, 1e-4);
    EXPECT_EQ(2u, Drain().size());
    // A change of 0.005 or less does nothing.
    ClickAt(0.2225f + 0.001f);
    EXPECT_EQ(0u, Drain().size());

    // Dragged past either end of the track, the value stops at 0 or 1.
    MovePointer(0.3f, 0.12f);
    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.3f, 0.12f));
    MovePointer(0.95f, 0.3f);
    Send(Message(MESSAGE_MOUSE_MOVE, 0.95f, 0.3f));
    EXPECT_FLOAT_EQ(1.0f, s->mfValue);
    MovePointer(0.0f, 0.3f);
    Send(Message(MESSAGE_MOUSE_MOVE, 0.0f, 0.3f));
    EXPECT_FLOAT_EQ(0.0f, s->mfValue);
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Message(MESSAGE_MOUSE_LEFT_UP, 0.0f, 0.3f)));
    EXPECT_FALSE(s->miFlags & WIDGET_FLAG_PRESSED);
}

TEST_F(SliderTest, StepsAndTheJumpLimitOfOneClick)
{
    Slider* s = MakeSlider(5, 1);
    // Five steps are the values 0, 0.25, 0.5, 0.75 and 1. The click points at 1 but may move only
    // one step from 0.
    ClickAt(0.455f);
    EXPECT_FLOAT_EQ(0.25f, s->mfValue);
    ClickAt(0.455f);
    EXPECT_FLOAT_EQ(0.5f, s->mfValue);
    ClickAt(0.145f);
    EXPECT_FLOAT_EQ(0.25f, s->mfValue);
    // A limit of 0 means no limit: 0.34 lies at 0.629 of the track, nearest to 0.75, two steps up
    // from 0.25.
    s->miMaxStepJump = 0;
    ClickAt(0.34f);
    EXPECT_FLOAT_EQ(0.75f, s->mfValue);
}

class ListboxTest : public InterfaceFixture
{
protected:
    // Four rows of 0.05 fit the height of 0.2. Position 999 lies past the end, so each row is
    // appended.
    Listbox* MakeList(int rows)
    {
        Listbox* l = Add<Listbox>(50, 0.0f, 0.0f, 0.3f, 0.2f);
        l->mfRowHeight = 0.05f;
        l->mfRowWidth = 0.3f;
        for (int i = 0; i < rows; i++)
            l->AddItem(String("row"), i, 999);
        Drain();
        return l;
    }
    // The y of row i while the list shows its first rows.
    static float RowY(int i) { return 0.1f + 0.05f * i + 0.01f; }
};

TEST_F(ListboxTest, PressesSelectAndDoubleClicks)
{
    Listbox* l = MakeList(3);
    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.2f, RowY(1)));
    EXPECT_EQ(1, l->miCurItem);
    Send(Message(MESSAGE_MOUSE_LEFT_UP, 0.2f, RowY(1)));
    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.2f, RowY(1)));
    EXPECT_EQ((std::vector<Notification>{
                  {MESSAGE_LISTBOX_SELECT, 50}, {MESSAGE_WIDGET_RELEASE, 50}, {MESSAGE_LISTBOX_DOUBLE_CLICK, 50}}),
              Drain());

    // The same press 500 ms after the previous one is no double click.
    Send(Message(MESSAGE_MOUSE_LEFT_UP, 0.2f, RowY(1)));
    Drain();
    l->miLastClickTickCount = PL_TickCount() - 500;
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.2f, RowY(1))));
    EXPECT_EQ(0u, Drain().size());

    // Below the last row of a short list: consumed, nothing changes.
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.2f, RowY(3) + 0.02f)));
    EXPECT_EQ(1, l->miCurItem);
}

TEST_F(ListboxTest, CurrentRowScrollingAndRemoval)
{
    Listbox* l = MakeList(10);
    EXPECT_EQ(-1, l->miCurItem);
    l->SetCurItem(25);
    EXPECT_EQ(9, l->miCurItem);
    // Ten rows less the four that fit make 6 the highest first row.
    EXPECT_EQ(6, l->miFirstVisible);
    l->SetCurItem(2);
    EXPECT_EQ(2, l->miFirstVisible);
    l->ScrollVisible(100);
    EXPECT_EQ(6, l->miFirstVisible);
    l->ScrollVisible(-100);
    EXPECT_EQ(0, l->miFirstVisible);
    Drain();

    // A negative position inserts at the front; miCurItem stays 2 although the rows have moved
    // down by one.
    l->AddItem(String("front"), 0, -3);
    EXPECT_EQ(2, l->miCurItem);
    EXPECT_STREQ("front", l->mpItems[0].mcText.GetPtr());
    l->RemoveItem(0);
    EXPECT_EQ(0u, Drain().size());

    l->SetCurItem(9);
    Drain();
    l->RemoveItem(9);
    EXPECT_EQ(8, l->miCurItem);
    EXPECT_EQ((std::vector<Notification>{{MESSAGE_LISTBOX_SELECT, 50}}), Drain());
    l->RemoveAllItems();
    EXPECT_EQ(-1, l->miCurItem);
    EXPECT_EQ(0, l->miFirstVisible);
    Drain();

    // On an empty list the index stays -1, and the select message is raised all the same.
    l->SetCurItem(3);
    EXPECT_EQ(-1, l->miCurItem);
    EXPECT_EQ((std::vector<Notification>{{MESSAGE_LISTBOX_SELECT, 50}}), Drain());
}

TEST_F(ListboxTest, HoldingAboveTheListScrollsOneRowAfterEachWait)
{
    Listbox* l = MakeList(10);
    l->SetCurItem(5);
    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.2f, RowY(2)));
    // The row under the press depends on how SetCurItem scrolled, so it is read back here.
    int current = l->miCurItem;
    MovePointer(0.2f, 0.05f);
    // This update moves nothing; with 150 ms on the clock the next one moves a single row.
    l->Update();
    EXPECT_EQ(current, l->miCurItem);
    l->miLastScrollTickCount = PL_TickCount() - 150;
    l->Update();
    EXPECT_EQ(current - 1, l->miCurItem);
    MovePointer(0.2f, 0.12f);
    l->Update();
    EXPECT_EQ(0, l->miLastScrollTickCount);
}
