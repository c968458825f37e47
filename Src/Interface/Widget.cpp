/*
 * Supplies the behaviour that controls build on: hit tests, hovering, sounds, resource handling
 * and default message handling. Init clears the pointers without freeing anything, so resources
 * are to be loaded after it and given back by Cleanup. In ProcessMessage a mouse move may hover
 * the widget, with gptInterfaceBase recording the one that is hovered, while presses and releases
 * become queued notifications. Positions are relative to the parent window, and a widget without a
 * parent counts as invisible and cannot be hit.
 */
#include "Widget.h"

#include "InterfaceBase.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"
#include "PL_ResourceManager.h"
#include "PL_SoundManager.h"
#include "PL_Window.h"
#include "Button.h"

void PushWidgetNotification(int type, int id)
{
    if (gptMessageManager != nullptr)
        gptMessageManager->PushMessage(type, id, 0);
}

// Leaves miType and mulTextColor2 untouched; a subclass sets its kind after this call.
void Widget::Init()
{
    miID = 0;
    mfX = mfY = 0.0f;
    mfWidth = mfHeight = 0.0f;
    mfInnerX = mfInnerY = 0.0f;
    mfInnerWidth = mfInnerHeight = 0.0f;
    miFlags = 0;
    miTextFlags = 0;
    mulTextColor = 0xFFFFFF00;
    mulHoverTextColor = 0;
    mulHoverTextColor2 = 0;
    miLayer = 0;
    for (int& key : maiHotKey)
        key = 0;
    for (PL_Sound*& sound : mapsInterfaceSound)
        sound = nullptr;
    mcText = "";
    mcBottomText = "";
    mpImageSet = nullptr;
    mpFont = nullptr;
    mpNext = nullptr;
    mpPrev = nullptr;
    mpParent = nullptr;
}

void Widget::Cleanup()
{
    // Comes first so that gptInterfaceBase does not keep pointing at a widget that is going away.
    if (IsHovered())
        UnHover();
    if (gptResourceManager != nullptr)
    {
        if (mpImageSet != nullptr)
            gptResourceManager->Free(mpImageSet);
        if (mpFont != nullptr)
            gptResourceManager->Free(mpFont);
        for (PL_Sound*& sound : mapsInterfaceSound)
            if (sound != nullptr)
                gptResourceManager->FreeSound(sound);
    }
    // Cleared pointers keep a second Cleanup from freeing the same resources again.
    mpImageSet = nullptr;
    mpFont = nullptr;
    for (PL_Sound*& sound : mapsInterfaceSound)
        sound = nullptr;
}

int Widget::IsVisible()
{
    return mpParent != nullptr && mpParent->IsVisible() && (miFlags & WIDGET_FLAG_HIDDEN) == 0;
}

int Widget::IsActive()
{
    return IsVisible() && (miFlags & WIDGET_FLAG_INACTIVE) == 0;
}

int Widget::IsHovered()
{
    return (miFlags & WIDGET_FLAG_HOVERED) != 0;
}

int Widget::XYIsWithinMyBorders(float x, float y, int onlyClickable, float margin)
{
    // Texts, pictures and zones fail here, which is why mouse moves do not hover them.
    if (onlyClickable && miType != WIDGET_TYPE_BUTTON && miType != WIDGET_TYPE_CHECKBOX &&
        miType != WIDGET_TYPE_SLIDER && miType != WIDGET_TYPE_LISTBOX)
        return 0;
    // Widget::IsVisible is true only with a parent, so mpParent can be used below.
    if (!IsVisible())
        return 0;
    x -= mpParent->mfX;
    y -= mpParent->mfY;
    float left = mfX, top = mfY, width = mfWidth, height = mfHeight;
    // A non-zero inner offset replaces the whole rectangle, size included; an inner size alone has
    // no effect. With mfX 0.2, mfInnerX 0.05 and mfInnerWidth 0.1, hits run from 0.25 to 0.35,
    // both edges included.
    if (mfInnerX != 0.0f || mfInnerY != 0.0f)
    {
        left = mfX + mfInnerX;
        top = mfY + mfInnerY;
        width = mfInnerWidth;
        height = mfInnerHeight;
    }
    return x >= left - margin && x <= left + width + margin && y >= top - margin && y <= top + height + margin;
}

int Widget::XYIsWithinMyBorders(float x, float y, int onlyClickable)
{
    return XYIsWithinMyBorders(x, y, onlyClickable, 0.0f);
}

int Widget::XYIsWithinMyBorders(float x, float y)
{
    return XYIsWithinMyBorders(x, y, 0, 0.0f);
}

void Widget::Draw() {}

void Widget::Update() {}

int Widget::ProcessMessage(PL_Message* message)
{
    switch (message->miType)
    {
    case MESSAGE_MOUSE_MOVE:
        if (XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY, 1))
        {
            // A button does not light up while a press from elsewhere is dragged across it.
            if (miType == WIDGET_TYPE_BUTTON && gptInputManager != nullptr && gptInputManager->IsMouseLDown() &&
                !static_cast<Button*>(this)->mbMousePressed)
                return MESSAGE_PASS_ON;
            if (!IsHovered())
                Hover();
            return MESSAGE_CONSUMED;
        }
        if (IsHovered())
            UnHover();
        return MESSAGE_PASS_ON;
    case MESSAGE_MOUSE_LEFT_DOWN:
    case MESSAGE_MOUSE_LEFT_UP:
        // The first widget under the click claims it, so no lower widget reports it again.
        if (miType != WIDGET_TYPE_BUTTON && message->miParam1 == 0 &&
            XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY, 0))
        {
            PushWidgetNotification(
                message->miType == MESSAGE_MOUSE_LEFT_DOWN ? MESSAGE_WIDGET_PRESS : MESSAGE_WIDGET_RELEASE, miID);
            // miParam1 doubles as the mark of a claimed click, so the claim takes hold only with a
            // non-zero id, and Init leaves miID at 0. The message is still passed on afterwards.
            message->miParam1 = miID;
        }
        return MESSAGE_PASS_ON;
    default:
        return MESSAGE_PASS_ON;
    }
}

void Widget::Hover()
{
    // The old widget must let go before this one shows its help: UnHover blanks the bottom text
    // when it equals its own, and would wipe an identical text put up by this widget.
    if (gptInterfaceBase != nullptr && gptInterfaceBase->mpHoveredWidget != nullptr &&
        gptInterfaceBase->mpHoveredWidget != this)
        gptInterfaceBase->mpHoveredWidget->UnHover();
    miFlags |= WIDGET_FLAG_HOVERED;
    if (gptInterfaceBase != nullptr)
    {
        if (mcBottomText.length() > 0)
            gptInterfaceBase->ShowBottomText(mcBottomText);
        gptInterfaceBase->SetHoveredWidget(this);
    }
}

void Widget::UnHover()
{
    // Only the widget currently recorded clears the record; another may have taken its place.
    if (gptInterfaceBase != nullptr && gptInterfaceBase->mpHoveredWidget == this)
        gptInterfaceBase->SetHoveredWidget(nullptr);
    miFlags &= ~WIDGET_FLAG_HOVERED;
    // Leave a help text that something else has put up meanwhile.
    if (gptInterfaceBase != nullptr && mcBottomText.length() > 0 &&
        gptInterfaceBase->mcBottomText.equalsIgnoreCase(mcBottomText))
        gptInterfaceBase->ShowBottomText("");
}

void Widget::SetImageSet(String name)
{
    if (gptResourceManager == nullptr)
        return;
    // Gives back the old set before loading, so a widget holds one image set at a time.
    if (mpImageSet != nullptr)
        gptResourceManager->Free(mpImageSet);
    mpImageSet = gptResourceManager->LoadImageSet(name);
}

void Widget::SetFont(const PL_FontDesc* desc)
{
    if (gptResourceManager == nullptr)
        return;
    if (mpFont != nullptr)
        gptResourceManager->Free(mpFont);
    mpFont = gptResourceManager->LoadFont(desc);
}

void Widget::SetInterfaceSound(int slot, String name)
{
    if (slot < 0 || slot >= NUM_INTERFACE_SOUNDS || gptResourceManager == nullptr)
        return;
    if (mapsInterfaceSound[slot] != nullptr)
        gptResourceManager->FreeSound(mapsInterfaceSound[slot]);
    mapsInterfaceSound[slot] = gptResourceManager->LoadSound(name);
}

// slot is used as an index without a check, unlike in SetInterfaceSound, so callers must pass 0 to
// NUM_INTERFACE_SOUNDS - 1. PlayInterfaceSound hands its slot straight on and stays silent when
// both places are empty.
PL_Sound* Widget::GetInterfaceSound(int slot)
{
    if (mapsInterfaceSound[slot] != nullptr)
        return mapsInterfaceSound[slot];
    return gptInterfaceBase != nullptr ? gptInterfaceBase->mapsDefaultInterfaceSound[slot] : nullptr;
}

void Widget::PlayInterfaceSound(int slot)
{
    PL_Sound* sound = GetInterfaceSound(slot);
    if (sound != nullptr && gptSoundManager != nullptr)
        gptSoundManager->PlaySoundFromMemory(sound, 1.0f, 1, 0, 1.0f);
}

// A widget at 0.1 in a window at 0.3 gives 0.4; without a parent its own offset is the result.
float Widget::GetAbsoluteX()
{
    return (mpParent != nullptr ? mpParent->mfX : 0.0f) + mfX;
}

float Widget::GetAbsoluteY()
{
    return (mpParent != nullptr ? mpParent->mfY : 0.0f) + mfY;
}
