#include "PL_GraphicsManager.h"

#include "PngTestFiles.h"
#include "TestSupport.h"
#include "XvfbServer.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
