#pragma once

// Widgets under test talk to the message queue and read the input state; this fixture
// gives them both without a window or a sound device.

#include "PL_InputManager.h"
#include "PL_MessageManager.h"
#include "PL_Window.h"
#include "Widget.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

struct Notification
{
    int type;
    int id;
    bool operator==(const Notification& other) const { return type == other.type && id == other.id; }
};

inline std::ostream& operator<<(std::ostream& out, const Notification& n)
{
    return out << "{" << n.type << ", " << n.id << "}";
}

class InterfaceFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gptMessageManager = new PL_MessageManager;
        gptMessageManager->Init();
        gptInputManager = new PL_InputManager;
        gptInputManager->Init();
        // Relative mode makes the pointer position ours to set.
        gptInputManager->mbMousePositionIsRelative = 1;
        window.Init();
        window.mfX = 0.1f;
        window.mfY = 0.1f;
        window.mfWidth = 0.5f;
        window.mfHeight = 0.5f;
    }
    void TearDown() override
    {
        window.Cleanup();
        gptMessageManager->Cleanup();
        delete gptMessageManager;
        gptMessageManager = nullptr;
        gptInputManager->Cleanup();
        delete gptInputManager;
        gptInputManager = nullptr;
    }

    template <typename T> T* Add(int id, float x, float y, float w, float h)
    {
        T* widget = new T;
        widget->Init();
        widget->miID = id;
        widget->mfX = x;
        widget->mfY = y;
        widget->mfWidth = w;
        widget->mfHeight = h;
        window.AddWidget(widget);
        return widget;
    }

    static PL_Message Message(int type, float x = 0.0f, float y = 0.0f, int param1 = 0, int param2 = 0)
    {
        PL_Message m{};
        m.miType = type;
        m.miParam1 = param1;
        m.miParam2 = param2;
        m.mfMouseX = x;
        m.mfMouseY = y;
        return m;
    }

    static PL_Message Key(int type, int key, bool shift = false, bool ctrl = false, int character = 0)
    {
        PL_Message m = Message(type, 0, 0, key, character);
        m.mbShift = shift;
        m.mbCtrl = ctrl;
        return m;
    }

    int Send(PL_Message m) { return window.ProcessMessage(&m); }

    void MovePointer(float x, float y)
    {
        gptInputManager->mfMouseX = x;
        gptInputManager->mfMouseY = y;
    }

    // The notifications in the order they were raised (each went to the front of the
    // queue, so that is the queue read backwards); the queue is emptied.
    std::vector<Notification> Drain()
    {
        std::vector<Notification> out;
        while (PL_Message* m = gptMessageManager->PopMessage())
            out.insert(out.begin(), Notification{m->miType, m->miParam1});
        gptMessageManager->Cleanup();
        gptMessageManager->Init();
        return out;
    }

    PL_Window window;
};
