#include "PL_OS.h"

#include "XvfbServer.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
// Puts text on the X clipboard with xclip, which stays to serve it until replaced.
bool OfferClipboard(const std::string& display, const std::string& text, const char* type)
{
    std::string command = "DISPLAY=" + display + " xclip -selection clipboard -i";
    if (type != nullptr)
        command += std::string(" -t ") + type;
    FILE* pipe = popen(command.c_str(), "w");
    if (pipe == nullptr)
        return false;
    fwrite(text.data(), 1, text.size(), pipe);
    return pclose(pipe) == 0;
}
} // namespace

TEST(Clipboard, ReadsTextFromTheXClipboard)
{
    if (system("command -v xclip >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xclip is not installed";
    XvfbServer server;
    if (server.Display().empty())
        GTEST_SKIP() << "Xvfb could not start";
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_SetVideoMode(64, 64, 32, SDL_SWSURFACE) == nullptr)
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        GTEST_SKIP() << "no connection to the private X server: " << SDL_GetError();
    }

    EXPECT_STREQ("", PL_GetClipboardText().GetPtr());

    struct Case
    {
        std::string offered;
        const char* type;
        std::string expected;
    } cases[] = {
        {"Zelmie", nullptr, "Zelmie"},
        {"  Zo\xC3\xAB/Ann.\xE2\x82\xAC\n", "UTF8_STRING", "  Zo\xEB/Ann.\n"},
        {"caf\xE9", "STRING", "caf\xE9"},
        {"\x89PNG", "image/png", ""},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(OfferClipboard(server.Display(), c.offered, c.type));
        // xclip takes the selection over in a child of its own a moment later; until then
        // the previous owner answers. Each case expects something other than the last one.
        std::string got;
        for (Uint32 t0 = SDL_GetTicks(); SDL_GetTicks() - t0 < 3000; SDL_Delay(20))
            if ((got = PL_GetClipboardText().GetPtr()) == c.expected)
                break;
        EXPECT_EQ(c.expected, got) << c.offered;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}
