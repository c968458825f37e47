#pragma once

#include "PL_Base.h"
#include "PL_InputManager.h"

enum
{
    MESSAGE_MOUSE_MOVE = 1,
    MESSAGE_MOUSE_LEFT_DOWN = 2,
    MESSAGE_MOUSE_LEFT_UP = 3,
    MESSAGE_MOUSE_MIDDLE_DOWN = 4,
    MESSAGE_MOUSE_MIDDLE_UP = 5,
    MESSAGE_MOUSE_RIGHT_DOWN = 6,
    MESSAGE_MOUSE_RIGHT_UP = 7,
    MESSAGE_KEY_DOWN = 8,
    MESSAGE_KEY_UP = 9,
    MESSAGE_MENU_SELECT = 10,
    MESSAGE_QUIT = 11,
    MESSAGE_WIDGET_PRESS = 12,
    MESSAGE_WIDGET_RELEASE = 13,
    MESSAGE_CHECKBOX_TOGGLE = 14,
    MESSAGE_SLIDER_CHANGE = 15,
    MESSAGE_TEXT_ACCEPT = 16,
    MESSAGE_TEXT_CANCEL = 17,
    MESSAGE_TEXT_TAB = 18,
    MESSAGE_TEXT_START = 19,
    MESSAGE_LISTBOX_SELECT = 20,
    MESSAGE_LISTBOX_DOUBLE_CLICK = 21
};

// One queued event or notification. The queue owns it; receivers never keep it.
class PL_Message
{
  public:
    int miType;
    int miParam1;
    int miParam2;
    float mfMouseX;
    float mfMouseY;
    bool mbShift;
    bool mbCtrl;
    bool mbAlt;
    bool mbMeta;
    bool mbHandled;
    PL_Message* mpNext;
};

class PL_MessageManager
{
  public:
    PL_Message* mpHead;
    PL_Message* mpTail;

    void Init();
    void Cleanup();

    void AddMessage(int type, int param1, int param2);
    void AddMouseMessage(int type, int x, int y);
    // Notifications go to the head so they are dispatched before older input.
    void PushMessage(int type, int param1, int param2);
    PL_Message* PopMessage();
    PL_Message* CreateMessageListItem(int type, int param1, int param2);

    // Once per frame: drop handled messages, pump the platform's events, dispatch.
    void UpdateMessages();

    // The platform-event half of UpdateMessages.
    void TranslateEvent(const union SDL_Event* event);

  private:
    void PurgeHandledMessages();
    void AppendMessage(PL_Message* message);
};

extern PL_MessageManager* gptMessageManager;
extern int mbHadFocus;
