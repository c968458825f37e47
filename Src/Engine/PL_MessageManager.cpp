/*
 * Turns SDL events into a linked queue of messages and hands each one to gptPL_Base.
 * UpdateMessages drives it: it purges what was handled before, pumps and translates new events,
 * then dispatches until nothing unhandled is left. A popped message is only marked and stays
 * linked until a later purge, so its handler can go on reading it. Focus changes do not enter the
 * queue; they pause or resume sound directly.
 */
#include "PL_MessageManager.h"

#include "PL_Base.h"
#include "PL_GraphicsManager.h"
#include "PL_OS.h"

#include <SDL/SDL.h>

#include "PL_SoundManager.h"

PL_MessageManager* gptMessageManager = nullptr;
// Starts as focused, so an activation event that merely confirms the focus at startup does not
// resume sound.
int mbHadFocus = 1;

// Messages whose handler is still running. A handler that opens a modal dialog runs whole
// frames, and so this queue's purge, before it returns to the message it was given.
enum
{
    MAX_MESSAGES_IN_DISPATCH = 32
};
// Used as a stack whose depth is miMessagesInDispatchCtr. The counter may pass 32, but entries
// beyond that are not stored.
static PL_Message* mapMessagesInDispatch[MAX_MESSAGES_IN_DISPATCH];
static int miMessagesInDispatchCtr = 0;

// With 32 handlers nested, all their messages are on the list; the 33rd goes unrecorded. Testing
// the count first covers that case and also keeps the loop inside the array.
static bool IsInDispatch(const PL_Message* message)
{
    // Nested deeper than the list holds: keep everything until the handlers return.
    if (miMessagesInDispatchCtr > MAX_MESSAGES_IN_DISPATCH)
        return true;
    for (int i = 0; i < miMessagesInDispatchCtr; i++)
        if (mapMessagesInDispatch[i] == message)
            return true;
    return false;
}

void PL_MessageManager::Init()
{
    mpHead = nullptr;
    mpTail = nullptr;
}

// Deletes handled and waiting messages alike without asking IsInDispatch, so it must not run while
// a handler still uses its message.
void PL_MessageManager::Cleanup()
{
    PL_Message* message = mpHead;
    while (message)
    {
        PL_Message* next = message->mpNext;
        delete message;
        message = next;
    }
    mpHead = nullptr;
    mpTail = nullptr;
}

// The new message is not linked yet; the caller has to append or push it, after which the queue
// owns it.
PL_Message* PL_MessageManager::CreateMessageListItem(int type, int param1, int param2)
{
    PL_Message* message = new PL_Message;
    message->miType = type;
    message->miParam1 = param1;
    message->miParam2 = param2;
    message->mbHandled = false;
    message->mpNext = nullptr;
    // Modifiers and pointer are those of this moment, not of the input that caused the message.
    message->mbShift = false;
    message->mbCtrl = false;
    message->mbAlt = false;
    message->mbMeta = false;
    message->mfMouseX = 0;
    message->mfMouseY = 0;
    if (gptInputManager)
    {
        message->mbShift =
            gptInputManager->IsKeyDown(PL_KEY_LSHIFT) || gptInputManager->IsKeyDown(PL_KEY_RSHIFT);
        message->mbCtrl =
            gptInputManager->IsKeyDown(PL_KEY_LCTRL) || gptInputManager->IsKeyDown(PL_KEY_RCTRL);
        message->mbAlt = gptInputManager->IsKeyDown(PL_KEY_LALT) || gptInputManager->IsKeyDown(PL_KEY_RALT);
        message->mbMeta =
            gptInputManager->IsKeyDown(PL_KEY_LMETA) || gptInputManager->IsKeyDown(PL_KEY_RMETA);
        gptInputManager->GetMouseXYPos(&message->mfMouseX, &message->mfMouseY);
    }
    return message;
}

// A null mpTail stands for an empty queue, so head and tail must become null together. The message
// must come with a null mpNext, as it becomes the end of the list.
void PL_MessageManager::AppendMessage(PL_Message* message)
{
    if (mpTail)
        mpTail->mpNext = message;
    else
        mpHead = message;
    mpTail = message;
}

void PL_MessageManager::AddMessage(int type, int param1, int param2)
{
    AppendMessage(CreateMessageListItem(type, param1, param2));
}

// Of two messages pushed in a row, the second is dispatched first.
void PL_MessageManager::PushMessage(int type, int param1, int param2)
{
    PL_Message* message = CreateMessageListItem(type, param1, param2);
    message->mpNext = mpHead;
    mpHead = message;
    if (!mpTail)
        mpTail = message;
}

PL_Message* PL_MessageManager::PopMessage()
{
    for (PL_Message* message = mpHead; message; message = message->mpNext)
        if (!message->mbHandled)
        {
            // Marked before the handler runs, so an UpdateMessages nested inside that handler does
            // not dispatch the same message again.
            message->mbHandled = true;
            return message;
        }
    return nullptr;
}

void PL_MessageManager::AddMouseMessage(int type, int x, int y)
{
    // Only a motion uses up the flag; a button event passes and leaves it armed for the next move.
    if (gptInputManager && gptInputManager->mbSkipNextMouseMove && type == MESSAGE_MOUSE_MOVE)
    {
        gptInputManager->mbSkipNextMouseMove = 0;
        return;
    }

    int width = gptGraphicsManager ? gptGraphicsManager->GetScreenWidth() : 0;
    int height = gptGraphicsManager ? gptGraphicsManager->GetScreenHeight() : 0;
    float ux = width ? (float)x / (float)width : 0.0f;
    float uy = height ? (float)y / (float)height : 0.0f;

    int relative = gptInputManager && gptInputManager->mbMousePositionIsRelative;
    if (gptInputManager)
    {
        if (relative)
        {
            // Here ux and uy are steps to add to the running position. On a screen 800 wide, a
            // motion of -80 moves 0.5 to 0.4. The sum is not clamped, so it can leave the range 0
            // to 1.
            gptInputManager->mfMouseX += ux;
            gptInputManager->mfMouseY += uy;
            ux = gptInputManager->mfMouseX;
            uy = gptInputManager->mfMouseY;
        }
        else
        {
            gptInputManager->mfMouseX = ux;
            gptInputManager->mfMouseY = uy;
        }
    }

    PL_Message* message = CreateMessageListItem(type, 0, 0);
    // An absolute move keeps the live pointer position sampled above (the latest one when
    // several motions arrive in one frame); a button carries the position of its own event.
    if (width != 0 && (type != MESSAGE_MOUSE_MOVE || relative))
    {
        message->mfMouseX = ux;
        message->mfMouseY = uy;
    }

    // The history is copied from the message rather than from ux and uy, so it agrees with what
    // the receiver of the button event sees.
    if (type != MESSAGE_MOUSE_MOVE && gptInputManager)
    {
        gptInputManager->miLastMouseButtonTickCount = PL_TickCount();
        gptInputManager->mfLastMouseButtonX = message->mfMouseX;
        gptInputManager->mfLastMouseButtonY = message->mfMouseY;
    }

    AppendMessage(message);
}

void PL_MessageManager::PurgeHandledMessages()
{
    // Follows the last message kept. It ends up as the new tail, or null when nothing is left,
    // which keeps AppendMessage right.
    PL_Message* previous = nullptr;
    PL_Message* message = mpHead;
    while (message)
    {
        PL_Message* next = message->mpNext;
        if (message->mbHandled && !IsInDispatch(message))
        {
            if (previous)
                previous->mpNext = next;
            else
                mpHead = next;
            delete message;
        }
        else
            previous = message;
        message = next;
    }
    mpTail = previous;
}

static int ButtonMessage(int button, int down)
{
    // Message types start at 1, so 0 can tell TranslateEvent to queue nothing.
    switch (button)
    {
    case SDL_BUTTON_LEFT:
        return down ? MESSAGE_MOUSE_LEFT_DOWN : MESSAGE_MOUSE_LEFT_UP;
    case SDL_BUTTON_MIDDLE:
        return down ? MESSAGE_MOUSE_MIDDLE_DOWN : MESSAGE_MOUSE_MIDDLE_UP;
    case SDL_BUTTON_RIGHT:
        return down ? MESSAGE_MOUSE_RIGHT_DOWN : MESSAGE_MOUSE_RIGHT_UP;
    default:
        // The wheel (buttons 4 and 5) means nothing to the game.
        return 0;
    }
}

void PL_MessageManager::TranslateEvent(const SDL_Event* event)
{
    int relative = gptInputManager && gptInputManager->mbMousePositionIsRelative;
    switch (event->type)
    {
    case SDL_ACTIVEEVENT:
    {
        // The event's own fields vary with the window manager; the app state does not.
        int focus = (gptGraphicsManager && gptGraphicsManager->IsFullScreen())
                        ? 1
                        : ((SDL_GetAppState() & SDL_APPINPUTFOCUS) ? 1 : 0);
        if (focus != mbHadFocus && gptSoundManager)
        {
            if (focus)
                gptSoundManager->ResumeAllSound();
            else
                gptSoundManager->PauseAllSound();
        }
        mbHadFocus = focus;
        break;
    }
    case SDL_KEYDOWN:
        // The first parameter is the key symbol, the second the translated character.
        AddMessage(MESSAGE_KEY_DOWN, event->key.keysym.sym, event->key.keysym.unicode);
        break;
    case SDL_KEYUP:
        AddMessage(MESSAGE_KEY_UP, event->key.keysym.sym, event->key.keysym.unicode);
        break;
    case SDL_MOUSEMOTION:
        // Motion is dropped while the window is out of focus or minimized; button events are not
        // filtered this way.
        if (!PL_IsOutOfFocusOrMinimized())
        {
            if (relative)
                AddMouseMessage(MESSAGE_MOUSE_MOVE, event->motion.xrel, event->motion.yrel);
            else
                AddMouseMessage(MESSAGE_MOUSE_MOVE, event->motion.x, event->motion.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        int type = ButtonMessage(event->button.button, event->type == SDL_MOUSEBUTTONDOWN);
        if (type)
        {
            // A zero step leaves the summed position as it is, so the button carries the point
            // reached so far.
            if (relative)
                AddMouseMessage(type, 0, 0);
            else
                AddMouseMessage(type, event->button.x, event->button.y);
        }
        break;
    }
    case SDL_QUIT:
        AddMessage(MESSAGE_QUIT, 0, 0);
        break;
    case SDL_SYSWMEVENT:
        PL_HandleOSEvent(const_cast<SDL_Event*>(event));
        break;
    default:
        break;
    }
}

void PL_MessageManager::UpdateMessages()
{
    // Runs before new events come in, and again in each nested call, where IsInDispatch spares the
    // messages of the handlers further out.
    PurgeHandledMessages();

    SDL_PumpEvents();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        TranslateEvent(&event);

    // Rescanning from the head after every message lets a notification pushed during
    // dispatch go before any older message still waiting.
    for (;;)
    {
        PL_Message* message = PopMessage();
        if (!message)
            break;
        // Recorded before dispatch so that a purge inside the handler finds it. The counter rises
        // even when the list is full, to balance the decrement below. A dialog opened by a handler
        // dispatches its own messages at depth 2.
        if (miMessagesInDispatchCtr < MAX_MESSAGES_IN_DISPATCH)
            mapMessagesInDispatch[miMessagesInDispatchCtr] = message;
        miMessagesInDispatchCtr++;
        // With no gptPL_Base the message is still used up and goes at the next purge.
        if (gptPL_Base)
            gptPL_Base->ProcessMessage(message);
        miMessagesInDispatchCtr--;
    }
}
