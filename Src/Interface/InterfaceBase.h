/*
 * Declares the object that stacks windows and runs dialogs for an application. AddWindow and
 * DoDialog take over a window, the stack then deletes it, and RemoveWindow alone hands it back
 * undeleted. The dialog arrays share one index, the dialog level, with miDialogDepth as the
 * current top.
 */
#pragma once

#include "PL_Base.h"
#include "Widget.h"

class PL_Font;
class PL_Window;
struct PL_FontDesc;

#define MAX_DIALOG_DEPTH 20

enum
{
    DIALOG_RESULT_NONE = 0,
    DIALOG_RESULT_OK = 1
};

// The middle layer of the application object: the window stack, the dialog stack
// with its nested modal loop, the bottom help line and the default interface sounds.
class InterfaceBase : public PL_Base
{
public:
    InterfaceBase();
    ~InterfaceBase();

    int Init(int width, int height, int fullScreen) override;
    void Cleanup() override;
    void Draw() override;
    void Update() override;
    int ProcessMessage(PL_Message* message) override;
    int InModalDialog() override;

    virtual void AddWindow(PL_Window* window);
    virtual void RemoveAndDeleteWindow(PL_Window* window);
    virtual void RemoveWindow(PL_Window* window);
    virtual void SetBottomTextFont(const PL_FontDesc* desc);
    virtual void ShowBottomText(String text, int ms);
    virtual void ShowBottomText(String text);
    virtual int InDialog();

    void SetDefaultInterfaceSound(int slot, String name);
    int DoDialog(int mode, PL_Window* window);
    // With force set, a modeless dialog is closed and deleted during the call; a modal one ignores
    // it.
    void ExitDialog(int result, int force);
    void SetHoveredWidget(Widget* widget);

    // Entry 1 belongs to the first dialog opened and entry 0 to none.
    int maiDialogResult[MAX_DIALOG_DEPTH + 1];
    int mabDialogDone[MAX_DIALOG_DEPTH + 1];
    PL_Window* mapDialogWindow[MAX_DIALOG_DEPTH + 1];
    int mabDialogModal[MAX_DIALOG_DEPTH + 1];
    // The two ends of one list, both null when it is empty.
    PL_Window* mpTopWindow;
    PL_Window* mpBottomWindow;
    Widget* mpHoveredWidget;
    int miDialogDepth;
    String mcBottomText;
    // Zero keeps the text until it is replaced.
    int miBottomTextExpireTickCount;
    PL_Font* mpBottomTextFont;
    unsigned long mulBottomTextColor;
    int miBottomTextFlags;
    float mfBottomTextCenterX;
    PL_Sound* mapsDefaultInterfaceSound[NUM_INTERFACE_SOUNDS];
    int miLastDialogResult;
    // Holds a modeless exit until Update reaches the end of its window walk.
    int mbDeferredExitDialog;
    int miDeferredExitDialogResult;

private:
    void ResetInterfaceState();
};

extern InterfaceBase* gptInterfaceBase;

// The two pointer pictures, as XPM rows.
extern char* gacIconArrow[];
extern char* gacIconThumb[];
