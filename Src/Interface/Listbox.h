#pragma once

#include "Widget.h"

struct ListboxItem
{
    String mcText;
    int miData = 0;
};

// A scrolling list of text rows with a current row, double click and drag auto-scroll.
class Listbox final : public Widget
{
public:
    void Init() override;
    void Cleanup() override;
    void Draw() override;
    void Update() override;
    int ProcessMessage(PL_Message* message) override;

    void ScrollVisible(int delta);
    void SetCurItem(int index);
    void AddItem(ListboxItem* item, int position);
    void AddItem(String text, int data, int position);
    void RemoveItem(int index);
    void RemoveAllItems();

    ListboxItem* mpItems;
    int miVisibleRows;
    int miItemCount;
    int miFirstVisible;
    int miCurItem;
    float mfRowOffsetX, mfRowOffsetY;
    float mfRowWidth, mfRowHeight;
    int miLastClickTickCount;
    int mbMouseHeld;
    int miLastScrollTickCount;

private:
    // The row under a screen y position (may lie outside 0..count-1).
    int RowAt(float y);
    void CorrectVisibleEnd();
};
