/*
 * Checks the path from SDL events and direct calls through the message queue to the base's
 * ProcessMessage. UpdateMessages frees messages handled earlier, turns waiting SDL events into
 * messages and dispatches what is unhandled, including messages added during the dispatch. A
 * recording base stands at the end of that path, and its hook lets a test act from inside a
 * handler. The managers are reached through globals, so the fixture creates graphics, input and
 * messages in that order and takes them down in reverse.
 */
#include "PL_Base.h"
#include "PL_GraphicsManager.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"
#include "PL_OS.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Records every dispatched message; a hook may react the way a widget would.
class RecordingBase : public PL_Base
{
  public:
    int ProcessMessage(PL_Message* message) override
    {
        // The copy is taken before the hook runs, so it keeps the message as dispatched even after
        // the queue has freed the original. Its link pointer must not be followed.
        mSeen.push_back(*message);
        if (mHook)
            mHook(message);
        return MESSAGE_PASS_ON;
    }
    std::vector<PL_Message> mSeen;
    std::function<void(PL_Message*)> mHook;
};
} // namespace

class MessageTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gptGraphicsManager = new PL_GraphicsManager;
        gptGraphicsManager->Init(800, 600, 0);
        gptInputManager = new PL_InputManager;
        gptInputManager->Init();
        gptMessageManager = new PL_MessageManager;
        gptMessageManager->Init();
        gptPL_Base = &mBase;
        SDL_Event event;
        // Opening the screen can queue events of its own, which would otherwise turn up among the
        // recorded messages.
        while (SDL_PollEvent(&event))
        {
        }
    }
    void TearDown() override
    {
        gptPL_Base = nullptr;
        gptMessageManager->Cleanup();
        delete gptMessageManager;
        gptMessageManager = nullptr;
        gptInputManager->Cleanup();
        delete gptInputManager;
        gptInputManager = nullptr;
        gptGraphicsManager->Cleanup();
        delete gptGraphicsManager;
        gptGraphicsManager = nullptr;
    }
    std::vector<int> SeenParams()
    {
        std::vector<int> params;
        for (const PL_Message& m : mBase.mSeen)
            params.push_back(m.miParam1);
        return params;
    }
    // SDL copies the event into its queue, so callers may change and push the same variable again,
    // and the cast does not let SDL alter it.
    static void Push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 0); }

    PL_MessageManager& M() { return *gptMessageManager; }
    RecordingBase mBase;
};

TEST_F(MessageTest, NotificationsGoBeforeOlderInput)
{
    M().AddMessage(MESSAGE_KEY_DOWN, 1, 0);
    M().AddMessage(MESSAGE_KEY_DOWN, 2, 0);
    // While the first key is handled a widget raises two notifications.
    mBase.mHook = [](PL_Message* m)
    {
        if (m->miType == MESSAGE_KEY_DOWN && m->miParam1 == 1)
        {
            // Each push goes to the very front, so the later one, 11, is handled before 10. Both
            // pass key 2, which was already waiting, while the added key 3 goes to the end.
            gptMessageManager->PushMessage(MESSAGE_WIDGET_PRESS, 10, 0);
            gptMessageManager->PushMessage(MESSAGE_WIDGET_RELEASE, 11, 0);
            gptMessageManager->AddMessage(MESSAGE_KEY_UP, 3, 0);
        }
    };
    M().UpdateMessages();
    EXPECT_EQ(SeenParams(), (std::vector<int>{1, 11, 10, 2, 3}));
    // The copies were made on entry to the handler, so the flag must be set before the dispatch.
    // That keeps a nested update from handing out the same message again.
    for (const PL_Message& m : mBase.mSeen)
        EXPECT_TRUE(m.mbHandled);

    // Handled messages stay until the next frame's purge.
    ASSERT_NE(M().mpHead, nullptr);
    EXPECT_EQ(M().PopMessage(), nullptr);
    mBase.mHook = nullptr;
    M().UpdateMessages();
    EXPECT_EQ(M().mpHead, nullptr);
    EXPECT_EQ(M().mpTail, nullptr);
}

TEST_F(MessageTest, AModalLoopInsideAHandlerKeepsItsMessage)
{
    // Message 1 is already marked as handled while its hook runs, yet the three inner updates may
    // not free it, because the hook reads it afterwards. The first inner update delivers message
    // 2, and the outer one finds nothing left.
    M().AddMessage(MESSAGE_KEY_DOWN, 1, 0);
    M().AddMessage(MESSAGE_KEY_DOWN, 2, 0);
    int seenAfterLoop = 0;
    mBase.mHook = [&](PL_Message* m)
    {
        if (m->miParam1 != 1)
            return;
        // A modal dialog runs frames of its own before the handler goes on.
        for (int frame = 0; frame < 3; frame++)
            gptMessageManager->UpdateMessages();
        seenAfterLoop = m->miParam1;
    };
    M().UpdateMessages();
    EXPECT_EQ(seenAfterLoop, 1);
    EXPECT_EQ(SeenParams(), (std::vector<int>{1, 2}));
    // Once its handler has returned, the next frame frees it.
    mBase.mHook = nullptr;
    M().UpdateMessages();
    EXPECT_EQ(M().mpHead, nullptr);
}

TEST_F(MessageTest, PurgeKeepsUnhandledMessagesLinked)
{
    for (int i = 1; i <= 5; i++)
        M().AddMessage(MESSAGE_KEY_DOWN, i, 0);
    // Hand out the first, third and fifth ourselves, as a modal loop would.
    M().PopMessage()->mbHandled = true;
    // Odd numbers are marked, so the purge has to unlink the head, one from the middle and the
    // tail in a single pass.
    for (PL_Message* m = M().mpHead; m; m = m->mpNext)
        m->mbHandled = m->miParam1 % 2 == 1;
    M().UpdateMessages();
    EXPECT_EQ(SeenParams(), (std::vector<int>{2, 4}));
    // Adding after the old tail was freed shows that mpTail moved back to message 4; a stale tail
    // would lose message 6.
    M().AddMessage(MESSAGE_KEY_DOWN, 6, 0);
    mBase.mSeen.clear();
    M().UpdateMessages();
    EXPECT_EQ(SeenParams(), (std::vector<int>{6}));
    // Messages 2 and 4 are gone, and 6 is handled but stays until the next purge, so it is both
    // head and tail.
    EXPECT_EQ(M().mpHead, M().mpTail);
}

TEST_F(MessageTest, PlatformEventsBecomeMessages)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_a;
    e.key.keysym.unicode = 'A';
    Push(e);
    e.type = SDL_KEYUP;
    e.key.keysym.unicode = 0;
    Push(e);
    // Six events go in and five messages come out. The key message carries the key symbol first
    // and the typed character second, so the same key can give 'a' and 'A'. The left press at
    // (400, 150) becomes 0.5 and 0.25.
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_WHEELUP;
    Push(b);
    b.button.button = SDL_BUTTON_LEFT;
    b.button.x = 400;
    b.button.y = 150;
    Push(b);
    b.type = SDL_MOUSEBUTTONUP;
    b.button.button = SDL_BUTTON_RIGHT;
    Push(b);
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);

    int before = PL_TickCount();
    M().UpdateMessages();
    ASSERT_EQ(mBase.mSeen.size(), 5u);
    const PL_Message* m = mBase.mSeen.data();
    EXPECT_EQ(m[0].miType, MESSAGE_KEY_DOWN);
    EXPECT_EQ(m[0].miParam1, 'a');
    EXPECT_EQ(m[0].miParam2, 'A');
    EXPECT_EQ(m[1].miType, MESSAGE_KEY_UP);
    EXPECT_EQ(m[2].miType, MESSAGE_MOUSE_LEFT_DOWN); // the wheel gave nothing
    EXPECT_FLOAT_EQ(m[2].mfMouseX, 0.5f);
    EXPECT_FLOAT_EQ(m[2].mfMouseY, 0.25f);
    EXPECT_EQ(m[2].miParam1, 0);
    EXPECT_EQ(m[3].miType, MESSAGE_MOUSE_RIGHT_UP);
    EXPECT_EQ(m[4].miType, MESSAGE_QUIT);
    // The press is stamped inside the update, so the time cannot be earlier than the one taken
    // just before it.
    EXPECT_GE(gptInputManager->miLastMouseButtonTickCount, before);
    EXPECT_FLOAT_EQ(gptInputManager->mfLastMouseButtonX, 0.5f);
}

TEST_F(MessageTest, MovesCarryThePointerOfTheMoment)
{
    // Warping sets the pointer state and queues a motion of its own.
    SDL_WarpMouse(200, 300);
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 700;
    e.motion.y = 100;
    Push(e);
    Push(e);
    M().UpdateMessages();
    // The count has only a lower limit because the warp can add a move to the two pushed here.
    ASSERT_GE(mBase.mSeen.size(), 2u);
    for (const PL_Message& m : mBase.mSeen)
    {
        EXPECT_EQ(m.miType, MESSAGE_MOUSE_MOVE);
        // The pointer stands at (200, 300), which is 0.25 and 0.5 of the screen, although the
        // pushed events say (700, 100).
        EXPECT_FLOAT_EQ(m.mfMouseX, 0.25f);
        EXPECT_FLOAT_EQ(m.mfMouseY, 0.5f);
    }
    // The tracked position follows the events themselves.
    EXPECT_FLOAT_EQ(gptInputManager->mfMouseX, 700 / 800.0f);
}

TEST_F(MessageTest, ModifiersAreSampledWhenBuilt)
{
    int count = 0;
    Uint8* keys = SDL_GetKeyState(&count);
    // The key codes in the table lie below this bound, so writing to the array stays inside it.
    ASSERT_GT(count, PL_KEY_LMETA);
    struct Case
    {
        int key;
        bool shift, ctrl, alt, meta;
    } cases[] = {{PL_KEY_LSHIFT, true, false, false, false}, {PL_KEY_RSHIFT, true, false, false, false},
                 {PL_KEY_RCTRL, false, true, false, false},  {PL_KEY_LALT, false, false, true, false},
                 {PL_KEY_RMETA, false, false, false, true},  {PL_KEY_SPACE, false, false, false, false}};
    for (const Case& c : cases)
    {
        keys[c.key] = 1;
        PL_Message* m = M().CreateMessageListItem(MESSAGE_WIDGET_PRESS, 5, 0);
        // The key is released before the checks, so the flags must have been stored when the
        // message was built.
        keys[c.key] = 0;
        EXPECT_EQ(m->mbShift, c.shift) << c.key;
        EXPECT_EQ(m->mbCtrl, c.ctrl) << c.key;
        EXPECT_EQ(m->mbAlt, c.alt) << c.key;
        EXPECT_EQ(m->mbMeta, c.meta) << c.key;
        EXPECT_FALSE(m->mbHandled);
        EXPECT_EQ(m->mpNext, nullptr);
        // A message made this way is not in the queue, so the test has to free it itself.
        delete m;
    }
}

TEST_F(MessageTest, RelativeModeDropsTheFirstMoveAndAccumulates)
{
    gptInputManager->mfMouseX = 0.5f;
    gptInputManager->mfMouseY = 0.5f;
    gptInputManager->EnableMousePositionIsRelative();
    M().AddMouseMessage(MESSAGE_MOUSE_MOVE, 400, 300);
    EXPECT_EQ(M().mpHead, nullptr);
    // In relative mode the arguments are distances. From 0.5 the cursor moves by 400 / 800 to 1.0
    // and by -60 / 600 to 0.4. Had the dropped move counted, x would be 1.5.
    M().AddMouseMessage(MESSAGE_MOUSE_MOVE, 400, -60);
    M().AddMouseMessage(MESSAGE_MOUSE_LEFT_DOWN, 0, 0);
    ASSERT_NE(M().mpHead, nullptr);
    // The virtual cursor may leave the screen.
    EXPECT_FLOAT_EQ(M().mpHead->mfMouseX, 1.0f);
    EXPECT_FLOAT_EQ(M().mpHead->mfMouseY, 0.4f);
    // A button message takes the tracked cursor, not its own arguments of 0.
    EXPECT_FLOAT_EQ(M().mpTail->mfMouseX, 1.0f);
    EXPECT_FLOAT_EQ(gptInputManager->GetMouseXPos(), 1.0f);
    gptInputManager->DisableMousePositionIsRelative();
}
