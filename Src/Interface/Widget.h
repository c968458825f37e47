#pragma once

#include "String.h"

class PL_Font;
struct PL_ImageSet;
class PL_Message;
class PL_Sound;
class PL_Window;
struct PL_FontDesc;

// Kind codes: the window destroys a widget through its kind.
enum
{
    WIDGET_TYPE_TEXT = 0,
    WIDGET_TYPE_BUTTON = 1,
    WIDGET_TYPE_PICTURE = 2,
    WIDGET_TYPE_CHECKBOX = 3,
    WIDGET_TYPE_SLIDER = 4,
    WIDGET_TYPE_LISTBOX = 5,
    WIDGET_TYPE_ZONE = 6
};

// State bits of the flag word.
enum
{
    WIDGET_FLAG_HIDDEN = 0x1,
    WIDGET_FLAG_PRESSED = 0x2,
    WIDGET_FLAG_HOVERED = 0x4,
    WIDGET_FLAG_INACTIVE = 0x8
};

// Style bits of the same word, read by Button::Draw.
enum
{
    BUTTON_FLAG_BEVEL = 0x10,
    BUTTON_FLAG_OUTLINE = 0x20,
    BUTTON_FLAG_IMAGE = 0x40,
    BUTTON_FLAG_HOVER_TEXT = 0x80,
    BUTTON_FLAG_HOVER_FILL = 0x100,
    BUTTON_FLAG_PRESS_OFFSET = 0x200
};

enum
{
    INTERFACE_SOUND_BUTTON_PRESS = 0,
    INTERFACE_SOUND_BUTTON_RELEASE = 1,
    INTERFACE_SOUND_CHECKBOX_PRESS = 2,
    NUM_INTERFACE_SOUNDS = 3
};

// The base of every control. A widget belongs to one window and reports to its screen
// only by notifications pushed to the front of the message queue, carrying its id.
class Widget
{
public:
    virtual void Init();
    virtual void Cleanup();
    virtual int IsVisible();
    virtual int IsActive();
    virtual int IsHovered();
    virtual int XYIsWithinMyBorders(float x, float y, int onlyClickable, float margin);
    virtual int XYIsWithinMyBorders(float x, float y, int onlyClickable);
    virtual int XYIsWithinMyBorders(float x, float y);
    virtual void Draw();
    virtual void Update();
    virtual int ProcessMessage(PL_Message* message);
    virtual void Hover();
    virtual void UnHover();
    virtual void SetImageSet(String name);
    virtual void SetFont(const PL_FontDesc* desc);

    void SetInterfaceSound(int slot, String name);
    // The widget's own sound in the slot, else the application's default.
    PL_Sound* GetInterfaceSound(int slot);
    void PlayInterfaceSound(int slot);
    // Top-left corner in absolute screen units.
    float GetAbsoluteX();
    float GetAbsoluteY();

    int miID;
    float mfX, mfY;
    float mfWidth, mfHeight;
    float mfInnerX, mfInnerY;
    float mfInnerWidth, mfInnerHeight;
    int miFlags;
    int miTextFlags;
    unsigned long mulTextColor;
    unsigned long mulTextColor2 = 0;
    unsigned long mulHoverTextColor;
    unsigned long mulHoverTextColor2;
    int miLayer;
    int maiHotKey[4];
    PL_Sound* mapsInterfaceSound[NUM_INTERFACE_SOUNDS];
    int miType = WIDGET_TYPE_ZONE;
    String mcText;
    String mcBottomText;
    PL_ImageSet* mpImageSet;
    PL_Font* mpFont;
    Widget* mpNext;
    Widget* mpPrev;
    PL_Window* mpParent;
};

// Pushes a notification from a widget to the front of the queue.
void PushWidgetNotification(int type, int id);
