/*
 * Starts the game, runs its frame loop and tears it down again. AppBase mostly forwards to
 * InterfaceBase and adds the quit message, which sets the flag the loop tests. AppBase_main builds
 * the global objects in dependency order, and main_cleanup saves a running game before it deletes
 * them.
 */
#include "AppBase.h"

#include "Config.h"
#include "GameState.h"
#include "Language.h"
#include "PL_MessageManager.h"
#include "PL_OS.h"
#include "PL_PortalConfig.h"

AppBase* gptAppBase = nullptr;

namespace
{
const int kScreenWidth = 800;
const int kScreenHeight = 600;
const int kMinFramePeriodMs = 16;
} // namespace

AppBase::AppBase() {}

AppBase::~AppBase() {}

int AppBase::Init(int width, int height, int fullScreen)
{
    return InterfaceBase::Init(width, height, fullScreen);
}

void AppBase::Cleanup()
{
    InterfaceBase::Cleanup();
}

void AppBase::Draw()
{
    InterfaceBase::Draw();
}

void AppBase::Update()
{
    InterfaceBase::Update();
}

int AppBase::ProcessMessage(PL_Message* message)
{
    if (message->miType == MESSAGE_QUIT)
        gbExitASAP = 1;
    return InterfaceBase::ProcessMessage(message);
}

int AppBase_main()
{
    // Comes first because the instance check below already needs translated texts.
    LanguageInit();
    if (PL_CheckForExistingInstance("ZelmiesQuilleryMutex", GetString(LANG_INSTANCE_TEXTS + 1),
                                    GetString(LANG_INSTANCE_TEXTS)))
        return -1;

    gptAppBase = new AppBase;
    gptPortalConfig = new PL_PortalConfig;
    // Must precede the Config, whose Reset takes the full-screen default from the portal
    // configuration.
    gptPortalConfig->Init();
    gptConfig = new Config;
    gptConfig->LoadOrReset();

    gptAppBase->Init(kScreenWidth, kScreenHeight, gptConfig->mbFullScreen);

    while (!gbExitASAP)
    {
        // Taken before the work, so update and drawing time count towards the 16 ms period.
        int start = PL_TickCount();
        gptAppBase->Update();
        gptAppBase->Draw();
        PL_WaitUntil(start + kMinFramePeriodMs);
    }
    main_cleanup();
    return 0;
}

void main_cleanup()
{
    // Saving needs the player name, so it has to happen before gptConfig is deleted.
    if (gptGameState != nullptr && gptGameState->mbGameActive && gptConfig != nullptr &&
        gptConfig->mcPlayerName.length() > 0)
        gptGameState->Save(gptConfig->mcPlayerName);
    if (gptAppBase != nullptr)
    {
        gptAppBase->Cleanup();
        delete gptConfig;
        if (gptPortalConfig != nullptr)
        {
            gptPortalConfig->Cleanup();
            delete gptPortalConfig;
        }
        delete gptAppBase;
        // With the pointers cleared, a second call skips the deletes.
        gptAppBase = nullptr;
        gptConfig = nullptr;
        gptPortalConfig = nullptr;
    }
    PL_CloseExistingInstanceData();
}
