/*
 * Sends mouse and key messages to widgets in a window and compares the notifications that come
 * out. Widget positions are relative to the window and mouse positions are not: a button covering
 * 0.0 to 0.1 is hit at 0.15. Send returns whether the message was consumed, and Drain hands over
 * the notifications gathered so far, so each check covers what happened since the last one. Update
 * matters as well, since it finishes a press whose release never reached the widget.
 */
#include "Button.h"
#include "Checkbox.h"
#include "InterfaceFixture.h"
#include "Text.h"
#include "Zone.h"

#include <SDL/SDL.h>

namespace
{
const int kPress = MESSAGE_WIDGET_PRESS;
const int kRelease = MESSAGE_WIDGET_RELEASE;

// The keyboard array SDL keeps can be written, which stands in for holding a key.
void HoldKey(int key, bool down)
{
    // The change stays until it is undone, so a test that holds a key has to let go of it too.
    SDL_GetKeyState(nullptr)[key] = down ? 1 : 0;
}
} // namespace

class ButtonTest : public InterfaceFixture
{
};

TEST_F(ButtonTest, PressAndReleaseInsideNotify)
{
    Button* b = Add<Button>(10, 0.1f, 0.1f, 0.2f, 0.1f);
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.25f, 0.25f)));
    EXPECT_TRUE(b->miFlags & WIDGET_FLAG_PRESSED);
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Message(MESSAGE_MOUSE_LEFT_UP, 0.3f, 0.25f)));
    EXPECT_FALSE(b->miFlags & WIDGET_FLAG_PRESSED);
    EXPECT_EQ((std::vector<Notification>{{kPress, 10}, {kRelease, 10}}), Drain());
}

TEST_F(ButtonTest, ReleasingOutsideOrOnAnotherButtonCancelsSilently)
{
    Button* a = Add<Button>(1, 0.0f, 0.0f, 0.1f, 0.1f);
    Button* b = Add<Button>(2, 0.2f, 0.0f, 0.1f, 0.1f);
    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.15f, 0.15f));
    // This point lies on the second button, which was never pressed. The first loses its press
    // without a release notification, and the second reports nothing.
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Message(MESSAGE_MOUSE_LEFT_UP, 0.35f, 0.15f)));
    EXPECT_FALSE(a->miFlags & WIDGET_FLAG_PRESSED);
    EXPECT_FALSE(b->miFlags & WIDGET_FLAG_PRESSED);
    EXPECT_EQ((std::vector<Notification>{{kPress, 1}}), Drain());
}

TEST_F(ButtonTest, HotKeysPressOnceAndOnlyWhenActive)
{
    Button* b = Add<Button>(5, 0.0f, 0.0f, 0.1f, 0.1f);
    // A slot other than the first shows that the further hot keys are looked at too.
    b->maiHotKey[2] = PL_KEY_RETURN;
    HoldKey(PL_KEY_RETURN, true);
    // Key repeat sends the same key-down again and again. Each one is consumed, but only the first
    // reports a press.
    for (int repeat = 0; repeat < 4; repeat++)
        EXPECT_EQ(MESSAGE_CONSUMED, Send(Key(MESSAGE_KEY_DOWN, PL_KEY_RETURN)));
    // With the key still held, Update must leave the press alone; otherwise the key-up below would
    // find nothing to release.
    b->Update();
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Key(MESSAGE_KEY_UP, PL_KEY_RETURN)));
    HoldKey(PL_KEY_RETURN, false);
    EXPECT_EQ((std::vector<Notification>{{kPress, 5}, {kRelease, 5}}), Drain());

    // A key-up that went elsewhere: the next update with no key down completes the press.
    Send(Key(MESSAGE_KEY_DOWN, PL_KEY_RETURN));
    b->Update();
    EXPECT_EQ((std::vector<Notification>{{kPress, 5}, {kRelease, 5}}), Drain());

    b->miFlags |= WIDGET_FLAG_INACTIVE;
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Key(MESSAGE_KEY_DOWN, PL_KEY_RETURN)));
    // A plain assignment, so the inactive flag goes away and the press is set by hand. A key-up on
    // a hidden button clears the press but reports nothing.
    b->miFlags = WIDGET_FLAG_HIDDEN | WIDGET_FLAG_PRESSED;
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Key(MESSAGE_KEY_UP, PL_KEY_RETURN)));
    EXPECT_FALSE(b->miFlags & WIDGET_FLAG_PRESSED);
    EXPECT_EQ(0u, Drain().size());
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Key(MESSAGE_KEY_DOWN, 0)));
}

TEST_F(ButtonTest, HoverFollowsThePointer)
{
    Button* a = Add<Button>(1, 0.0f, 0.0f, 0.1f, 0.1f);
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Message(MESSAGE_MOUSE_MOVE, 0.15f, 0.15f)));
    EXPECT_TRUE(a->IsHovered());
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Message(MESSAGE_MOUSE_MOVE, 0.55f, 0.55f)));
    EXPECT_FALSE(a->IsHovered());
}

TEST_F(ButtonTest, HiddenWidgetsNeitherHoverNorClaimClicks)
{
    // The button is added later and would lie on top, but being hidden it lets the click through
    // to the zone. The zone takes clicks yet does not hover, even with the pointer on it.
    Zone* z = Add<Zone>(3, 0.0f, 0.0f, 0.2f, 0.2f);
    Button* b = Add<Button>(4, 0.0f, 0.0f, 0.2f, 0.2f);
    b->miFlags |= WIDGET_FLAG_HIDDEN;
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Message(MESSAGE_MOUSE_MOVE, 0.15f, 0.15f)));
    EXPECT_FALSE(b->IsHovered());
    EXPECT_FALSE(z->IsHovered());
    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.15f, 0.15f));
    EXPECT_EQ((std::vector<Notification>{{kPress, 3}}), Drain());
}

TEST_F(ButtonTest, TheUpperOfTwoZonesAndLabelsClaimAClick)
{
    Add<Zone>(1, 0.0f, 0.0f, 0.3f, 0.3f);
    Add<Zone>(2, 0.1f, 0.1f, 0.3f, 0.3f);
    // The message is kept here so it can be read afterwards: the zone passes it on but leaves its
    // ID in miParam1.
    PL_Message m = Message(MESSAGE_MOUSE_LEFT_DOWN, 0.25f, 0.25f);
    EXPECT_EQ(MESSAGE_PASS_ON, window.ProcessMessage(&m));
    EXPECT_EQ(2, m.miParam1);
    // This point is on zone 1 alone. Zones do not tie a release to an earlier press, so zone 1
    // reports a release though zone 2 had the press.
    Send(Message(MESSAGE_MOUSE_LEFT_UP, 0.12f, 0.12f));
    EXPECT_EQ((std::vector<Notification>{{kPress, 2}, {kRelease, 1}}), Drain());

    Add<Text>(9, 0.0f, 0.35f, 0.1f, 0.05f);
    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.12f, 0.47f));
    EXPECT_EQ((std::vector<Notification>{{kPress, 9}}), Drain());
}

TEST_F(ButtonTest, CheckboxTogglesOnReleaseInsideOrInUpdate)
{
    Checkbox* c = Add<Checkbox>(8, 0.0f, 0.0f, 0.2f, 0.1f);
    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.15f, 0.15f));
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Message(MESSAGE_MOUSE_LEFT_UP, 0.5f, 0.5f)));
    EXPECT_EQ(0, c->mbChecked);
    EXPECT_EQ(0u, Drain().size());

    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.15f, 0.15f));
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Message(MESSAGE_MOUSE_LEFT_UP, 0.15f, 0.15f)));
    EXPECT_EQ(1, c->mbChecked);

    // The release went to a window above: the next update still toggles.
    Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.15f, 0.15f));
    c->Update();
    EXPECT_EQ(0, c->mbChecked);
    // Both toggles are reported with the checkbox's own message, and no press or release
    // notifications go with them.
    EXPECT_EQ((std::vector<Notification>{{MESSAGE_CHECKBOX_TOGGLE, 8}, {MESSAGE_CHECKBOX_TOGGLE, 8}}), Drain());
}

TEST_F(ButtonTest, SettingTheSameImageSetNameKeepsTheFrame)
{
    Button* b = Add<Button>(1, 0.0f, 0.0f, 0.1f, 0.1f);
    b->SetImageSetNormal("", 3);
    EXPECT_EQ(0, b->miFrameNormal);
    // The name is set directly so that the frame stays as it was. "BUTTONS" differs only in case
    // and counts as the same set, so frame 2 is ignored.
    b->mcImageSetNormal = "Buttons";
    b->SetImageSetNormal("BUTTONS", 2);
    EXPECT_EQ(0, b->miFrameNormal);
}
