// Process entry: brings up the windowing library's clock and hands over to the game.
#include "AppBase.h"

#include <SDL/SDL.h>

int SDL_main(int, char**)
{
    return AppBase_main();
}

int main(int argc, char** argv)
{
    // The tick count is only meaningful once SDL has started.
    SDL_Init(SDL_INIT_NOPARACHUTE);
    int result = SDL_main(argc, argv);
    SDL_Quit();
    return result;
}
