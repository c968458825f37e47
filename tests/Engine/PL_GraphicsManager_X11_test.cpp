#include "PL_Base.h"
#include "PL_GraphicsManager.h"
#include "PL_InputManager.h"
#include "PL_MessageManager.h"

#include "PngTestFiles.h"
#include "TestSupport.h"
#include "XvfbServer.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return out;
    char chunk[512];
    size_t n;
    while ((n = fread(chunk, 1, sizeof(chunk), pipe)) > 0)
        out.append(chunk, n);
    pclose(pipe);
    return out;
}

// Opens a window with an icon and a Latin-1 caption and flips rectangles that reach off
// the screen; exits 0 when all went well.
void OpenAndFlip(const std::string& display, const std::string& icon)
{
    mcDefaultWindowIcon = icon.c_str();
    mcDefaultWindowCaption = "Zelmie's Caf\xe9";
    gptGraphicsManager = new PL_GraphicsManager;
    gptGraphicsManager->Init(800, 600, 0);
    if (!mpsScreen)
        _exit(2);
    PL_Rect rects[] = {{700 / 800.f, 500 / 600.f, 200 / 800.f, 200 / 600.f},
                       {-50 / 800.f, 10 / 600.f, 100 / 800.f, 100 / 600.f},
                       {0, 0, 801 / 800.f, 1},
                       {1.5f, 1.5f, 0.1f, 0.1f}};
    gptGraphicsManager->WipePage(0xFF000000);
    for (int i = 1; i <= 4; i++)
        gptGraphicsManager->FlipPage(i, rects);
    // The caption reaches the window manager as UTF-8.
    if (system("command -v xdotool >/dev/null 2>&1") == 0)
    {
        std::string names =
            Output("DISPLAY=" + display + " xdotool search --name 'Zelmie' getwindowname %@ 2>/dev/null");
        if (names.find("Zelmie's Caf\xc3\xa9") == std::string::npos)
        {
            fprintf(stderr, "window names: %s\n", names.c_str());
            _exit(3);
        }
    }
    _exit(0);
}

class CountingBase : public PL_Base
{
  public:
    int ProcessMessage(PL_Message* message) override
    {
        mTypes.push_back(message->miType);
        return MESSAGE_PASS_ON;
    }
    int Count(int type) const
    {
        int n = 0;
        for (int t : mTypes)
            n += t == type;
        return n;
    }
    std::vector<int> mTypes;
};

void Frames(int count)
{
    for (int i = 0; i < count; i++)
    {
        SDL_Delay(20);
        gptMessageManager->UpdateMessages();
    }
}

// Opens the game's window beside another X client, moves the input focus between them and
// drives the pointer with xdotool; exits 0 when motion was dropped only while away.
void FocusAndPointer(const std::string& display)
{
    std::string x = "DISPLAY=" + display + " ";
    gptGraphicsManager = new PL_GraphicsManager;
    gptGraphicsManager->Init(800, 600, 0);
    gptGraphicsManager->SetWindowCaption("Zelmie focus");
    gptInputManager = new PL_InputManager;
    gptInputManager->Init();
    gptMessageManager = new PL_MessageManager;
    gptMessageManager->Init();
    CountingBase base;
    gptPL_Base = &base;

    pid_t other = fork();
    if (other == 0)
    {
        execlp("xlogo", "xlogo", "-display", display.c_str(), "-geometry", "100x100+900+0", (char*)nullptr);
        _exit(127);
    }
    std::string ours, theirs;
    for (int i = 0; i < 100 && (ours.empty() || theirs.empty()); i++)
    {
        SDL_Delay(50);
        ours = Output(x + "xdotool search --name 'Zelmie focus' 2>/dev/null | head -1");
        theirs = Output(x + "xdotool search --class xlogo 2>/dev/null | head -1");
    }
    int result = 0;
    if (ours.empty() || theirs.empty())
        result = 10;
    else
    {
        ours.pop_back();
        theirs.pop_back();
        Output(x + "xdotool windowfocus --sync " + ours + " 2>&1");
        Frames(5);
        bool focusAtStart = gptGraphicsManager->IsAppInFocus();
        Output(x + "xdotool windowfocus --sync " + theirs + " 2>&1");
        Frames(5);
        bool focusAway = gptGraphicsManager->IsAppInFocus();
        base.mTypes.clear();
        Output(x + "xdotool mousemove 100 100 sleep 0.1 mousemove 150 120 sleep 0.1 click 1");
        Frames(10);
        int movesAway = base.Count(MESSAGE_MOUSE_MOVE), clicksAway = base.Count(MESSAGE_MOUSE_LEFT_DOWN);
        Output(x + "xdotool windowfocus --sync " + ours + " 2>&1");
        Frames(5);
        base.mTypes.clear();
        Output(x + "xdotool mousemove 200 200 sleep 0.1 mousemove 250 220");
        Frames(10);
        int movesBack = base.Count(MESSAGE_MOUSE_MOVE);
        fprintf(stderr, "focus %d/%d, away: %d moves %d clicks, back: %d moves\n", focusAtStart, focusAway,
                movesAway, clicksAway, movesBack);
        if (!focusAtStart || focusAway)
            result = 11;
        else if (movesAway != 0 || clicksAway != 1)
            result = 12;
        else if (movesBack == 0)
            result = 13;
    }
    kill(other, SIGTERM);
    waitpid(other, nullptr, 0);
    _exit(result);
}
} // namespace

// On X11 an update rectangle reaching outside the window ends the process with an X
// error; the dummy driver does not show it, so this runs against a real server.
TEST(GraphicsX11, DirtyRectanglesOffTheScreenAndTheCaption)
{
    XvfbServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb could not start";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);

    TempDir dir;
    std::vector<uint32_t> magenta(16 * 16, 0xFFFF00FF);
    magenta[0] = 0xFF102030;
    ASSERT_TRUE(png_test::WriteFile(dir.File("Icon.png"), png_test::Encode(16, 16, magenta, false)));

    // An X error ends the process, so the window lives in a child whose exit tells.
    EXPECT_EXIT(OpenAndFlip(server.Display(), dir.File("Icon.png")), ::testing::ExitedWithCode(0), "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// Window mode on X11: away from the input focus, motion gives no message but a click does.
TEST(GraphicsX11, FocusDecidesWhetherMotionCounts)
{
    if (system("command -v xdotool >/dev/null 2>&1 && command -v xlogo >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xdotool or xlogo is not installed";
    XvfbServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb could not start";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    EXPECT_EXIT(FocusAndPointer(server.Display()), ::testing::ExitedWithCode(0), "");
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
