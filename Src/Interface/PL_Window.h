#pragma once

class PL_Message;
class Widget;

enum
{
    WINDOW_LAYER_NORMAL = 0,
    WINDOW_LAYER_UPPERMOST = 99
};

// The base of every screen and dialog: a rectangle that owns an ordered list of widgets.
class PL_Window
{
public:
    // Screens add members of their own and are deleted through this class.
    virtual ~PL_Window() = default;

    virtual void Init();
    virtual void Cleanup();
    virtual int XYIsWithinMyBorders(float x, float y);
    virtual void Draw();
    virtual void Update();
    virtual int ProcessMessage(PL_Message* message);
    virtual int IsVisible();

    void AddWidget(Widget* widget);
    void RemoveWidget(Widget* widget);
    void RemoveAndDeleteWidget(Widget* widget);
    void UpdateGrabbed();
    Widget* GetWidget(int id);
    int IsTopmostDialog();

    float mfX;
    float mfY;
    float mfWidth;
    float mfHeight;
    int miLayer;
    int mbHidden;
    int mbDraggable;
    int mbDrawFrame;
    unsigned long mulFrameColor;
    int miDialogLevel;
    Widget* mpLastWidget;
    Widget* mpFirstWidget;
    PL_Window* mpNext;
    PL_Window* mpPrev;
    int mbGrabbed;
    float mfGrabX;
    float mfGrabY;
};
