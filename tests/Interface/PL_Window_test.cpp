/*
 * Checks how a window orders its widgets, routes messages to them and follows the pointer when
 * dragged. Each routing test adds zones that note their id in one shared list as a message reaches
 * them, sends messages through the window and compares the list with the expected order. The list
 * belongs to the running test: SetUp points the global at it before a zone can be offered a
 * message, and TearDown deletes the zones before the base fixture cleans up the window.
 */
#include "InterfaceFixture.h"
#include "Zone.h"

#include "PL_Base.h"

namespace
{
// A widget that records the order in which messages reach it.
std::vector<int>* gpOffered = nullptr;

// Consumes a message only when mConsumeId equals its own id; with the default -1, zones with
// positive ids leave the answer to Widget.
class RecordingZone final : public Widget
{
public:
    void Init() override
    {
        Widget::Init();
        miType = WIDGET_TYPE_ZONE;
    }
    int ProcessMessage(PL_Message* message) override
    {
        gpOffered->push_back(miID);
        return miID == mConsumeId ? MESSAGE_CONSUMED : Widget::ProcessMessage(message);
    }
    int mConsumeId = -1;
};

class WindowTest : public InterfaceFixture
{
protected:
    void SetUp() override
    {
        InterfaceFixture::SetUp();
        gpOffered = &offered;
    }
    void TearDown() override
    {
        // The recording widgets are not one of the toolkit's kinds: unlink them by hand.
        for (Widget* w = window.mpFirstWidget; w != nullptr;)
        {
            Widget* next = w->mpNext;
            delete static_cast<RecordingZone*>(w);
            w = next;
        }
        // The base TearDown runs window.Cleanup(), which must not find pointers to the widgets
        // just deleted.
        window.mpFirstWidget = window.mpLastWidget = nullptr;
        InterfaceFixture::TearDown();
        gpOffered = nullptr;
    }
    RecordingZone* AddRecording(int id, int layer = 0)
    {
        RecordingZone* z = new RecordingZone;
        z->Init();
        z->miID = id;
        z->miLayer = layer;
        window.AddWidget(z);
        return z;
    }
    std::vector<int> offered;
};

std::vector<int> ForwardOrder(PL_Window& window)
{
    std::vector<int> ids;
    for (Widget* w = window.mpFirstWidget; w != nullptr; w = w->mpNext)
    {
        if (w->mpNext != nullptr)
        {
            // A wrong backward link would not show in the ids collected here, so it is checked on
            // its own.
            EXPECT_EQ(w, w->mpNext->mpPrev);
        }
        ids.push_back(w->miID);
    }
    return ids;
}
} // namespace

TEST_F(WindowTest, WidgetsAreOfferedMessagesTopFirstAndDrawnInOrderAdded)
{
    AddRecording(1);
    AddRecording(2);
    AddRecording(3)->mConsumeId = -1;
    Send(Message(MESSAGE_KEY_DOWN));
    EXPECT_EQ((std::vector<int>{3, 2, 1}), offered);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), ForwardOrder(window));

    offered.clear();
    static_cast<RecordingZone*>(window.GetWidget(2))->mConsumeId = 2;
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Message(MESSAGE_KEY_DOWN)));
    EXPECT_EQ((std::vector<int>{3, 2}), offered);
}

TEST_F(WindowTest, LayersSortTheListAndInactiveWidgetsAreSkipped)
{
    AddRecording(1, 0);
    AddRecording(2, 5);
    AddRecording(3, 2);
    AddRecording(4, -1);
    AddRecording(5, 2);
    // The layers come out as -1, 0, 2, 2, 5; widgets 3 and 5 share layer 2 and keep the order they
    // were added in.
    EXPECT_EQ((std::vector<int>{4, 1, 3, 5, 2}), ForwardOrder(window));
    EXPECT_EQ(4, window.mpFirstWidget->miID);
    EXPECT_EQ(2, window.mpLastWidget->miID);

    window.GetWidget(5)->miFlags |= WIDGET_FLAG_INACTIVE;
    Send(Message(MESSAGE_KEY_UP));
    EXPECT_EQ((std::vector<int>{2, 3, 1, 4}), offered);
}

TEST_F(WindowTest, GetWidgetFindsTheLatestOfEqualIds)
{
    RecordingZone* first = AddRecording(7);
    RecordingZone* second = AddRecording(7);
    EXPECT_EQ(second, window.GetWidget(7));
    EXPECT_NE(first, window.GetWidget(7));
    EXPECT_EQ(nullptr, window.GetWidget(8));
}

TEST_F(WindowTest, DraggingStaysOnTheScreen)
{
    window.mbDraggable = 1;
    MovePointer(0.2f, 0.2f);
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.2f, 0.2f)));
    EXPECT_EQ(1, window.mbGrabbed);
    // The window was grabbed 0.1 inside its corner, so the corner would go to (-0.1, 0.0) and x is
    // held at 0.
    MovePointer(0.0f, 0.1f);
    Send(Message(MESSAGE_MOUSE_MOVE, 0.0f, 0.1f));
    EXPECT_FLOAT_EQ(0.0f, window.mfX);
    EXPECT_FLOAT_EQ(0.0f, window.mfY);
    MovePointer(0.9f, 0.95f);
    Send(Message(MESSAGE_MOUSE_MOVE, 0.9f, 0.95f));
    // 0.9 less the grab offset of 0.1 is 0.8, but a window 0.5 wide can start no further right
    // than 0.5.
    EXPECT_FLOAT_EQ(0.5f, window.mfX);
    EXPECT_FLOAT_EQ(0.5f, window.mfY);
    Send(Message(MESSAGE_MOUSE_LEFT_UP, 0.9f, 0.95f));
    EXPECT_EQ(0, window.mbGrabbed);

    window.mbDraggable = 0;
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.6f, 0.6f)));
}

TEST_F(WindowTest, HiddenWindowsFailHitTestsButStillRouteAndQuitSetsTheFlag)
{
    AddRecording(1);
    window.mbHidden = 1;
    EXPECT_EQ(0, window.XYIsWithinMyBorders(0.2f, 0.2f));
    EXPECT_EQ(0, window.GetWidget(1)->IsVisible());
    Send(Message(MESSAGE_KEY_DOWN));
    EXPECT_EQ(1u, offered.size());

    gbExitASAP = 0;
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Message(MESSAGE_QUIT)));
    EXPECT_EQ(1, gbExitASAP);
    // The flag is global and would carry over into later tests.
    gbExitASAP = 0;
}
