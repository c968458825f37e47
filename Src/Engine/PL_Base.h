#pragma once

#include "String.h"

class PL_Message;
class PL_Font;
struct PL_FontDesc;

// What ProcessMessage answers: consumed stops the routing.
enum
{
    MESSAGE_CONSUMED = 0,
    MESSAGE_PASS_ON = 1
};

// How a dialog window is opened.
enum
{
    DIALOG_MODELESS = 0,
    DIALOG_MODAL = 1
};

// The engine's application class: brings the managers up and down in a fixed order,
// runs the engine's share of each frame, and asks the application for policy.
class PL_Base
{
public:
    PL_Base();
    ~PL_Base();

    virtual int Init(int width, int height, int fullScreen);
    virtual void Cleanup();
    virtual void Draw();
    virtual void Update();
    virtual int ProcessMessage(PL_Message* message);
    virtual int StandardDialog(int modal, String text, String button1, String button2, String button3,
                               String button4);
    virtual int StandardDialog(int modal, String text, String button1, String button2, String button3);
    virtual int StandardDialog(int modal, String text, String button1, String button2);
    virtual int StandardDialog(int modal, String text, String button1);
    virtual int StandardDialog(int modal, String text);
    virtual int IsPaused();
    virtual int InGameAndUnpaused();
    virtual float GetGlobalSoundVolume0To1();
    virtual float GetGlobalMusicVolume0To1();
    virtual void HandleNewWindowPos(int windowX, int windowY, int clientX, int clientY);
    virtual void GetWindowPos(int* x, int* y);
    virtual void GetClientPos(int* x, int* y);
    virtual int IsHibernating();
    virtual void HandleMenuSelect(int menuId);
    virtual int InModalDialog();
    virtual void PushAbsoluteMouse();
    virtual void PopAbsoluteMouse();

    // Build and free a font for the resource cache; nothing else calls them.
    PL_Font* PL_LoadFont_FromResourceManager(PL_FontDesc* desc);
    void PL_FreeFont_FromResourceManager(PL_Font* font);

    int mbShowFrameRate;
    int mbShimmerHold;
    int miDesktopWidth;
    int miDesktopHeight;
    int miDesktopDepth;

private:
    void CreateManagers(int width, int height, int fullScreen);
    void DestroyManagers();
};

extern PL_Base* gptPL_Base;
extern int gbExitASAP;
