/*
 * Keeps the stack of windows, runs dialogs on top of it and hands frames and messages down from
 * PL_Base. Update and ProcessMessage walk from the top window down, while Draw goes from the
 * bottom up so that higher windows cover lower ones. DoDialog and ExitDialog share arrays indexed
 * by dialog level: a modal dialog loops inside DoDialog until its level is marked done, while a
 * modeless one is removed by ExitDialog itself. Init must come first, and Cleanup gives back
 * windows, font and sounds before PL_Base::Cleanup runs.
 */
#include "InterfaceBase.h"

#include "LayerList.h"
#include "PL_Font.h"
#include "PL_GraphicsManager.h"
#include "PL_MessageManager.h"
#include "PL_OS.h"
#include "PL_ResourceManager.h"
#include "PL_Window.h"

InterfaceBase* gptInterfaceBase = nullptr;

// The first string gives 8 columns, 12 rows, 3 colours and 1 character per pixel, and the strings
// after it must match these counts. gacIconThumb has the same layout with 10 columns.
char* gacIconArrow[] = {
    (char*)"8 12 3 1", (char*)"  c None", (char*)". c #000000", (char*)"X c #FFFFFF",
    (char*)".       ", (char*)"..      ", (char*)".X.     ", (char*)".XX.    ",
    (char*)".XXX.   ", (char*)".XXXX.  ", (char*)".XXXXX. ", (char*)".XXXXXX.",
    (char*)".XXX....", (char*)".X.XX.  ", (char*)"..  .X. ", (char*)"     .. ",
};

char* gacIconThumb[] = {
    (char*)"10 12 3 1", (char*)"  c None", (char*)". c #000000", (char*)"X c #FFFFFF",
    (char*)"   ..     ", (char*)"  .XX.    ", (char*)"  .XX.    ", (char*)"  .XX...  ",
    (char*)"  .XX.XX..", (char*)"...XX.XX.X", (char*)".X.XXXXXXX", (char*)".XXXXXXXXX",
    (char*)" .XXXXXXX.", (char*)"  .XXXXX. ", (char*)"  .XXXXX. ", (char*)"  ....... ",
};

InterfaceBase::InterfaceBase() {}

InterfaceBase::~InterfaceBase() {}

void InterfaceBase::ResetInterfaceState()
{
    mpTopWindow = nullptr;
    mpBottomWindow = nullptr;
    mpHoveredWidget = nullptr;
    miDialogDepth = 0;
    mcBottomText = "";
    miBottomTextExpireTickCount = 0;
    mpBottomTextFont = nullptr;
    mulBottomTextColor = 0xFFBFBFBF;
    miBottomTextFlags = 76;
    mfBottomTextCenterX = 0.5f;
    for (PL_Sound*& sound : mapsDefaultInterfaceSound)
        sound = nullptr;
    miLastDialogResult = 0;
    mbDeferredExitDialog = 0;
    miDeferredExitDialogResult = 0;
    // Levels count from 1, so the last valid index is MAX_DIALOG_DEPTH itself and the loop
    // includes it.
    for (int d = 0; d <= MAX_DIALOG_DEPTH; d++)
    {
        maiDialogResult[d] = 0;
        mabDialogDone[d] = 0;
        mapDialogWindow[d] = nullptr;
        mabDialogModal[d] = DIALOG_MODELESS;
    }
}

int InterfaceBase::Init(int width, int height, int fullScreen)
{
    // Set before PL_Base::Init, so code that runs during it can already reach this object.
    gptInterfaceBase = this;
    ResetInterfaceState();
    PL_Base::Init(width, height, fullScreen);
    // Discards whatever changed in these fields during the base Init. Pointers are overwritten
    // without a free, so fonts and sounds must be loaded after this.
    ResetInterfaceState();
    return 1;
}

void InterfaceBase::Cleanup()
{
    // Each removal moves mpBottomWindow up to the next window, which is what ends the loop.
    while (mpBottomWindow != nullptr)
        RemoveAndDeleteWindow(mpBottomWindow);
    if (gptResourceManager != nullptr)
    {
        if (mpBottomTextFont != nullptr)
            gptResourceManager->FreeFont(mpBottomTextFont);
        for (PL_Sound*& sound : mapsDefaultInterfaceSound)
            if (sound != nullptr)
                gptResourceManager->FreeSound(sound);
    }
    mpBottomTextFont = nullptr;
    for (PL_Sound*& sound : mapsDefaultInterfaceSound)
        sound = nullptr;
    PL_Base::Cleanup();
    if (gptInterfaceBase == this)
        gptInterfaceBase = nullptr;
}

void InterfaceBase::AddWindow(PL_Window* window)
{
    // Set the window's layer before this call, since the list is sorted only on insertion. Its
    // links must be null, because a window entering an empty list keeps the ones it brings.
    InsertByLayer(&mpBottomWindow, &mpTopWindow, window);
}

void InterfaceBase::RemoveWindow(PL_Window* window)
{
    UnlinkFromLayerList(&mpBottomWindow, &mpTopWindow, window);
}

void InterfaceBase::RemoveAndDeleteWindow(PL_Window* window)
{
    // Unlinked first, so a walk of the stack started during Cleanup cannot reach a window that is
    // being torn down.
    RemoveWindow(window);
    window->Cleanup();
    delete window;
}

void InterfaceBase::SetBottomTextFont(const PL_FontDesc* desc)
{
    if (mpBottomTextFont != nullptr && gptResourceManager != nullptr)
        gptResourceManager->FreeFont(mpBottomTextFont);
    // Cleared even if no new font follows; a null desc thus switches the bottom line off, as Draw
    // needs a font.
    mpBottomTextFont = nullptr;
    if (desc != nullptr && gptResourceManager != nullptr)
        mpBottomTextFont = gptResourceManager->LoadFont(desc);
}

void InterfaceBase::ShowBottomText(String text, int ms)
{
    mcBottomText = text;
    // At tick 10000 with ms 3000 the limit is 13000, and Update clears the text once the count is
    // past it. Zero or a negative ms means no limit.
    miBottomTextExpireTickCount = ms > 0 ? PL_TickCount() + ms : 0;
}

void InterfaceBase::ShowBottomText(String text)
{
    ShowBottomText(text, 0);
}

int InterfaceBase::InDialog()
{
    return miDialogDepth > 0;
}

int InterfaceBase::InModalDialog()
{
    // Only the top dialog decides: a modeless dialog opened above a modal one makes this false.
    return miDialogDepth > 0 && mabDialogModal[miDialogDepth] == DIALOG_MODAL;
}

void InterfaceBase::SetDefaultInterfaceSound(int slot, String name)
{
    if (slot < 0 || slot >= NUM_INTERFACE_SOUNDS || gptResourceManager == nullptr)
        return;
    if (mapsDefaultInterfaceSound[slot] != nullptr)
        gptResourceManager->FreeSound(mapsDefaultInterfaceSound[slot]);
    mapsDefaultInterfaceSound[slot] = gptResourceManager->LoadSound(name);
}

void InterfaceBase::SetHoveredWidget(Widget* widget)
{
    if (gptGraphicsManager == nullptr)
        return;
    // The hand appears only over an active button, checkbox or slider; a null widget brings back
    // the arrow.
    bool hand = widget != nullptr && widget->IsActive() &&
                (widget->miType == WIDGET_TYPE_BUTTON || widget->miType == WIDGET_TYPE_CHECKBOX ||
                 widget->miType == WIDGET_TYPE_SLIDER);
    gptGraphicsManager->SetTheCursor(hand ? gacIconThumb : gacIconArrow);
    mpHoveredWidget = widget;
}

int InterfaceBase::DoDialog(int mode, PL_Window* window)
{
    // The stack holds twenty dialogs; a window beyond that is not opened.
    if (miDialogDepth >= MAX_DIALOG_DEPTH)
    {
        window->Cleanup();
        delete window;
        return DIALOG_RESULT_NONE;
    }
    AddWindow(window);
    if (gptGraphicsManager != nullptr)
        gptGraphicsManager->SetTheCursor(gacIconArrow);
    miDialogDepth++;
    PushAbsoluteMouse();
    // Kept in a local because dialogs opened from inside this one change miDialogDepth while it
    // runs.
    int depth = miDialogDepth;
    window->miDialogLevel = depth;
    mabDialogDone[depth] = 0;
    mabDialogModal[depth] = mode;
    maiDialogResult[depth] = DIALOG_RESULT_NONE;
    mapDialogWindow[depth] = window;
    // A modeless dialog stays on the stack after this return. Its result is found in
    // miLastDialogResult once ExitDialog has closed it.
    if (mode == DIALOG_MODELESS)
        return 0;

    // Each pass runs a whole frame, so the program goes on while the caller waits. gbExitASAP also
    // ends the loop, and the result is then DIALOG_RESULT_NONE unless ExitDialog has stored
    // another.
    while (!gbExitASAP && !mabDialogDone[miDialogDepth])
    {
        gptPL_Base->Update();
        gptPL_Base->Draw();
    }
    miDialogDepth--;
    PopAbsoluteMouse();
    RemoveAndDeleteWindow(window);
    // The result lives in the array and not in the window, so it can be read after the window is
    // deleted.
    return maiDialogResult[depth];
}

void InterfaceBase::ExitDialog(int result, int force)
{
    if (miDialogDepth == 0)
        return;
    int depth = miDialogDepth;
    if (mabDialogModal[depth] == DIALOG_MODELESS && !force)
    {
        // Closing deletes the window, and the caller may be that window's own code, so the exit
        // waits for Update. One request is held; a later one replaces its result.
        mbDeferredExitDialog = 1;
        miDeferredExitDialogResult = result;
        return;
    }
    // For a modal dialog this is just a mark: the loop in DoDialog sees it, lowers the depth and
    // deletes the window.
    mabDialogDone[depth] = 1;
    maiDialogResult[depth] = result;
    if (mabDialogModal[depth] == DIALOG_MODELESS)
    {
        RemoveAndDeleteWindow(mapDialogWindow[depth]);
        PopAbsoluteMouse();
        miDialogDepth--;
    }
    miLastDialogResult = result;
}

void InterfaceBase::Update()
{
    PL_Base::Update();
    if (miBottomTextExpireTickCount > 0 && PL_TickCount() > miBottomTextExpireTickCount)
    {
        mcBottomText = "";
        miBottomTextExpireTickCount = 0;
    }
    // The next window is taken first, so a window may delete itself in its Update.
    for (PL_Window* window = mpTopWindow; window != nullptr;)
    {
        PL_Window* below = window->mpPrev;
        window->Update();
        window = below;
    }
    if (mbDeferredExitDialog)
    {
        // Cleared before the exit, so the nested Update below does not carry out the same request
        // again.
        mbDeferredExitDialog = 0;
        ExitDialog(miDeferredExitDialogResult, 1);
        gptPL_Base->Update();
    }
}

void InterfaceBase::Draw()
{
    PL_Base::Draw();
    for (PL_Window* window = mpBottomWindow; window != nullptr; window = window->mpNext)
        window->Draw();
    if (mcBottomText.length() > 0 && mpBottomTextFont != nullptr)
    {
        float c = mfBottomTextCenterX;
        // The widest area centred on c that stays on the screen, less a small margin. For c = 0.5
        // it is 0.9875 wide from x = 0.00625; for c = 0.7 it is 0.5875 wide and ends at 0.99375.
        float w = 2.0f * (c < 1.0f - c ? c : 1.0f - c) - 0.0125f;
        mpBottomTextFont->DrawText(mcBottomText, c - w / 2.0f, 0.8483333f, w, 0.1466667f, mulBottomTextColor,
                                   0x9F000000, miBottomTextFlags, 1.0f, 0.0f);
    }
}

int InterfaceBase::ProcessMessage(PL_Message* message)
{
    int result = PL_Base::ProcessMessage(message);
    for (PL_Window* window = mpTopWindow; window != nullptr && result != MESSAGE_CONSUMED; window = window->mpPrev)
    {
        result = window->ProcessMessage(message);
        // The current dialog is the last window to be asked, whether modal or modeless. At depth
        // 2, a level 2 window that passes a message on still hides it from the level 1 dialog and
        // other windows below.
        if (miDialogDepth > 0 && window->miDialogLevel >= miDialogDepth)
            break;
    }
    return result;
}
