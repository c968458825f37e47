/*
 * Loads and saves the player's preferences as a binary file whose fields have no tags, so
 * LoadOrReset and Save must keep the same field order. Loading begins from the defaults and then
 * overwrites them, which means a missing or newer file simply leaves the defaults. Saving writes a
 * replacement file and counts the bytes to decide whether it is complete.
 */
#include "Config.h"

#include "PL_File.h"
#include "PL_OS.h"
#include "PL_PortalConfig.h"

#include <cmath>
#include <cstring>

Config* gptConfig = nullptr;

namespace
{
// A volume from a damaged file could be anything; the mixer wants 0..1.
float SaneVolume(float volume)
{
    // NaN fails both comparisons below and would pass through unchanged, so it is caught first.
    if (std::isnan(volume))
        return 1.0f;
    return volume < 0.0f ? 0.0f : volume > 1.0f ? 1.0f : volume;
}
} // namespace

String Config::GetConfigFileName()
{
    return PL_GetSavedGamesDirectory(1, 0) << "General_Preferences.cfg";
}

void Config::Reset()
{
    mcPlayerName = "";
    mfSoundVolume = 1.0f;
    mfMusicVolume = 1.0f;
    mbFullScreen = gptPortalConfig != nullptr ? gptPortalConfig->mbStartFullScreen : 0;
    miWindowX = 50;
    miWindowY = 70;
    miReserved1 = 0;
    miClientX = 50;
    miClientY = 70;
    miReserved2 = 0;
    memset(mabReserved, 0, sizeof(mabReserved));
}

void Config::LoadOrReset()
{
    Reset();
    int handle = PL_Open(GetConfigFileName(), 0, 0);
    if (handle == PL_INVALID_FILE_HANDLE)
        return;
    // Starts one above the accepted version, so a value that was never filled in cannot pass the
    // test.
    int version = CONFIG_VERSION + 1;
    if (PL_Read(handle, &version) == 4 && version <= CONFIG_VERSION)
    {
        PL_Read(handle, &mcPlayerName);
        PL_Read(handle, &mfSoundVolume);
        PL_Read(handle, &mfMusicVolume);
        PL_Read(handle, &mbFullScreen);
        PL_Read(handle, &miWindowX);
        PL_Read(handle, &miWindowY);
        PL_Read(handle, &miReserved1);
        PL_Read(handle, &miClientX);
        PL_Read(handle, &miClientY);
        int ignored = 0;
        // Steps over the slot that Save fills with zero; miReserved2 keeps its value from Reset.
        PL_Read(handle, &ignored);
        mfSoundVolume = SaneVolume(mfSoundVolume);
        mfMusicVolume = SaneVolume(mfMusicVolume);
        mbFullScreen = mbFullScreen != 0 ? 1 : 0;
    }
    PL_Close(handle);
}

void Config::Save()
{
    String path = GetConfigFileName();
    int handle = PL_OpenReplacement(path);
    if (handle == PL_INVALID_FILE_HANDLE)
        return;
    int version = CONFIG_VERSION;
    int zero = 0;
    unsigned char reserved[76] = {};
    // The numbers and the reserved block take 116 bytes, and the name takes 4 besides its
    // characters. A five-letter name therefore expects 125.
    int expected = 120 + mcPlayerName.length();
    int written = PL_Write(handle, &version);
    written += PL_Write(handle, &mcPlayerName);
    written += PL_Write(handle, &mfSoundVolume);
    written += PL_Write(handle, &mfMusicVolume);
    written += PL_Write(handle, &mbFullScreen);
    written += PL_Write(handle, &miWindowX);
    written += PL_Write(handle, &miWindowY);
    written += PL_Write(handle, &miReserved1);
    written += PL_Write(handle, &miClientX);
    written += PL_Write(handle, &miClientY);
    written += PL_Write(handle, &zero);
    written += PL_Write(handle, reserved, (int)sizeof(reserved));
    // The last argument reports a byte count that differs from the expected one.
    PL_CloseAndReplace(handle, path, written != expected);
}
