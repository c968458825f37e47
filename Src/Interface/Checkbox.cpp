/*
 * Implements a box that flips mbChecked when a click is completed. A mouse down inside the borders
 * sets the pressed flag through Press, and the matching up, or Update when the mouse is no longer
 * down, calls Release to toggle and notify. The pressed flag in miFlags is the only link between
 * these steps.
 */
#include "Checkbox.h"

#include "PL_Font.h"
#include "PL_GraphicsManager.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"

void Checkbox::Init()
{
    Widget::Init();
    miType = WIDGET_TYPE_CHECKBOX;
    mfBoxWidth = 0.1f;
    mfBoxHeight = 0.1f;
    mbChecked = 0;
}

void Checkbox::Cleanup()
{
    Widget::Cleanup();
}

void Checkbox::Press()
{
    if (miFlags & WIDGET_FLAG_PRESSED)
        return;
    // Reached once per press, so the sound does not repeat while the box is held.
    PlayInterfaceSound(INTERFACE_SOUND_CHECKBOX_PRESS);
    miFlags |= WIDGET_FLAG_PRESSED;
}

void Checkbox::Release()
{
    // There is no test of the pressed flag here, so each call toggles; ProcessMessage and Update
    // check the flag before calling.
    miFlags &= ~WIDGET_FLAG_PRESSED;
    mbChecked = !mbChecked;
    // Sent after the change, so a receiver that reads mbChecked finds the new value.
    PushWidgetNotification(MESSAGE_CHECKBOX_TOGGLE, miID);
}

int Checkbox::ProcessMessage(PL_Message* message)
{
    if (message->miType == MESSAGE_MOUSE_LEFT_DOWN && XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
    {
        Press();
        return MESSAGE_CONSUMED;
    }
    if (message->miType == MESSAGE_MOUSE_LEFT_UP && (miFlags & WIDGET_FLAG_PRESSED))
    {
        if (XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
        {
            Release();
            return MESSAGE_CONSUMED;
        }
        // Releasing outside cancels the click and leaves mbChecked alone. The message is passed on
        // so that others can end their own drag.
        miFlags &= ~WIDGET_FLAG_PRESSED;
        return MESSAGE_PASS_ON;
    }
    return Widget::ProcessMessage(message);
}

void Checkbox::Update()
{
    // A release that never reached the box still completes the click.
    if ((miFlags & WIDGET_FLAG_PRESSED) && gptInputManager != nullptr && !gptInputManager->IsMouseLDown())
        Release();
    Widget::Update();
}

void Checkbox::Draw()
{
    if (!IsVisible() || gptGraphicsManager == nullptr)
        return;
    float x0 = GetAbsoluteX();
    float y0 = GetAbsoluteY();
    // Centres the box vertically: a height of 0.2 with a box of 0.1 puts it 0.05 below y0.
    float boxY = y0 + (mfHeight - mfBoxHeight) / 2.0f;
    gptGraphicsManager->DrawBeveledRect(x0, boxY, mfBoxWidth, mfBoxHeight, 0xFF2F2F2F, 0xFF2F2F2F, 0, 4.0f, 1.0f);
    if (mbChecked)
    {
        // Keeps the cross off the bevel. With the default box width of 0.1, the lines run from x0
        // + 0.01 to x0 + 0.09.
        const float insetX = 8.0f / 800.0f;
        const float insetBottom = 8.0f / 600.0f;
        const float insetTop = 7.0f / 600.0f;
        gptGraphicsManager->DrawLine(x0 + insetX, boxY + insetTop, x0 + mfBoxWidth - insetX,
                                     boxY + mfBoxHeight - insetBottom, 0xFFDCC491, 3, 1);
        gptGraphicsManager->DrawLine(x0 + insetX, boxY + mfBoxHeight - insetBottom, x0 + mfBoxWidth - insetX,
                                     boxY + insetTop, 0xFFDCC491, 3, 1);
    }
    // The label loses in width what it is moved right, so its right edge stays at x0 + mfWidth.
    if (mpFont != nullptr && mcText.length() > 0)
        mpFont->DrawText(mcText, x0 + mfBoxWidth + 0.00625f, y0, mfWidth - (mfBoxWidth + 0.00625f), mfHeight,
                         mulTextColor, mulTextColor2, miTextFlags, 1.0f, 0.0f);
    Widget::Draw();
}
