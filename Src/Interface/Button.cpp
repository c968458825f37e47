/*
 * Turns mouse and hot-key messages into a pressed state with press and release notifications, and
 * draws the button to match. ProcessMessage records in mbMousePressed or mbKeyPressed what holds
 * the button, then calls Press or Release, which play the sounds and send the notifications.
 * Update asks the input manager for the live state and ends a press whose up message did not
 * arrive. Init must run before the image setters, because they compare with the stored names and
 * free the stored sets.
 */
#include "Button.h"

#include "PL_Font.h"
#include "PL_GraphicsManager.h"
#include "PL_ImageSet.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"
#include "PL_ResourceManager.h"
#include "Utils.h"

namespace
{
// Takes the address of the owner's pointer so it can be nulled after the free, which makes a
// second call harmless. The pointer is nulled even when there is no resource manager left to take
// the set back.
void FreeSet(PL_ImageSet** set)
{
    if (*set != nullptr && gptResourceManager != nullptr)
        gptResourceManager->FreeImageSet(*set);
    *set = nullptr;
}
} // namespace

void Button::Init()
{
    mcImageSetNormal = "";
    mcImageSetHover = "";
    mcImageSetDown = "";
    // The pointers are overwritten without a free, so Init belongs on a new button or on one that
    // Cleanup has emptied.
    mpImageSetNormal = mpImageSetHover = mpImageSetDown = nullptr;
    miFrameNormal = miFrameHover = miFrameDown = 0;
    mulFillColor = 0xFFE7D13A;
    mulOutlineColor = 0xFF010101;
    // Zero means that no hover fill was chosen; Draw then derives one from mulFillColor.
    mulHoverFillColor = 0;
    mfTextOffsetX = mfTextOffsetY = 0.0f;
    mfTextWidth = mfTextHeight = 0.0f;
    mbKeyPressed = 0;
    mbMousePressed = 0;
    Widget::Init();
    // Set after Widget::Init so the base cannot replace it. DestroyWidget in PL_Window.cpp chooses
    // the type to delete by this value.
    miType = WIDGET_TYPE_BUTTON;
}

void Button::Cleanup()
{
    Widget::Cleanup();
    FreeSet(&mpImageSetNormal);
    FreeSet(&mpImageSetHover);
    FreeSet(&mpImageSetDown);
}

void Button::SetStateImageSet(String* currentName, PL_ImageSet** set, int* currentFrame, String name, int frame)
{
    // The same name, compared without case, keeps the loaded set and saves a free and a reload.
    if (name.equalsIgnoreCase(*currentName))
        return;
    FreeSet(set);
    *currentFrame = frame;
    *currentName = name;
    // An empty name leaves the state without a picture: FreeSet has already nulled the pointer,
    // and Draw skips a null set.
    if (name.length() > 0 && gptResourceManager != nullptr)
        *set = gptResourceManager->LoadImageSet(name);
}

void Button::SetImageSetNormal(String name, int frame)
{
    SetStateImageSet(&mcImageSetNormal, &mpImageSetNormal, &miFrameNormal, name, frame);
}

void Button::SetImageSetHover(String name, int frame)
{
    SetStateImageSet(&mcImageSetHover, &mpImageSetHover, &miFrameHover, name, frame);
}

void Button::SetImageSetDown(String name, int frame)
{
    SetStateImageSet(&mcImageSetDown, &mpImageSetDown, &miFrameDown, name, frame);
}

void Button::Press()
{
    // A button held by one input can receive another, such as a hot key during a mouse press; this
    // keeps it from sounding and notifying twice.
    if (miFlags & WIDGET_FLAG_PRESSED)
        return;
    PlayInterfaceSound(INTERFACE_SOUND_BUTTON_PRESS);
    miFlags |= WIDGET_FLAG_PRESSED;
    PushWidgetNotification(MESSAGE_WIDGET_PRESS, miID);
}

void Button::Release()
{
    // After a cancelled press there is nothing to end, so a late hot-key up stays silent.
    if ((miFlags & WIDGET_FLAG_PRESSED) == 0)
        return;
    miFlags &= ~WIDGET_FLAG_PRESSED;
    // Either input ends the press for both, so both marks go; a stale one would make Update act on
    // a later press.
    mbKeyPressed = 0;
    mbMousePressed = 0;
    PlayInterfaceSound(INTERFACE_SOUND_BUTTON_RELEASE);
    PushWidgetNotification(MESSAGE_WIDGET_RELEASE, miID);
}

int Button::IsHotKey(int key)
{
    // Key 0 is refused before the search, so entries of maiHotKey that hold zero match nothing.
    if (key == 0)
        return 0;
    for (int hotKey : maiHotKey)
        if (hotKey == key)
            return 1;
    return 0;
}

int Button::ProcessMessage(PL_Message* message)
{
    switch (message->miType)
    {
    case MESSAGE_MOUSE_LEFT_DOWN:
        if (XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
        {
            mbMousePressed = 1;
            Press();
            return MESSAGE_CONSUMED;
        }
        break;
    case MESSAGE_MOUSE_LEFT_UP:
        if (miFlags & WIDGET_FLAG_PRESSED)
        {
            // A click counts only if it began on the button with the mouse and also ends inside
            // its borders.
            if (mbMousePressed && XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
            {
                Release();
                return MESSAGE_CONSUMED;
            }
            // Released outside, or held by a key: cancelled without a sound.
            miFlags &= ~WIDGET_FLAG_PRESSED;
            mbMousePressed = 0;
        }
        else
            mbMousePressed = 0;
        // The message goes on to Widget, and if it is not consumed there, the widgets below also
        // learn that the mouse was released.
        break;
    case MESSAGE_KEY_DOWN:
        if (IsHotKey(message->miParam1) && IsActive())
        {
            mbKeyPressed = 1;
            Press();
            return MESSAGE_CONSUMED;
        }
        break;
    case MESSAGE_KEY_UP:
        if (IsHotKey(message->miParam1))
        {
            // If the button is no longer active when its key comes up, the press is dropped below
            // without sound or notification.
            if (IsActive())
            {
                Release();
                return MESSAGE_CONSUMED;
            }
            mbKeyPressed = 0;
            mbMousePressed = 0;
            miFlags &= ~WIDGET_FLAG_PRESSED;
        }
        break;
    default:
        break;
    }
    return Widget::ProcessMessage(message);
}

void Button::Update()
{
    // IsAnyKeyDown covers more than the hot keys, so this waits until no key at all is held. The
    // press is then completed with a normal release notification.
    if ((miFlags & WIDGET_FLAG_PRESSED) && mbKeyPressed && gptInputManager != nullptr &&
        !gptInputManager->IsAnyKeyDown())
        Release();
    // A lost mouse release is cancelled, not completed: the flag goes without a sound or
    // notification.
    if (mbMousePressed && gptInputManager != nullptr && !gptInputManager->IsMouseLDown())
    {
        mbMousePressed = 0;
        miFlags &= ~WIDGET_FLAG_PRESSED;
    }
}

void Button::Draw()
{
    if (!IsVisible() || gptGraphicsManager == nullptr)
        return;
    float x0 = GetAbsoluteX();
    float y0 = GetAbsoluteY();
    unsigned long fill = mulFillColor;
    unsigned long text = mulTextColor;
    unsigned long text2 = mulTextColor2;
    float dx = 0.0f, dy = 0.0f;
    float bevel = 3.0f;

    if (miFlags & WIDGET_FLAG_HOVERED)
    {
        if (miFlags & BUTTON_FLAG_HOVER_TEXT)
        {
            text = mulHoverTextColor != 0 ? mulHoverTextColor : ModifyRGB(mulTextColor, 45, 45, 45);
            text2 = mulHoverTextColor2 != 0 ? mulHoverTextColor2 : ModifyRGB(mulTextColor2, 45, 45, 45);
        }
        if (miFlags & BUTTON_FLAG_HOVER_FILL)
            fill = mulHoverFillColor != 0 ? mulHoverFillColor : ModifyRGB(mulFillColor, 25, 25, 25);
    }
    // Comes after the hover block, so a button both hovered and pressed has its pressed change
    // applied to the hover colours.
    if (miFlags & WIDGET_FLAG_PRESSED)
    {
        if (miFlags & (BUTTON_FLAG_PRESS_OFFSET | BUTTON_FLAG_BEVEL))
        {
            // Moves the body and the caption together; the image below is drawn at x0, y0 and does
            // not move.
            dx = -0.00125f;
            dy = 0.0016667f;
        }
        else
        {
            text = ModifyRGB(text, 5, 5, 5);
            text2 = ModifyRGB(text2, 5, 5, 5);
        }
        fill = ModifyRGB(fill, 5, 5, 5);
        bevel = 2.5f;
    }

    if (miFlags & BUTTON_FLAG_OUTLINE)
        gptGraphicsManager->FillOutlineRect(x0 + dx, y0 + dy, mfWidth, mfHeight, 7, fill, 0xFFFCFF29, 1,
                                            mulOutlineColor, 2, 0.0f, 0.0f, 0.0f, 0.0f);
    if (miFlags & BUTTON_FLAG_BEVEL)
    {
        // Two larger rectangles go under the body, reaching 0.00375 and then 0.00625 beyond its
        // left and right sides. They leave out dx and dy, so they stay in place while the pressed
        // body shifts.
        gptGraphicsManager->FillCurvedRect(x0 - 0.00375f, y0 - 0.0025f, mfWidth + 0.0075f, mfHeight + 0.0075f,
                                           0x24000000, 6);
        gptGraphicsManager->FillCurvedRect(x0 - 0.00625f, y0 - 0.005f, mfWidth + 0.0125f, mfHeight + 0.01125f,
                                           0x24000000, 6);
        gptGraphicsManager->DrawBeveledRect(x0 + dx, y0 + dy, mfWidth, mfHeight, fill, fill, 1, bevel, 2.0f);
    }
    if (miFlags & BUTTON_FLAG_IMAGE)
    {
        PL_ImageSet* set = mpImageSetNormal;
        int frame = miFrameNormal;
        // Pressed wins over hovered. The chosen state stands alone: with a null set no image is
        // drawn, not even the normal one.
        if (miFlags & WIDGET_FLAG_PRESSED)
        {
            set = mpImageSetDown;
            frame = miFrameDown;
        }
        else if (miFlags & WIDGET_FLAG_HOVERED)
        {
            set = mpImageSetHover;
            frame = miFrameHover;
        }
        // The setters store the frame unchecked, so its range is tested here: a set with 3 images
        // accepts frames 0 to 2.
        if (set != nullptr && frame >= 0 && frame < set->miNumImages)
            gptGraphicsManager->DrawImage(&set->mpImages[frame], x0, y0, 1.0f, 0);
    }
    if (mpFont != nullptr && mcText.length() > 0)
    {
        float bx = x0, by = y0, bw = mfWidth, bh = mfHeight;
        // mfInnerX is the switch for the whole inner rectangle; while it is zero the other inner
        // values are ignored.
        if (mfInnerX != 0.0f)
        {
            bx = x0 + mfInnerX;
            by = y0 + mfInnerY;
            bw = mfInnerWidth;
            bh = mfInnerHeight;
        }
        // Takes off the difference between the button and the wanted text width. With mfWidth 0.3
        // and mfTextWidth 0.2 the area loses 0.1, so 0.3 becomes 0.2, and an inner width of 0.25
        // becomes 0.15.
        if (mfTextWidth != 0.0f)
            bw -= mfWidth - mfTextWidth;
        if (mfTextHeight != 0.0f)
            bh -= mfHeight - mfTextHeight;
        mpFont->DrawText(mcText, bx + dx + mfTextOffsetX, by + dy + mfTextOffsetY, bw, bh, text, text2,
                         miTextFlags, 1.0f, 0.0f);
    }
    Widget::Draw();
}
