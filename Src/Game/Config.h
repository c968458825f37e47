#pragma once

#include "String.h"

#define CONFIG_VERSION 100

// The per-user preferences, kept in "General_Preferences.cfg" in the saved-games folder.
class Config
{
public:
    void Reset();
    void LoadOrReset();
    void Save();
    String GetConfigFileName();

    String mcPlayerName;
    float mfSoundVolume;
    float mfMusicVolume;
    int mbFullScreen;
    int miWindowX;
    int miWindowY;
    int miReserved1;
    int miClientX;
    int miClientY;
    int miReserved2;
    unsigned char mabReserved[76];
};

extern Config* gptConfig;
