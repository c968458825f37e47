/*
 * Starts the engine, runs its part of each frame and shuts it down again. Init publishes the
 * object through gptPL_Base, prepares language, memory, lookup tables and desktop size, then
 * builds the managers, which live in global pointers. Update polls the system and passes the frame
 * on to those managers that exist, and Cleanup destroys them before it releases the language data.
 * The remaining virtual methods are neutral defaults that an application class overrides to supply
 * its own dialogs, pause state, volumes and window position.
 */
#include "PL_Base.h"

#include "Language.h"
#include "PL_GraphicsManager.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"
#include "PL_OS.h"
#include "PL_PackManager.h"
#include "PL_ParticleManager.h"
#include "PL_ResourceManager.h"
#include "PL_SoundManager.h"
#include "Utils.h"

#include <SDL/SDL.h>

PL_Base* gptPL_Base = nullptr;
int gbExitASAP = 0;

namespace
{
// A null pointer is skipped, so a manager that was not created, or is already destroyed, does no
// harm here. The global is cleared only after Cleanup and delete, and from then on the null tests
// in Update leave that manager out.
template <typename T> void Destroy(T*& manager)
{
    if (manager == nullptr)
        return;
    manager->Cleanup();
    delete manager;
    manager = nullptr;
}
} // namespace

PL_Base::PL_Base()
    : mbShowFrameRate(0), mbShimmerHold(1), miDesktopWidth(0), miDesktopHeight(0), miDesktopDepth(0)
{
}

PL_Base::~PL_Base() {}

int PL_Base::Init(int width, int height, int fullScreen)
{
    // Must be set before CreateManagers: while the graphics manager starts, SetVideoMode reads the
    // desktop size and the window position through this pointer.
    gptPL_Base = this;
    mbShowFrameRate = 0;
    mbShimmerHold = 1;
    gbExitASAP = 0;
    LanguageInit();
    PL_GetDesktopSize(&miDesktopWidth, &miDesktopHeight, &miDesktopDepth);
    PL_InitMemory();
    InitGetAngleFastLookupTable();
    PL_SetRandomSeed(0);
    CreateManagers(width, height, fullScreen);
    // These SDL settings follow CreateManagers because SDL_Init runs inside the graphics manager's
    // Init.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    SDL_EnableUNICODE(1);
    // A held key repeats after 500 ms and then every 45 ms, about 22 times a second.
    SDL_EnableKeyRepeat(500, 45);
    return 1;
}

// The one place that knows the order: each manager is made and brought up before the next.
void PL_Base::CreateManagers(int width, int height, int fullScreen)
{
    gptPackManager = new PL_PackManager;
    gptPackManager->Init();
    gptResourceManager = new PL_ResourceManager;
    gptResourceManager->Init();
    gptParticleManager = new PL_ParticleManager;
    gptParticleManager->Init();
    gptMessageManager = new PL_MessageManager;
    gptMessageManager->Init();
    gptInputManager = new PL_InputManager;
    gptInputManager->Init();
    gptGraphicsManager = new PL_GraphicsManager;
    gptGraphicsManager->Init(width, height, fullScreen);
    gptGraphicsManager->SetTheCursor(nullptr);
    gptSoundManager = new PL_SoundManager;
    gptSoundManager->Init();
}

// Torn down in the reverse order of CreateManagers.
void PL_Base::DestroyManagers()
{
    Destroy(gptSoundManager);
    Destroy(gptGraphicsManager);
    Destroy(gptInputManager);
    Destroy(gptMessageManager);
    Destroy(gptParticleManager);
    Destroy(gptResourceManager);
    Destroy(gptPackManager);
}

void PL_Base::Cleanup()
{
    DestroyManagers();
    LanguageCleanup();
}

void PL_Base::Draw()
{
    PL_UpdateInFocusTickCount();
}

void PL_Base::Update()
{
    PL_OSUpdate();
    // A frame may run while start-up is still bringing the managers up (a message box).
    if (gptMessageManager != nullptr)
        gptMessageManager->UpdateMessages();
    if (gptResourceManager != nullptr)
        gptResourceManager->Update();
    if (gptParticleManager != nullptr)
        gptParticleManager->Update();
    if (gptSoundManager != nullptr)
        gptSoundManager->Update();
}

int PL_Base::ProcessMessage(PL_Message*)
{
    return MESSAGE_PASS_ON;
}

int PL_Base::StandardDialog(int, String, String, String, String, String)
{
    // A bare engine has no dialogs of its own; the application shows them.
    return 1;
}

int PL_Base::StandardDialog(int modal, String text, String button1, String button2, String button3)
{
    // The shorter overloads fill the missing buttons with empty strings and call the six-argument
    // one, which is virtual, so overriding that one changes what they all do.
    return StandardDialog(modal, text, button1, button2, button3, "");
}

int PL_Base::StandardDialog(int modal, String text, String button1, String button2)
{
    return StandardDialog(modal, text, button1, button2, "", "");
}

int PL_Base::StandardDialog(int modal, String text, String button1)
{
    return StandardDialog(modal, text, button1, "", "", "");
}

int PL_Base::StandardDialog(int modal, String text)
{
    return StandardDialog(modal, text, "", "", "", "");
}

int PL_Base::IsPaused()
{
    return 0;
}

int PL_Base::InGameAndUnpaused()
{
    // Goes through the virtual IsPaused, so an override of that method is reflected here too.
    return !IsPaused();
}

float PL_Base::GetGlobalSoundVolume0To1()
{
    return 1.0f;
}

float PL_Base::GetGlobalMusicVolume0To1()
{
    return 1.0f;
}

void PL_Base::HandleNewWindowPos(int, int, int, int) {}

void PL_Base::GetWindowPos(int* x, int* y)
{
    *x = 30;
    *y = 50;
}

void PL_Base::GetClientPos(int* x, int* y)
{
    *x = 30;
    *y = 50;
}

int PL_Base::IsHibernating()
{
    // When an override returns nonzero, FlipPage drops its target to 0.75 frames a second.
    return 0;
}

void PL_Base::HandleMenuSelect(int) {}

int PL_Base::InModalDialog()
{
    return 0;
}

void PL_Base::PushAbsoluteMouse() {}
void PL_Base::PopAbsoluteMouse() {}
