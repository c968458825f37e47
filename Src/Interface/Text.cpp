/*
 * Shows a piece of text and, when mbEditable is set, lets the player edit it. A left press inside
 * calls StartTextEntry, which saves the text for a cancel; from then on key messages go to
 * HandleKey and are consumed. HandleKey edits mcText, moves miCaret and rebuilds mcDisplayText,
 * the copy with the caret character in it that Draw shows during editing. The selection runs
 * between miSelectionAnchor and miCaret and counts only while mbSelecting is set. Accept, cancel
 * and tab end the entry with a notification.
 */
#include "Text.h"

#include "PL_Font.h"
#include "PL_GraphicsManager.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"
#include "PL_OS.h"
#include "TextUtils.h"
#include "Utils.h"

namespace
{
const char kCaret = '|';
const int kCaretBlinkMs = 420;
} // namespace

void Text::Init()
{
    Widget::Init();
    mbEditing = 0;
    mbEscapeCancels = 1;
    mbTabEnds = 0;
    mbEditable = 0;
    mbRestrictedChars = 0;
    mcSavedText = "";
    mcDisplayText = "";
    miCaret = 0;
    miMaxLength = 30;
    mulBackgroundColor = 0;
    miEntryStartTickCount = 0;
    mbCaretShown = 0;
    miSelectionAnchor = -1;
    mbSelecting = 0;
    miType = WIDGET_TYPE_TEXT;
}

void Text::Cleanup()
{
    Widget::Cleanup();
}

// Narrows only the two-argument test. Widget::ProcessMessage calls the three-argument one, so a
// plain label still reports presses and releases.
int Text::XYIsWithinMyBorders(float x, float y)
{
    if (!mbEditable)
        return 0;
    return Widget::XYIsWithinMyBorders(x, y, 0, 0.015f);
}

void Text::StartTextEntry()
{
    mbEditing = 1;
    mbSelecting = 0;
    miEntryStartTickCount = PL_TickCount();
    mcSavedText = mcText;
    miCaret = mcText.length();
    CheckUpdateDisplayText();
    PushWidgetNotification(MESSAGE_TEXT_START, miID);
}

void Text::CheckUpdateDisplayText()
{
    mcDisplayText = mcText;
    // Counts from the start of the entry: shown from 0 to 419 ms, hidden from 420 to 839, then
    // shown again.
    mbCaretShown = ((PL_TickCount() - miEntryStartTickCount) / kCaretBlinkMs) % 2 == 0;
    if (!mbCaretShown)
        return;
    if (miCaret >= mcText.length())
    {
        mcDisplayText << kCaret;
        return;
    }
    // With "abcd" and the caret at 2 the result is "ab|cd"; mcText itself never receives the
    // caret.
    String display = mcText.substring(0, miCaret);
    display << kCaret;
    display << mcText.substring(miCaret, mcText.length()).GetPtr();
    mcDisplayText = display;
}

// Returns whether characters were removed, so Backspace and Delete fall back to a single character
// when the selection is empty. With "abcdef", anchor 4 and caret 1, the text becomes "aef" and the
// caret stays at 1.
int Text::CheckDeleteSelection()
{
    if (!mbSelecting)
        return 0;
    int lo, hi;
    GetSelectionRange(&lo, &hi);
    String text = mcText.substring(0, lo);
    text << mcText.substring(hi, mcText.length()).GetPtr();
    mcText = text;
    miCaret = lo;
    CheckUpdateDisplayText();
    mbSelecting = 0;
    return lo != hi;
}

void Text::Update()
{
    if (mbEditing)
        CheckUpdateDisplayText();
    Widget::Update();
}

int Text::ProcessMessage(PL_Message* message)
{
    if (message->miType == MESSAGE_MOUSE_LEFT_DOWN && mbEditable &&
        XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
    {
        StartTextEntry();
        return MESSAGE_CONSUMED;
    }
    if (message->miType == MESSAGE_KEY_DOWN && mbEditing)
    {
        HandleKey(message);
        // Keys are consumed even when HandleKey makes nothing of them, so typing does not go on to
        // the base handler.
        return MESSAGE_CONSUMED;
    }
    return Widget::ProcessMessage(message);
}

int Text::IsCharacterAllowed(int c)
{
    // The caret character is refused because it would look the same as the caret in the display
    // copy.
    if (c < 32 || c > 255 || c == kCaret)
        return 0;
    if (!mbRestrictedChars)
        return 1;
    return c == ' ' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           c >= 196;
}

int Text::InsertCharacter(int c)
{
    // These checks come before the deletion, so a refused character leaves the selection as it
    // was.
    if (!IsCharacterAllowed(c) || mcText.length() >= miMaxLength)
        return 0;
    CheckDeleteSelection();
    // mcText is public and may have been replaced by a shorter text since the caret was set.
    if (miCaret > mcText.length())
        miCaret = mcText.length();
    String text = mcText.substring(0, miCaret);
    text << (char)c;
    text << mcText.substring(miCaret, mcText.length()).GetPtr();
    mcText = text;
    miCaret++;
    return 1;
}

void Text::DeleteAtCaret()
{
    if (miCaret < mcText.length())
    {
        String text = mcText.substring(0, miCaret);
        text << mcText.substring(miCaret + 1, mcText.length()).GetPtr();
        mcText = text;
    }
}

void Text::Copy()
{
    if (!mbSelecting || miSelectionAnchor == miCaret)
        return;
    int lo, hi;
    GetSelectionRange(&lo, &hi);
    if (lo < hi)
        PL_PutClipboardText(mcText.substring(lo, hi));
}

void Text::GetSelectionRange(int* lo, int* hi)
{
    // The anchor may be left over from a longer text; keep both ends inside this one.
    *lo = Clamp(miCaret < miSelectionAnchor ? miCaret : miSelectionAnchor, 0, mcText.length());
    *hi = Clamp(miCaret < miSelectionAnchor ? miSelectionAnchor : miCaret, 0, mcText.length());
}

void Text::Cut()
{
    if (mbSelecting)
    {
        // Copy must run first: CheckDeleteSelection removes the characters and clears mbSelecting,
        // without which Copy does nothing.
        Copy();
        CheckDeleteSelection();
    }
    else
        DeleteAtCaret();
}

void Text::Paste()
{
    // Deleting the selection first makes room under miMaxLength for the pasted characters.
    CheckDeleteSelection();
    String clip = TrimSpaces(PL_GetClipboardText(), 1);
    // Refused characters are skipped and the rest still go in. The cast keeps codes above 127
    // positive where char is signed; as negative numbers they would fail the lower limit.
    for (int i = 0; i < clip.length() && mcText.length() < miMaxLength; i++)
        InsertCharacter((unsigned char)clip[i]);
}

// Call this after the caret has moved. Shift sets the anchor only when a selection begins: from
// caret 3, Shift+Left twice keeps the anchor at 3 and selects 1 to 3. Without Shift the selection
// ends. The clamping at the end also catches Left at position 0, which leaves the caret at -1.
void Text::ApplySelectionRule(PL_Message* message, int caretBefore, int key)
{
    if (message->mbShift && key != PL_KEY_INSERT)
    {
        if (!mbSelecting)
        {
            miSelectionAnchor = caretBefore;
            mbSelecting = 1;
        }
    }
    else
        mbSelecting = 0;
    if (miCaret < 0)
        miCaret = 0;
    if (miCaret > mcText.length())
        miCaret = mcText.length();
}

void Text::HandleKey(PL_Message* message)
{
    int key = message->miParam1;
    int caretBefore = miCaret;
    bool command = message->mbCtrl || message->mbAlt || message->mbMeta;
    switch (key)
    {
    case PL_KEY_RETURN:
        if (mcText.length() > 0)
        {
            mbEditing = 0;
            PushWidgetNotification(MESSAGE_TEXT_ACCEPT, miID);
            break;
        }
        // An empty text is treated as Escape.
        [[fallthrough]];
    case PL_KEY_ESCAPE:
        // With mbEscapeCancels off, neither Escape nor Return on an empty text ends the entry.
        if (mbEscapeCancels)
        {
            mcText = mcSavedText;
            mbSelecting = 0;
            mbEditing = 0;
            PushWidgetNotification(MESSAGE_TEXT_CANCEL, miID);
        }
        break;
    case PL_KEY_BACKSPACE:
        if (!CheckDeleteSelection() && miCaret > 0)
        {
            if (miCaret > mcText.length())
                miCaret = mcText.length();
            String text = mcText.substring(0, miCaret - 1);
            text << mcText.substring(miCaret, mcText.length()).GetPtr();
            mcText = text;
            miCaret--;
        }
        break;
    case PL_KEY_DELETE:
        if (message->mbShift)
            Cut();
        else if (!CheckDeleteSelection())
            DeleteAtCaret();
        break;
    case PL_KEY_LEFT:
    case PL_KEY_RIGHT:
        miCaret += key == PL_KEY_LEFT ? -1 : 1;
        ApplySelectionRule(message, caretBefore, key);
        break;
    case PL_KEY_UP:
    case PL_KEY_HOME:
    case PL_KEY_PAGEUP:
        miCaret = 0;
        ApplySelectionRule(message, caretBefore, key);
        break;
    case PL_KEY_DOWN:
    case PL_KEY_END:
    case PL_KEY_PAGEDOWN:
        miCaret = mcText.length();
        ApplySelectionRule(message, caretBefore, key);
        break;
    case PL_KEY_INSERT:
        if (message->mbCtrl)
            Copy();
        else if (message->mbShift)
        {
            Paste();
            ApplySelectionRule(message, caretBefore, key);
        }
        break;
    default:
        if (key == PL_KEY_TAB && mbTabEnds)
        {
            mbEditing = 0;
            PushWidgetNotification(MESSAGE_TEXT_TAB, miID);
        }
        else if (command && key == 'c')
            Copy();
        else if (command && key == 'v')
        {
            Paste();
            ApplySelectionRule(message, caretBefore, key);
        }
        else if (command && key == 'x')
            Cut();
        else
            InsertCharacter(message->miParam2 != 0 ? message->miParam2 : key);
        break;
    }
    CheckUpdateDisplayText();
}

void Text::Draw()
{
    float x0 = GetAbsoluteX();
    float y0 = GetAbsoluteY();
    if (mulBackgroundColor != 0 && gptGraphicsManager != nullptr)
        gptGraphicsManager->DrawBeveledRect(x0, y0, mfWidth, mfHeight, mulBackgroundColor, mulBackgroundColor, 0,
                                            3.0f, 2.0f);
    String& drawn = mbEditing ? mcDisplayText : mcText;
    if (drawn.length() == 0 || mpFont == nullptr)
    {
        Widget::Draw();
        return;
    }
    if (mbSelecting && miSelectionAnchor != miCaret)
    {
        int lo = miCaret < miSelectionAnchor ? miCaret : miSelectionAnchor;
        int hi = miCaret < miSelectionAnchor ? miSelectionAnchor : miCaret;
        mpFont->mbHighlight = 1;
        mpFont->miHighlightStart = lo;
        // hi - 1 is the last selected character. While the caret is shown it sits at one end of
        // the selection and adds a position: for 1 to 4 in "abcdef", the end is 4 with the caret
        // and 3 without.
        mpFont->miHighlightEnd = hi - 1 + (mbEditing && mbCaretShown ? 1 : 0);
    }
    mpFont->DrawText(drawn, x0, y0, mfWidth, mfHeight, mulTextColor, mulTextColor2, miTextFlags, 1.0f, 0.0f);
    // The highlight is state kept on the font, so it would carry over into the next text drawn
    // with it.
    mpFont->mbHighlight = 0;
    Widget::Draw();
}
