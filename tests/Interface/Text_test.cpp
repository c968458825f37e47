/*
 * Checks the text field's key handling, the ways an entry ends and the blinking caret in the
 * display text. Field() builds an editable widget with its entry already started and the queue
 * drained, Type() feeds key presses straight to the widget, and the tests then compare text, caret
 * and notifications. An entry opens with StartTextEntry or a click and ends with Return, Escape or
 * Tab, depending on the widget's flags; a cancelled one brings back the text from before it.
 */
#include "InterfaceFixture.h"
#include "Text.h"

#include "PL_OS.h"

#include <string>

namespace
{
// One step of a key sequence: a key code, its character, and the modifiers.
struct Stroke
{
    int key;
    int character = 0;
    bool shift = false;
    bool ctrl = false;
};

// Going through unsigned char keeps characters above 127 positive where char is signed: '\xC4'
// becomes 196, not -60.
Stroke Ch(char c)
{
    return {(unsigned char)c, (unsigned char)c};
}
} // namespace

class TextTest : public InterfaceFixture
{
protected:
    Text* Field(const char* initial, int maxLength = 20, int restricted = 0)
    {
        Text* t = Add<Text>(30, 0.0f, 0.0f, 0.3f, 0.05f);
        t->mbEditable = 1;
        t->miMaxLength = maxLength;
        t->mbRestrictedChars = restricted;
        t->mcText = initial;
        t->StartTextEntry();
        Drain();
        return t;
    }
    // Expects each key to be consumed, even one that changes nothing, such as F1, so it is only
    // for a widget with an open entry.
    void Type(Text* t, std::initializer_list<Stroke> strokes)
    {
        for (const Stroke& s : strokes)
        {
            PL_Message m = Key(MESSAGE_KEY_DOWN, s.key, s.shift, s.ctrl, s.character);
            EXPECT_EQ(MESSAGE_CONSUMED, t->ProcessMessage(&m));
        }
    }
};

TEST_F(TextTest, EditingKeySequences)
{
    // The array cases keeps the storage behind these lists alive; a Case copied into something
    // that outlives it would be left with dangling strokes.
    struct Case
    {
        const char* initial;
        std::initializer_list<Stroke> strokes;
        int maxLength;
        int restricted;
        const char* text;
        int caret;
    } cases[] = {
        {"", {Ch('A'), Ch('n'), Ch('n')}, 20, 0, "Ann", 3},
        {"quills", {{PL_KEY_LEFT, 0, true}, {PL_KEY_LEFT, 0, true}, {PL_KEY_LEFT, 0, true}, Ch('x')}, 20, 0,
         "quix", 4},
        {"abc", {{PL_KEY_HOME}, {PL_KEY_BACKSPACE}}, 20, 0, "abc", 0},
        {"abc", {{PL_KEY_DELETE}}, 20, 0, "abc", 3},
        {"abc", {{PL_KEY_LEFT}, {PL_KEY_BACKSPACE}}, 20, 0, "ac", 1},
        {"abc", {{PL_KEY_HOME}, {PL_KEY_DELETE}}, 20, 0, "bc", 0},
        {"abc", {{PL_KEY_HOME}, {'x', 'x', false, true}}, 20, 0, "bc", 0},
        {"abcd", {{PL_KEY_HOME}, {PL_KEY_RIGHT, 0, true}, {PL_KEY_RIGHT, 0, true}, {PL_KEY_DELETE}}, 20, 0, "cd",
         0},
        {"abcd", {{PL_KEY_END, 0, true}, {PL_KEY_LEFT}, {PL_KEY_LEFT}, Ch('Z')}, 20, 0, "abZcd", 3},
        {"abc", {{PL_KEY_RIGHT}, {PL_KEY_RIGHT}, {PL_KEY_LEFT, 0, false}}, 20, 0, "abc", 2},
        {"12345678901234567890", {{PL_KEY_LEFT, 0, true}, Ch('x')}, 20, 0, "12345678901234567890", 19},
        {"", {Ch('/'), Ch('.'), Ch(':'), Ch('|'), Ch('A'), Ch('z'), Ch('5'), Ch(' '), Ch('_'), {196, 196}}, 20, 1,
         "Az5 _\xC4", 6},
        {"", {Ch('|'), Ch('/'), {PL_KEY_TAB, 9}, {PL_KEY_F1}}, 20, 0, "/", 1},
    };
    for (const Case& c : cases)
    {
        Text* t = Field(c.initial, c.maxLength, c.restricted);
        // "quills" starts with the caret at 6; three shifted lefts select "lls" and x replaces
        // them, giving "quix" and caret 4. At the maximum length a character is refused even while
        // one is selected.
        Type(t, c.strokes);
        EXPECT_EQ(std::string(c.text), std::string(t->mcText.GetPtr())) << c.initial;
        EXPECT_EQ(c.caret, t->miCaret) << c.initial;
        window.RemoveAndDeleteWidget(t);
    }
}

TEST_F(TextTest, ReturnEscapeAndTabEndTheEntry)
{
    Text* t = Field("Ann");
    Type(t, {Ch('a'), {PL_KEY_RETURN}});
    EXPECT_EQ(0, t->mbEditing);
    EXPECT_STREQ("Anna", t->mcText.GetPtr());
    EXPECT_EQ((std::vector<Notification>{{MESSAGE_TEXT_ACCEPT, 30}}), Drain());

    t->StartTextEntry();
    // Return on an emptied field cancels instead of accepting, which restores "Anna".
    Type(t, {{PL_KEY_BACKSPACE}, {PL_KEY_BACKSPACE}, {PL_KEY_BACKSPACE}, {PL_KEY_BACKSPACE}, {PL_KEY_RETURN}});
    EXPECT_STREQ("Anna", t->mcText.GetPtr());
    EXPECT_EQ((std::vector<Notification>{{MESSAGE_TEXT_START, 30}, {MESSAGE_TEXT_CANCEL, 30}}), Drain());

    t->mbEscapeCancels = 0;
    t->StartTextEntry();
    t->mcText = "";
    // With mbEscapeCancels off, neither Return on empty text nor Escape ends the entry, and
    // neither raises a message.
    Type(t, {{PL_KEY_RETURN}, {PL_KEY_ESCAPE}});
    EXPECT_EQ(1, t->mbEditing);
    t->mbTabEnds = 1;
    Type(t, {{PL_KEY_TAB, 9}});
    EXPECT_EQ(0, t->mbEditing);
    EXPECT_EQ((std::vector<Notification>{{MESSAGE_TEXT_START, 30}, {MESSAGE_TEXT_TAB, 30}}), Drain());
}

TEST_F(TextTest, ClicksStartTheEntryAndKeysPassWhenNotEditing)
{
    Text* t = Add<Text>(31, 0.0f, 0.0f, 0.3f, 0.05f);
    PL_Message down = Key(MESSAGE_KEY_DOWN, 'a');
    EXPECT_EQ(MESSAGE_PASS_ON, t->ProcessMessage(&down));
    EXPECT_EQ(MESSAGE_PASS_ON, Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.12f, 0.12f)));
    EXPECT_EQ(0, t->mbEditing);
    Drain();
    t->mbEditable = 1;
    // The hit area is widened by 0.015 on every side.
    EXPECT_EQ(MESSAGE_CONSUMED, Send(Message(MESSAGE_MOUSE_LEFT_DOWN, 0.41f, 0.16f)));
    // The field itself ends at (0.4, 0.15); the press at (0.41, 0.16) falls inside the widened
    // edge at (0.415, 0.165).
    EXPECT_EQ(1, t->mbEditing);
    EXPECT_EQ((std::vector<Notification>{{MESSAGE_TEXT_START, 31}}), Drain());
    PL_Message up = Key(MESSAGE_KEY_UP, 'a');
    EXPECT_EQ(MESSAGE_PASS_ON, t->ProcessMessage(&up));
}

TEST_F(TextTest, TheCaretBlinksInPhasesFromTheStart)
{
    Text* t = Field("ab");
    t->miCaret = 1;
    t->miEntryStartTickCount = PL_TickCount();
    t->CheckUpdateDisplayText();
    EXPECT_STREQ("a|b", t->mcDisplayText.GetPtr());
    // Setting the start back picks the phase: the caret shows at 0 ms, is hidden at 430 and shows
    // again at 850.
    t->miEntryStartTickCount = PL_TickCount() - 430;
    t->CheckUpdateDisplayText();
    EXPECT_STREQ("ab", t->mcDisplayText.GetPtr());
    t->miEntryStartTickCount = PL_TickCount() - 850;
    t->miCaret = 2;
    t->CheckUpdateDisplayText();
    EXPECT_STREQ("ab|", t->mcDisplayText.GetPtr());
}

TEST_F(TextTest, ASelectionLeftFromACancelledEntryStaysInsideTheText)
{
    Text* t = Field("");
    Type(t, {Ch('a'), Ch('b'), Ch('c'), Ch('d'), Ch('e'), Ch('f'), {PL_KEY_LEFT, 0, true}, {PL_KEY_LEFT, 0, true},
             {PL_KEY_LEFT, 0, true}, {PL_KEY_ESCAPE}});
    EXPECT_STREQ("", t->mcText.GetPtr());
    // The cancelled entry had a selection among six characters, but the text is empty now, so
    // Delete and copy must not act on the old range.
    t->StartTextEntry();
    Type(t, {{PL_KEY_DELETE, 0, true}, {'c', 'c', false, true}, Ch('z')});
    EXPECT_STREQ("z", t->mcText.GetPtr());
    EXPECT_EQ(1, t->miCaret);
}
