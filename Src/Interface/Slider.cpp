/*
 * Turns mouse presses and drags into a value from 0 to 1 and draws the track and knob that show
 * it. A left press inside the borders sets the pressed flag, and while it stands, mouse moves
 * recompute the value from the input manager's cursor position rather than from the message. An
 * accepted change is announced with MESSAGE_SLIDER_CHANGE, which carries the slider's id but not
 * the value. The knob is a bevelled rectangle unless a knob image set is loaded.
 */
#include "Slider.h"

#include "PL_GraphicsManager.h"
#include "PL_ImageSet.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"
#include "PL_OS.h"
#include "PL_ResourceManager.h"
#include "Utils.h"

#include <cmath>

namespace
{
const float kDrawnKnobWidth = 0.015f;
const float kTrackInset = 0.03f;
const float kKnobHeight = 22.0f / 600.0f;
const float kTrackHeight = 5.0f / 600.0f;
} // namespace

void Slider::Init()
{
    Widget::Init();
    miType = WIDGET_TYPE_SLIDER;
    mfValue = 0.0f;
    mulTrackColor = 0xFF2F2F2F;
    mulKnobColor = 0xFF8F8F8F;
    miSteps = 0;
    miMaxStepJump = 0;
    mcKnobImageSet = "";
    mpKnobImageSet = nullptr;
    miKnobFrame = 0;
    mfWidth = 0.015f;
}

void Slider::Cleanup()
{
    Widget::Cleanup();
    // The knob images are a second set beside the base's mpImageSet, so the base cleanup does not
    // release them.
    if (mpKnobImageSet != nullptr && gptResourceManager != nullptr)
        gptResourceManager->FreeImageSet(mpKnobImageSet);
    mpKnobImageSet = nullptr;
}

void Slider::SetImageSet(String name, int frame)
{
    if (name.equalsIgnoreCase(mcKnobImageSet))
        return;
    if (mpKnobImageSet != nullptr && gptResourceManager != nullptr)
        gptResourceManager->FreeImageSet(mpKnobImageSet);
    mpKnobImageSet = nullptr;
    miKnobFrame = frame;
    mcKnobImageSet = name;
    // A name of zero length loads nothing, which brings back the drawn knob.
    if (name.length() > 0 && gptResourceManager != nullptr)
        mpKnobImageSet = gptResourceManager->LoadImageSet(name);
}

void Slider::Press()
{
    miFlags |= WIDGET_FLAG_PRESSED;
}

void Slider::Release()
{
    miFlags &= ~WIDGET_FLAG_PRESSED;
}

void Slider::UpdateSliderValue()
{
    if (gptInputManager == nullptr)
        return;
    float knob = mpKnobImageSet != nullptr ? 0.0f : kDrawnKnobWidth;
    float x0 = GetAbsoluteX();
    float left = x0 + knob + kTrackInset;
    float right = x0 + mfWidth - knob - kTrackInset;
    float span = right - left;
    // A slider narrower than its insets, such as the 0.015 width from Init, gives a negative span;
    // this floor keeps the division valid and the Clamp bounds in order.
    if (span < 0.001f)
        span = 0.001f;
    float mouseX = Clamp(gptInputManager->GetMouseXPos(), left, left + span);
    float v = (mouseX - left) / span;
    // Differences up to 0.005 are dropped without a notification.
    if (fabsf(mfValue - v) <= 0.005f)
        return;
    float old = mfValue;
    mfValue = v;
    if (miSteps > 1)
    {
        // Rounds to the nearest of miSteps positions: with 5 steps n is 4, so v = 0.6 gives
        // (int)2.9 = 2 and a value of 0.5.
        int n = miSteps - 1;
        int step = (int)(v * n + 0.5f);
        int oldStep = (int)(old * n + 0.5f);
        // A drag moves freely; a fresh click moves at most miMaxStepJump steps.
        float mx = 0.0f, my = 0.0f;
        gptInputManager->GetMouseXYPos(&mx, &my);
        bool dragging = gptInputManager->IsMouseLDown() &&
                        (PL_TickCount() - gptInputManager->miLastMouseButtonTickCount > 500 ||
                         FDist(mx, my, gptInputManager->mfLastMouseButtonX, gptInputManager->mfLastMouseButtonY) >=
                             0.005f);
        // With a jump limit of 1, a click at the far end from step 0 of 5 lands on step 1, value
        // 0.25.
        if (miMaxStepJump > 0 && !dragging)
            step = Clamp(step, oldStep - miMaxStepJump, oldStep + miMaxStepJump);
        mfValue = (float)step / (float)n;
    }
    PushWidgetNotification(MESSAGE_SLIDER_CHANGE, miID);
}

int Slider::ProcessMessage(PL_Message* message)
{
    switch (message->miType)
    {
    case MESSAGE_MOUSE_LEFT_DOWN:
        if (XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
        {
            Press();
            UpdateSliderValue();
            // Returning here skips the base handler, so this press sends no MESSAGE_WIDGET_PRESS.
            return MESSAGE_CONSUMED;
        }
        break;
    case MESSAGE_MOUSE_MOVE:
        if (miFlags & WIDGET_FLAG_PRESSED)
            UpdateSliderValue();
        break;
    case MESSAGE_MOUSE_LEFT_UP:
        if (miFlags & WIDGET_FLAG_PRESSED)
        {
            Release();
            if (XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
                return MESSAGE_CONSUMED;
            return MESSAGE_PASS_ON;
        }
        break;
    default:
        break;
    }
    return Widget::ProcessMessage(message);
}

void Slider::Update()
{
    // Catches a release whose message did not reach this slider; otherwise the value would go on
    // following the cursor with the button up.
    if ((miFlags & WIDGET_FLAG_PRESSED) && gptInputManager != nullptr && !gptInputManager->IsMouseLDown())
        Release();
    Widget::Update();
}

void Slider::Draw()
{
    if (gptGraphicsManager == nullptr)
        return;
    float x0 = GetAbsoluteX();
    float y0 = GetAbsoluteY();
    float knob = mpKnobImageSet != nullptr ? 0.0f : kDrawnKnobWidth;
    float trackY = y0 + (mfHeight - kTrackHeight) / 2.0f;
    gptGraphicsManager->DrawBeveledRect(x0 + kTrackInset, trackY, mfWidth - 2.0f * kTrackInset, kTrackHeight,
                                        mulTrackColor, mulTrackColor, 0, 2.0f, 1.0f);
    float knobX = x0 + kTrackInset + mfValue * (mfWidth - knob - 2.0f * kTrackInset);
    // Half the track height less half the knob height centres the knob vertically on the track.
    float knobY = trackY + 2.5f / 600.0f - 11.0f / 600.0f;
    if (mpKnobImageSet == nullptr)
        gptGraphicsManager->DrawBeveledRect(knobX, knobY, kDrawnKnobWidth, kKnobHeight, mulKnobColor,
                                            ModifyARGB(mulKnobColor, 0, -10, -10, -10), 1, 2.0f, 2.0f);
    else if (miKnobFrame >= 0 && miKnobFrame < mpKnobImageSet->miNumImages)
    {
        PL_Image* frame = &mpKnobImageSet->mpImages[miKnobFrame];
        // Half the frame width over 800 centres the image on knobX: a frame 40 wide moves left by
        // 0.025.
        gptGraphicsManager->DrawImage(frame, knobX - frame->miWidth / 2.0f / 800.0f, knobY - 0.005f, 1.0f, 0);
    }
    Widget::Draw();
}
