/*
 * Holds a layered list of widgets and passes drawing, updates and messages to them. Draw goes from
 * first to last and ProcessMessage from last to first, so the widget drawn on top is also the
 * first to be asked. A message no widget consumes can start, move or end a drag of the window,
 * with the grab point shared between ProcessMessage and UpdateGrabbed. Init must run before
 * widgets are added, and Cleanup deletes those still in the list.
 */
#include "PL_Window.h"

#include "Button.h"
#include "Checkbox.h"
#include "InterfaceBase.h"
#include "LayerList.h"
#include "Listbox.h"
#include "PL_GraphicsManager.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"
#include "Picture.h"
#include "Slider.h"
#include "Text.h"
#include "Zone.h"

namespace
{
// Widgets have no virtual destructor: the kind code says what to destroy.
void DestroyWidget(Widget* widget)
{
    // miType must match the real type, or the delete is undefined. A new kind of widget needs its
    // own case, since any other value is deleted as a Zone.
    switch (widget->miType)
    {
    case WIDGET_TYPE_TEXT:
        delete static_cast<Text*>(widget);
        break;
    case WIDGET_TYPE_BUTTON:
        delete static_cast<Button*>(widget);
        break;
    case WIDGET_TYPE_PICTURE:
        delete static_cast<Picture*>(widget);
        break;
    case WIDGET_TYPE_CHECKBOX:
        delete static_cast<Checkbox*>(widget);
        break;
    case WIDGET_TYPE_SLIDER:
        delete static_cast<Slider*>(widget);
        break;
    case WIDGET_TYPE_LISTBOX:
        delete static_cast<Listbox*>(widget);
        break;
    default:
        delete static_cast<Zone*>(widget);
        break;
    }
}
} // namespace

void PL_Window::Init()
{
    mfX = 0.0f;
    mfY = 0.0f;
    mfWidth = 0.1f;
    mfHeight = 0.1f;
    miLayer = WINDOW_LAYER_NORMAL;
    mbHidden = 0;
    mbDraggable = 0;
    mbDrawFrame = 0;
    mulFrameColor = 0xFF3F3F3F;
    miDialogLevel = 0;
    mpLastWidget = nullptr;
    mpFirstWidget = nullptr;
    // InsertByLayer leaves the links alone when the list is empty, so they must start as null.
    mpNext = nullptr;
    mpPrev = nullptr;
    mbGrabbed = 0;
    mfGrabX = 0.0f;
    mfGrabY = 0.0f;
}

void PL_Window::Cleanup()
{
    while (mpFirstWidget != nullptr)
        RemoveAndDeleteWidget(mpFirstWidget);
}

int PL_Window::XYIsWithinMyBorders(float x, float y)
{
    // All four edges count as inside, and a hidden window contains no point.
    return IsVisible() && x >= mfX && x <= mfX + mfWidth && y >= mfY && y <= mfY + mfHeight;
}

void PL_Window::Draw()
{
    if (!IsVisible())
        return;
    if (mbDrawFrame && gptGraphicsManager != nullptr)
        gptGraphicsManager->DrawBeveledRect(mfX, mfY, mfWidth, mfHeight, mulFrameColor, mulFrameColor, 1, 2.0f, 0.0f);
    for (Widget* widget = mpFirstWidget; widget != nullptr; widget = widget->mpNext)
        widget->Draw();
}

void PL_Window::Update()
{
    // The link is read after the widget's Update, so a widget must not delete itself there.
    for (Widget* widget = mpFirstWidget; widget != nullptr; widget = widget->mpNext)
        widget->Update();
}

int PL_Window::ProcessMessage(PL_Message* message)
{
    for (Widget* widget = mpLastWidget; widget != nullptr; widget = widget->mpPrev)
    {
        if (widget->miFlags & WIDGET_FLAG_INACTIVE)
            continue;
        if (widget->ProcessMessage(message) == MESSAGE_CONSUMED)
            return MESSAGE_CONSUMED;
    }
    switch (message->miType)
    {
    case MESSAGE_MOUSE_MOVE:
        if (mbGrabbed)
            UpdateGrabbed();
        break;
    case MESSAGE_MOUSE_LEFT_DOWN:
        if (mbDraggable && XYIsWithinMyBorders(message->mfMouseX, message->mfMouseY))
        {
            mbGrabbed = 1;
            mfGrabX = message->mfMouseX;
            mfGrabY = message->mfMouseY;
            UpdateGrabbed();
            return MESSAGE_CONSUMED;
        }
        break;
    case MESSAGE_MOUSE_LEFT_UP:
        mbGrabbed = 0;
        break;
    case MESSAGE_QUIT:
        // Also ends the loop of a modal dialog in InterfaceBase::DoDialog.
        gbExitASAP = 1;
        break;
    default:
        break;
    }
    return MESSAGE_PASS_ON;
}

int PL_Window::IsVisible()
{
    return mbHidden == 0;
}

void PL_Window::AddWidget(Widget* widget)
{
    widget->mpParent = this;
    // The layer is read only here, so a later change of miLayer does not move the widget.
    InsertByLayer(&mpFirstWidget, &mpLastWidget, widget);
}

void PL_Window::RemoveWidget(Widget* widget)
{
    UnlinkFromLayerList(&mpFirstWidget, &mpLastWidget, widget);
}

void PL_Window::RemoveAndDeleteWidget(Widget* widget)
{
    RemoveWidget(widget);
    widget->Cleanup();
    DestroyWidget(widget);
}

void PL_Window::UpdateGrabbed()
{
    // Starting from the grab point gives a movement of zero when there is no input manager.
    float mx = mfGrabX, my = mfGrabY;
    if (gptInputManager != nullptr)
        gptInputManager->GetMouseXYPos(&mx, &my);
    mfX += mx - mfGrabX;
    mfY += my - mfGrabY;
    if (mfX < 0.0f)
        mfX = 0.0f;
    if (mfY < 0.0f)
        mfY = 0.0f;
    // Keeps the window on the screen: at x 0.85 and width 0.1, a move of 0.1 gives 0.95, which is
    // pulled back to 0.9. A window wider than 1.0 ends with a negative x.
    if (mfX + mfWidth > 1.0f)
        mfX = 1.0f - mfWidth;
    if (mfY + mfHeight > 1.0f)
        mfY = 1.0f - mfHeight;
    // The next move is measured from here, even if the window was stopped at an edge.
    mfGrabX = mx;
    mfGrabY = my;
}

Widget* PL_Window::GetWidget(int id)
{
    // If several widgets share an id, the topmost one is returned.
    for (Widget* widget = mpLastWidget; widget != nullptr; widget = widget->mpPrev)
        if (widget->miID == id)
            return widget;
    return nullptr;
}

int PL_Window::IsTopmostDialog()
{
    // Level 0 marks a window not opened by DoDialog, so it does not match even when no dialog is
    // open and the depth is 0.
    return miDialogLevel > 0 && gptInterfaceBase != nullptr && miDialogLevel == gptInterfaceBase->miDialogDepth;
}
