// Makes every sound of the game: the effects as Ogg Vorbis and the module song,
// plus short renderings of each piece of the song for listening.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "SG_Composer.h"
#include "SG_Effects.h"
#include "SG_ModuleRender.h"
#include "SG_OggWriter.h"

namespace
{
// Every piece is brought to this loudness so that none stands out.
const double TARGET_SECTION_RMS = 0.08;
const double PREVIEW_SECONDS = 20.0;

bool MakeDir(const std::string& sPath)
{
    // A folder that already exists counts as success. Only the last part of the path is created,
    // so main makes the output folder before the ones inside it.
    return mkdir(sPath.c_str(), 0755) == 0 || errno == EEXIST;
}

bool WriteFile(const std::string& sPath, const std::vector<uint8_t>& auData)
{
    FILE* pFile = fopen(sPath.c_str(), "wb");
    if (!pFile)
        return false;
    bool bOk = fwrite(auData.data(), 1, auData.size(), pFile) == auData.size();
    return (fclose(pFile) == 0) && bOk;
}

// The pieces are measured and rendered each on its own thread; results go to their own slots.
void ForEachSection(size_t n, const std::function<void(size_t)>& tWork)
{
    std::vector<std::thread> atThreads;
    for (size_t s = 0; s < n; ++s)
        atThreads.emplace_back(tWork, s);
    // Joining here means that no worker outlives the call, so the callers' lambdas may capture
    // their locals by reference.
    for (std::thread& t : atThreads)
        t.join();
}

double Db(double f)
{
    // The logarithm needs a positive value, so silence is shown as -999. The target level of 0.08
    // comes out at about -21.9 dB.
    return f > 0.0 ? 20.0 * std::log10(f) : -999.0;
}
} // namespace

// Writes the effects first, then balances and writes the song, then renders the finished song
// again for the report and previews. Returns 2 for wrong usage and 1 when a step it checks fails.
int main(int argc, char** argv)
{
    std::string sOut;
    bool bPreview = true;
    for (int i = 1; i < argc; ++i)
    {
        // An --out with no value after it leaves sOut empty and so ends in the usage message.
        if (!strcmp(argv[i], "--out") && i + 1 < argc)
            sOut = argv[++i];
        else if (!strcmp(argv[i], "--no-preview"))
            bPreview = false;
    }
    if (sOut.empty())
    {
        fprintf(stderr, "usage: soundgen --out <runtime folder> [--no-preview]\n");
        return 2;
    }
    const auto tStart = std::chrono::steady_clock::now();
    const std::string sSound = sOut + "/Sound";
    const std::string sPreview = sOut + "/SoundPreview";
    if (!MakeDir(sOut) || !MakeDir(sSound) || (bPreview && !MakeDir(sPreview)))
    {
        fprintf(stderr, "soundgen: cannot make %s\n", sSound.c_str());
        return 1;
    }

    for (const SG_Effect& tEffect : SG_Effects())
    {
        SG_Buffer tBuf = tEffect.mpfMake();
        const std::string sPath = sSound + "/" + tEffect.mcName + ".ogg";
        if (!SG_WriteOgg(sPath, tBuf, nullptr, 0.6f))
        {
            fprintf(stderr, "soundgen: cannot write %s\n", sPath.c_str());
            return 1;
        }
    }

    // Compose, measure each piece as the game would play it, compose again with matched levels.
    const std::vector<SG_SectionInfo>& atSections = SG_Sections();
    // One gain per section, by the same index as atSections. The first composition uses 1.0
    // throughout to have something to measure.
    std::vector<double> afGain(atSections.size(), 1.0);
    std::vector<uint8_t> auModule = SG_WriteXm(SG_ComposeModule(afGain));
    // Twice: volumes are whole steps and the loudest notes may already be at the top.
    for (int iPass = 0; iPass < 2; ++iPass)
    {
        std::vector<SG_SectionRender> atRender(atSections.size());
        // char rather than bool, because vector<bool> packs its elements into shared words and
        // threads writing neighbouring ones would race.
        std::vector<char> abOk(atSections.size(), 0);
        ForEachSection(atSections.size(),
                       [&](size_t s)
                       {
                           // The threads only read auModule, and each writes only index s. A
                           // silent section counts as failed, since its RMS is the divisor below.
                           abOk[s] = SG_RenderSection(auModule, atSections[s].miFirstOrder,
                                                      atSections[s].miLastOrder, 600.0, false, atRender[s]) &&
                                     atRender[s].mfRms > 0.0;
                       });
        for (size_t s = 0; s < atSections.size(); ++s)
        {
            if (!abOk[s])
            {
                fprintf(stderr, "soundgen: the module does not play\n");
                return 1;
            }
            // Multiplied into the old gain, because the measured module already contains it. A
            // section at RMS 0.04 goes from gain 1 to 2; if the next pass then measures 0.1, the
            // factor 0.8 brings it to 1.6.
            afGain[s] *= TARGET_SECTION_RMS / atRender[s].mfRms;
        }
        SG_XmModule tModule = SG_ComposeModule(afGain);
        // orders are bytes: a pattern past 255 could never be played
        if (tModule.matPatterns.size() > 256)
        {
            fprintf(stderr, "soundgen: %zu patterns, more than a module can hold\n",
                    tModule.matPatterns.size());
            return 1;
        }
        // The next pass measures this module; after the last pass it is the one saved as music.xm.
        auModule = SG_WriteXm(tModule);
    }
    if (!WriteFile(sSound + "/music.xm", auModule))
    {
        fprintf(stderr, "soundgen: cannot write music.xm\n");
        return 1;
    }

    // The last gains were applied after the last measurement, so the song is rendered once more to
    // report the levels it really has.
    std::vector<SG_SectionRender> atFinal(atSections.size());
    ForEachSection(atSections.size(),
                   [&](size_t s)
                   {
                       const SG_SectionInfo& tSection = atSections[s];
                       SG_RenderSection(auModule, tSection.miFirstOrder, tSection.miLastOrder, 600.0, false,
                                        atFinal[s]);
                       if (bPreview)
                       {
                           // The preview is a separate, shorter render that keeps its audio; the
                           // one above runs up to 600 seconds and keeps only the figures.
                           SG_SectionRender tRender;
                           SG_RenderSection(auModule, tSection.miFirstOrder, tSection.miLastOrder,
                                            PREVIEW_SECONDS, true, tRender);
                           SG_FadeEdges(tRender.mtLeft, 0.0, 1.0);
                           SG_FadeEdges(tRender.mtRight, 0.0, 1.0);
                           char acName[96];
                           // The name starts with the slash that joins it to the folder: orders 0
                           // to 7 give /Music_000-007.ogg. The order range keeps the threads'
                           // files apart as long as no two sections share both ends.
                           snprintf(acName, sizeof(acName), "/Music_%03d-%03d.ogg", tSection.miFirstOrder,
                                    tSection.miLastOrder);
                           SG_WriteOgg(sPreview + acName, tRender.mtLeft, &tRender.mtRight, 0.4f);
                       }
                   });
    // Printed after all threads have ended, so the lines come out in section order.
    for (size_t s = 0; s < atSections.size(); ++s)
        printf("soundgen: orders %3d-%3d %-16s %6.1f s  rms %5.1f dB  peak %5.1f dB  gain %.2f\n",
               atSections[s].miFirstOrder, atSections[s].miLastOrder, atSections[s].mcName.c_str(),
               atFinal[s].mfSeconds, Db(atFinal[s].mfRms), Db(atFinal[s].mfPeak), afGain[s]);

    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    printf("soundgen: %zu effects and music.xm (%zu bytes) in %.1f s\n", SG_Effects().size(), auModule.size(),
           fSeconds);
    return 0;
}
