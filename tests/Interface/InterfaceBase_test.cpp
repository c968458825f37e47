/*
 * Runs the interface's window stack, dialogs and help line without a real screen loop. Windows
 * handed to the interface are deleted by it, so the tests never delete them. A modal DoDialog runs
 * frames of its own until ExitDialog or gbExitASAP ends it, and the tests steer those frames from
 * inside with windows whose Update calls a function. A modeless dialog returns at once and needs
 * the test to call Update.
 */
#include "Button.h"
#include "InterfaceBase.h"
#include "PL_MessageManager.h"
#include "PL_OS.h"
#include "PL_Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// A window whose Update and ProcessMessage run what the test gives it.
class ScriptedWindow final : public PL_Window
{
public:
    // The count goes up before the function runs, so a script sees 1 on its first frame. The base
    // class is updated afterwards.
    void Update() override
    {
        mUpdates++;
        if (mOnUpdate)
            mOnUpdate(this);
        PL_Window::Update();
    }
    int ProcessMessage(PL_Message* message) override
    {
        // The type is noted on arrival, so the list shows what reached the window, whether or not
        // it was consumed.
        mSeen.push_back(message->miType);
        return PL_Window::ProcessMessage(message);
    }
    std::function<void(ScriptedWindow*)> mOnUpdate;
    std::vector<int> mSeen;
    int mUpdates = 0;
};

// The layer has to be set before the window is added, as it decides the place in the stack.
ScriptedWindow* MakeWindow(int layer = WINDOW_LAYER_NORMAL)
{
    ScriptedWindow* w = new ScriptedWindow;
    w->Init();
    w->miLayer = layer;
    w->mfWidth = 1.0f;
    w->mfHeight = 1.0f;
    return w;
}

// The engine's classes have no virtual destructor; the test deletes the most derived one.
class TestInterface final : public InterfaceBase
{
};

class InterfaceBaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        app = new TestInterface;
        app->Init(800, 600, 0);
    }
    void TearDown() override
    {
        app->Cleanup();
        delete app;
        gptPL_Base = nullptr;
        // The quitting test leaves this at 1, which would end the modal dialogs of later tests
        // before their first frame.
        gbExitASAP = 0;
    }
    void Dispatch(int type)
    {
        // The message is only queued here; the following Update delivers it, and updates the
        // windows as well.
        gptMessageManager->AddMessage(type, 0, 0);
        app->Update();
    }
    TestInterface* app = nullptr;
};
} // namespace

TEST_F(InterfaceBaseTest, WindowsStackByLayer)
{
    ScriptedWindow* overlay = MakeWindow(WINDOW_LAYER_UPPERMOST);
    ScriptedWindow* first = MakeWindow();
    ScriptedWindow* second = MakeWindow();
    // The overlay goes in first but stays on top because of its layer. Within one layer, the
    // window added later lies above.
    app->AddWindow(overlay);
    app->AddWindow(first);
    app->AddWindow(second);
    EXPECT_EQ(first, app->mpBottomWindow);
    EXPECT_EQ(overlay, app->mpTopWindow);
    EXPECT_EQ(second, overlay->mpPrev);
    EXPECT_EQ(first, second->mpPrev);
    EXPECT_EQ(second, first->mpNext);
    // Taking out the middle window must join its two neighbours in both directions.
    app->RemoveAndDeleteWindow(second);
    EXPECT_EQ(overlay, first->mpNext);
    EXPECT_EQ(first, overlay->mpPrev);
}

TEST_F(InterfaceBaseTest, ADialogShieldsTheWindowsBelowIt)
{
    ScriptedWindow* overlay = MakeWindow(WINDOW_LAYER_UPPERMOST);
    ScriptedWindow* menu = MakeWindow();
    app->AddWindow(overlay);
    app->AddWindow(menu);
    ScriptedWindow* dialog = MakeWindow();
    // The result of a modeless dialog is not known yet, so 0 comes back right away.
    EXPECT_EQ(0, app->DoDialog(DIALOG_MODELESS, dialog));
    EXPECT_EQ(1, app->InDialog());
    EXPECT_EQ(0, app->InModalDialog());
    Dispatch(MESSAGE_MOUSE_LEFT_DOWN);
    // The overlay is above the dialog and passes the click on. The dialog gets it next, and there
    // it stops before the menu.
    EXPECT_EQ((std::vector<int>{MESSAGE_MOUSE_LEFT_DOWN}), overlay->mSeen);
    EXPECT_EQ((std::vector<int>{MESSAGE_MOUSE_LEFT_DOWN}), dialog->mSeen);
    EXPECT_TRUE(menu->mSeen.empty());
}

TEST_F(InterfaceBaseTest, ModalDialogsRunTheirOwnFramesAndNest)
{
    int innerResult = -1;
    ScriptedWindow* outer = MakeWindow();
    outer->mOnUpdate = [&](ScriptedWindow* self) {
        // Frames of the inner dialog raise this count past 2, so a second inner dialog is never
        // opened.
        if (self->mUpdates == 2)
        {
            ScriptedWindow* inner = MakeWindow();
            inner->mOnUpdate = [](ScriptedWindow* w) {
                if (w->mUpdates == 3)
                    gptInterfaceBase->ExitDialog(5, 0);
            };
            // The result stays -1 until this call returns, which keeps the nested updates of the
            // outer window from calling ExitDialog too early. Once it is 5, the same outer update
            // goes on to exit with 9.
            innerResult = gptInterfaceBase->DoDialog(DIALOG_MODAL, inner);
            // The inner dialog is closed and the outer one still runs, so the depth is 1.
            EXPECT_EQ(1, gptInterfaceBase->miDialogDepth);
        }
        // The outer window keeps being updated inside the inner dialog's frames.
        if (innerResult >= 0)
            gptInterfaceBase->ExitDialog(9, 0);
    };
    EXPECT_EQ(9, app->DoDialog(DIALOG_MODAL, outer));
    EXPECT_EQ(5, innerResult);
    EXPECT_EQ(0, app->miDialogDepth);
    EXPECT_EQ(9, app->miLastDialogResult);
    EXPECT_EQ(nullptr, app->mpTopWindow);
}

TEST_F(InterfaceBaseTest, QuittingEndsModalDialogsWithNoResult)
{
    ScriptedWindow* dialog = MakeWindow();
    dialog->mOnUpdate = [](ScriptedWindow* w) {
        if (w->mUpdates == 2)
            gbExitASAP = 1;
    };
    // The second update asks to quit, and the loop ends although nobody called ExitDialog.
    EXPECT_EQ(DIALOG_RESULT_NONE, app->DoDialog(DIALOG_MODAL, dialog));
    EXPECT_EQ(0, app->miDialogDepth);

    // Already quitting: no frame runs and the dialog is gone again at once.
    EXPECT_EQ(DIALOG_RESULT_NONE, app->DoDialog(DIALOG_MODAL, MakeWindow()));
    EXPECT_EQ(nullptr, app->mpTopWindow);
}

TEST_F(InterfaceBaseTest, AModelessExitWaitsForTheEndOfUpdate)
{
    ScriptedWindow* dialog = MakeWindow();
    app->DoDialog(DIALOG_MODELESS, dialog);
    // Only the wish to close is noted. The window lives on until Update ends, so code running
    // inside the dialog can call this without being deleted under its own feet.
    app->ExitDialog(3, 0);
    EXPECT_EQ(1, app->InDialog());
    EXPECT_EQ(0, app->miLastDialogResult);
    EXPECT_EQ(dialog, app->mpTopWindow);
    app->Update();
    EXPECT_EQ(0, app->InDialog());
    EXPECT_EQ(3, app->miLastDialogResult);
    EXPECT_EQ(nullptr, app->mpTopWindow);
    // With no dialog open the call has no effect, and the earlier result of 3 is kept.
    app->ExitDialog(4, 0);
    EXPECT_EQ(3, app->miLastDialogResult);
}

TEST_F(InterfaceBaseTest, TheHelpLineExpiresAndFollowsTheHoveredButton)
{
    app->ShowBottomText("stays", 0);
    app->Update();
    EXPECT_STREQ("stays", app->mcBottomText.GetPtr());
    app->ShowBottomText("goes", 1000);
    // The deadline is moved into the past by hand, so the test need not wait a second.
    app->miBottomTextExpireTickCount = PL_TickCount() - 1;
    app->Update();
    EXPECT_STREQ("", app->mcBottomText.GetPtr());

    ScriptedWindow* screen = MakeWindow();
    app->AddWindow(screen);
    Button* buttons[2];
    // The buttons stand side by side, from 0.0 to 0.2 and from 0.2 to 0.4, so 0.1 hits the first,
    // 0.3 the second and 0.9 neither.
    for (int i = 0; i < 2; i++)
    {
        buttons[i] = new Button;
        buttons[i]->Init();
        buttons[i]->miID = i + 1;
        buttons[i]->mfX = 0.2f * i;
        buttons[i]->mfWidth = 0.2f;
        buttons[i]->mfHeight = 0.1f;
        buttons[i]->mcBottomText = i == 0 ? "first" : "second";
        screen->AddWidget(buttons[i]);
    }
    PL_Message move{};
    move.miType = MESSAGE_MOUSE_MOVE;
    move.mfMouseX = 0.1f;
    move.mfMouseY = 0.05f;
    app->ProcessMessage(&move);
    EXPECT_STREQ("first", app->mcBottomText.GetPtr());
    // The pointer goes straight from one button to the other. The first must lose its hover, and
    // clearing its text must not wipe out the second one's.
    move.mfMouseX = 0.3f;
    app->ProcessMessage(&move);
    EXPECT_FALSE(buttons[0]->IsHovered());
    EXPECT_TRUE(buttons[1]->IsHovered());
    EXPECT_EQ(buttons[1], app->mpHoveredWidget);
    EXPECT_STREQ("second", app->mcBottomText.GetPtr());

    // Another text put up meanwhile survives the un-hover.
    app->ShowBottomText("news");
    move.mfMouseX = 0.9f;
    move.mfMouseY = 0.9f;
    app->ProcessMessage(&move);
    EXPECT_STREQ("news", app->mcBottomText.GetPtr());
    EXPECT_EQ(nullptr, app->mpHoveredWidget);
}
