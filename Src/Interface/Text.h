#pragma once

#include "Widget.h"

// A label, or with mbEditable a single-line text entry field with caret, selection,
// clipboard keys, a character filter and a length limit.
class Text final : public Widget
{
public:
    void Init() override;
    void Cleanup() override;
    int XYIsWithinMyBorders(float x, float y) override;
    using Widget::XYIsWithinMyBorders;
    void Draw() override;
    void Update() override;
    int ProcessMessage(PL_Message* message) override;

    void StartTextEntry();
    void CheckUpdateDisplayText();
    int CheckDeleteSelection();

    int mbEditing;
    int mbEscapeCancels;
    int mbTabEnds;
    int mbEditable;
    int mbRestrictedChars;
    String mcSavedText;
    String mcDisplayText;
    int miCaret;
    int miMaxLength;
    unsigned long mulBackgroundColor;
    int miEntryStartTickCount;
    int mbCaretShown;
    int miSelectionAnchor;
    int mbSelecting;

private:
    void HandleKey(PL_Message* message);
    int IsCharacterAllowed(int c);
    int InsertCharacter(int c);
    void Copy();
    void Cut();
    void Paste();
    void DeleteAtCaret();
    void GetSelectionRange(int* lo, int* hi);
    void ApplySelectionRule(PL_Message* message, int caretBefore, int key);
};
