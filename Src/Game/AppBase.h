#pragma once

#include "InterfaceBase.h"

// The application object: the root of everything the game owns.
class AppBase final : public InterfaceBase
{
public:
    AppBase();
    ~AppBase();

    int Init(int width, int height, int fullScreen) override;
    void Cleanup() override;
    void Draw() override;
    void Update() override;
    int ProcessMessage(PL_Message* message) override;
};

extern AppBase* gptAppBase;

int AppBase_main();
void main_cleanup();
