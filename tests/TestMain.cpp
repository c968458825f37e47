#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // No test may open a real window or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The tick count is only meaningful once SDL has started.
    SDL_Init(SDL_INIT_NOPARACHUTE);
    ::testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    SDL_Quit();
    return result;
}
