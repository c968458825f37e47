// The shipped sounds: every effect the game plays and the module song with its pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>
#include <vorbis/vorbisfile.h>
#include <xmp.h>

#include "SoundLibrary.h"

namespace
{
// Checks the shipped sounds in three ways: decoded directly with vorbisfile, played frame by frame
// through libxmp, and loaded and mixed by the game's own sound library. One effect table drives
// the decoding, library and generator tests, so a row added there is picked up by all three. Song
// tests treat the module's order list as inclusive ranges divided by silent orders, and render a
// range while measuring it on the fly. The last test runs the generator into a temporary directory
// and compares its output byte for byte with the runtime directory, which must therefore be filled
// beforehand.
const std::string gcSoundDir = std::string(ZELMIE_RUNTIME_DIR) + "/Sound/";

// mbOk turns true only once the end of the stream is reached. After an error midway the format and
// the samples read so far stay filled in, so test the flag first. Keeping a single channel lets
// Seconds() divide by the rate alone.
struct Decoded
{
    bool mbOk = false;
    int miChannels = 0;
    long miRate = 0;
    std::vector<float> mafPcm; // first channel
    double Seconds() const { return miRate ? double(mafPcm.size()) / miRate : 0.0; }
};

Decoded Decode(const std::string& sPath)
{
    Decoded tOut;
    OggVorbis_File tFile;
    if (ov_fopen(sPath.c_str(), &tFile) != 0)
        return tOut;
    vorbis_info* pInfo = ov_info(&tFile, -1);
    tOut.miChannels = pInfo->channels;
    tOut.miRate = pInfo->rate;
    int iSection = 0;
    for (;;)
    {
        float** ppfPcm = nullptr;
        // Returns samples per channel: at most 4096, 0 at the end, negative on an error or a gap
        // in the data. The buffers belong to the decoder and last only until the next call, hence
        // the copy below.
        long n = ov_read_float(&tFile, &ppfPcm, 4096, &iSection);
        if (n < 0)
        {
            ov_clear(&tFile);
            return tOut;
        }
        if (n == 0)
            break;
        tOut.mafPcm.insert(tOut.mafPcm.end(), ppfPcm[0], ppfPcm[0] + n);
    }
    ov_clear(&tFile);
    tOut.mbOk = true;
    return tOut;
}

// Covers iFrom up to but not including iTo. The default iTo is the largest size_t, which the clamp
// turns into "to the end"; an empty range gives 0.
double Peak(const std::vector<float>& af, size_t iFrom = 0, size_t iTo = ~size_t(0))
{
    double f = 0.0;
    for (size_t i = iFrom; i < std::min(iTo, af.size()); ++i)
        f = std::max(f, double(std::fabs(af[i])));
    return f;
}

double Rms(const std::vector<float>& af)
{
    double f = 0.0;
    for (float x : af)
        f += double(x) * x;
    return af.empty() ? 0.0 : std::sqrt(f / af.size());
}

double Db(double f)
{
    // The floor keeps the logarithm finite: pure silence reads -180 dB. An amplitude of 0.1 reads
    // -20 dB.
    return 20.0 * std::log10(std::max(f, 1e-9));
}

// Every effect the game plays by name, and how long it may sensibly last.
struct EffectCase
{
    // File name without its extension; the tests append ".ogg".
    const char* mpcName;
    double mfMinSec, mfMaxSec;
};
const EffectCase gatEffects[] = {
    {"Error", 0.2, 0.8},
    {"Place_01", 0.04, 0.3},
    {"Place_02", 0.04, 0.3},
    {"Place_03", 0.04, 0.3},
    {"Word_03", 0.4, 2.0},
    {"Word_04", 0.4, 2.2},
    {"Word_05", 0.5, 2.4},
    {"Word_06", 0.5, 2.6},
    {"Level_Up_Quick", 0.8, 3.0},
    {"Blocker_Fallout", 0.3, 1.5},
    {"GameOver", 1.5, 5.0},
    {"Button_Press", 0.02, 0.2},
    {"Button_Release", 0.02, 0.2},
    {"Checkbox_Press", 0.02, 0.15},
    {"PaperButton_Press", 0.04, 0.3},
    {"PaperButton_Release", 0.04, 0.3},
    {"Button2_Press", 0.03, 0.3},
    {"Button2_Release", 0.03, 0.3},
    {"Logo", 1.5, 4.5},
    {"AddPoint", 0.05, 0.25},
    {"Level_Up", 1.5, 5.0},
    {"Screen_Transition_01", 0.4, 1.8},
    {"Screen_Transition_02", 0.4, 1.8},
    {"Screen_Transition_03", 0.4, 1.8},
    {"Screen_Transition_04", 0.4, 1.8},
    {"Cancel", 0.15, 0.6},
    {"Scramble", 0.4, 1.5},
    {"Bell", 0.8, 3.5},
    {"CashRegister", 0.6, 2.5},
    {"Type_01", 0.04, 0.25},
    {"Type_02", 0.04, 0.25},
    {"Type_03", 0.04, 0.25},
    {"type_space_01", 0.05, 0.3},
    {"typewriter_carriagereturn_01", 0.4, 1.2},
};

TEST(SoundEffects, EveryEffectDecodesAsMono44100WithSensibleLengthAndLevel)
{
    for (const EffectCase& tCase : gatEffects)
    {
        SCOPED_TRACE(tCase.mpcName);
        Decoded tSound = Decode(gcSoundDir + tCase.mpcName + ".ogg");
        ASSERT_TRUE(tSound.mbOk);
        EXPECT_EQ(tSound.miChannels, 1);
        EXPECT_EQ(tSound.miRate, 44100);
        EXPECT_GE(tSound.Seconds(), tCase.mfMinSec);
        EXPECT_LE(tSound.Seconds(), tCase.mfMaxSec);
        // clearly audible, never clipping, never a wall of sound
        EXPECT_GE(Peak(tSound.mafPcm), 0.25);
        EXPECT_LE(Peak(tSound.mafPcm), 0.95);
        EXPECT_GE(Rms(tSound.mafPcm), 0.02);
        EXPECT_LE(Rms(tSound.mafPcm), 0.3);
        // no click where the sample starts or stops
        EXPECT_LT(std::fabs(tSound.mafPcm.front()), 0.05);
        // The last 64 samples are about 1.5 ms.
        EXPECT_LT(Peak(tSound.mafPcm, tSound.mafPcm.size() - 64), 0.05);
    }
}

// Zero crossings per second over a stretch: the pitch of a nearly pure tone.
double CrossingRate(const std::vector<float>& af, double fFromSec, double fToSec)
{
    // Assumes 44100 Hz. The stretch should lie inside the sound: past its end the count stops, but
    // the divisor below still uses the full length.
    size_t i0 = size_t(fFromSec * 44100), i1 = std::min(af.size(), size_t(fToSec * 44100));
    int n = 0;
    for (size_t i = i0 + 1; i < i1; ++i)
        if ((af[i - 1] < 0.0f) != (af[i] < 0.0f))
            ++n;
    // A tone crosses zero twice per cycle, so half the crossings per second is its pitch: 220
    // crossings in 0.25 s give 440 Hz.
    return n / (2.0 * (fToSec - fFromSec));
}

TEST(SoundEffects, LongerWordsChimeLongerAndEndHigher)
{
    double fLastSeconds = 0.0, fLastPitch = 0.0;
    for (int iLetters = 3; iLetters <= 6; ++iLetters)
    {
        SCOPED_TRACE(iLetters);
        Decoded tSound = Decode(gcSoundDir + "Word_0" + std::to_string(iLetters) + ".ogg");
        ASSERT_TRUE(tSound.mbOk);
        // the last, ringing note starts within the first half second
        double fPitch = CrossingRate(tSound.mafPcm, 0.45, 0.7);
        EXPECT_GT(tSound.Seconds(), fLastSeconds);
        // 5% is a little less than a semitone. On the first pass both previous values are 0, so
        // the three-letter sound only has to be non-empty and have a pitch.
        EXPECT_GT(fPitch, fLastPitch * 1.05);
        fLastSeconds = tSound.Seconds();
        fLastPitch = fPitch;
    }
}

// The tally raises this blip up to 7.6 times: whatever lies above 22050 / 7.6 Hz
// would fold back as noise in the mixer.
TEST(SoundEffects, AddPointHoldsNothingThatWouldFoldBackWhenRaised)
{
    Decoded tSound = Decode(gcSoundDir + "AddPoint.ogg");
    ASSERT_TRUE(tSound.mbOk);
    const std::vector<float>& af = tSound.mafPcm;
    const size_t n = af.size();
    const double fCutoff = 22050.0 / 7.6;
    double fHigh = 0.0, fAll = 0.0;
    // A plain Fourier sum, bin by bin, quadratic in the length and so fit only for a short blip.
    // Bin k lies at k * 44100 / n Hz; with n = 4410 the bins are 10 Hz apart and those from 291 up
    // exceed the cutoff of about 2901 Hz. Bin 0, the constant offset, is left out.
    for (size_t k = 1; k < n / 2; ++k)
    {
        double re = 0.0, im = 0.0, w = 2.0 * M_PI * k / n;
        for (size_t i = 0; i < n; ++i)
        {
            re += af[i] * std::cos(w * i);
            im -= af[i] * std::sin(w * i);
        }
        double e = re * re + im * im;
        fAll += e;
        if (k * 44100.0 / n > fCutoff)
            fHigh += e;
    }
    ASSERT_GT(fAll, 0.0);
    // 0.2% of the energy is about 27 dB below the whole.
    EXPECT_LT(fHigh / fAll, 0.002);
}

// Each test gets its own context and a freshly loaded song. mtInfo.mod points into that context,
// so it must not be used after TearDown.
class ModuleSong : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        mtCtx = xmp_create_context();
        ASSERT_EQ(xmp_load_module(mtCtx, (gcSoundDir + "music.xm").c_str()), 0);
        xmp_get_module_info(mtCtx, &mtInfo);
    }
    void TearDown() override
    {
        xmp_release_module(mtCtx);
        xmp_free_context(mtCtx);
    }

    // Follows order to pattern to one track per channel and looks for notes. A key-off is not a
    // note, and effects are ignored, so this judges what is written; what is heard in a separator
    // is measured by Play().
    bool PatternIsSilent(int iOrder) const
    {
        const xmp_module* pMod = mtInfo.mod;
        const xmp_pattern* pPat = pMod->xxp[pMod->xxo[iOrder]];
        for (int c = 0; c < pMod->chn; ++c)
        {
            const xmp_track* pTrack = pMod->xxt[pPat->index[c]];
            for (int r = 0; r < pPat->rows; ++r)
                if (pTrack->event[r].note != 0 && pTrack->event[r].note != XMP_KEY_OFF)
                    return false;
        }
        return true;
    }

    xmp_context mtCtx = nullptr;
    xmp_module_info mtInfo{};
};

struct SectionCase
{
    // Both ends are inclusive.
    int miFirst, miLast;
    double mfMinSec, mfMaxSec;
};
const SectionCase gatSections[] = {
    {1, 18, 100, 140},    {20, 52, 120, 240},   {54, 82, 120, 240},
    {84, 99, 120, 240},   {101, 126, 120, 240}, {128, 150, 120, 240},
    {152, 168, 120, 240}, {170, 196, 120, 240}, {198, 220, 120, 240},
};
// These fill exactly the gaps in the table above: 19 lies between the sections 1-18 and 20-52.
// Moving a piece means changing both tables.
const int gaiSeparators[] = {0, 19, 53, 83, 100, 127, 151, 169, 197, 221};

TEST_F(ModuleSong, OrderListHoldsTheNinePiecesBetweenSilentSeparators)
{
    // Fatal, because the checks below index the order list up to 221.
    ASSERT_GE(mtInfo.mod->len, 222);
    for (int iOrder : gaiSeparators)
    {
        SCOPED_TRACE(iOrder);
        EXPECT_TRUE(PatternIsSilent(iOrder));
    }
    for (const SectionCase& tCase : gatSections)
        for (int iOrder = tCase.miFirst; iOrder <= tCase.miLast; ++iOrder)
        {
            SCOPED_TRACE(iOrder);
            EXPECT_FALSE(PatternIsSilent(iOrder));
        }
}

// Second-order high-pass (audio EQ cookbook), to see how much of a piece is bright top.
struct HighPass
{
    // z1 and z2 carry the filter's memory from sample to sample, so each stream needs its own
    // object.
    double b0, b1, b2, a1, a2, z1 = 0, z2 = 0;
    explicit HighPass(double fHz)
    {
        double w = 2 * M_PI * fHz / 44100, al = std::sin(w) / (2 * 0.7071), cw = std::cos(w), a0 = 1 + al;
        b0 = (1 + cw) / 2 / a0;
        b1 = -(1 + cw) / a0;
        b2 = b0;
        a1 = -2 * cw / a0;
        a2 = (1 - al) / a0;
    }
    double Run(double x)
    {
        double y = b0 * x + z1;
        // Uses the old z2, so it must run before the next line replaces it.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// What playing one piece from its first order, as the game does, gives.
struct Playback
{
    double mfSeconds = 0, mfRms = 0, mfPeak = 0, mfTailPeak = 0;
    double mfTopShare = 0; // share of the energy above 5 kHz
    bool mbStepByStep = true;
    int miOrdersSeen = 0;
    double mfSeparatorSeconds = 0, mfSeparatorPeak = 0;
    // -1 if the separator was never left, -2 if the song looped on leaving it, otherwise the order
    // that came next.
    int miOrderAfterSeparator = -1;
};

// Renders from iFirst through the order after iLast and stops at the first position change beyond
// that. Until the range is left, samples count towards the piece; from then on only towards the
// separator fields. The player is started and ended here, so one loaded context can serve many
// calls.
Playback Play(xmp_context tCtx, int iFirst, int iLast)
{
    Playback tOut;
    EXPECT_EQ(xmp_start_player(tCtx, 44100, 0), 0);
    xmp_set_position(tCtx, iFirst);
    std::vector<float> afRecent;
    double fSum = 0.0, fTop = 0.0;
    HighPass tHp1(5000.0), tHp2(5000.0);
    long iFrames = 0;
    int iPos = iFirst;
    tOut.miOrdersSeen = 1;
    bool bInSeparator = false;
    int iSeparator = -1;
    long iSepFrames = 0;
    while (xmp_play_frame(tCtx) == 0)
    {
        xmp_frame_info tInfo;
        xmp_get_frame_info(tCtx, &tInfo);
        // Stops a piece that never leaves its range after ten minutes instead of hanging the test.
        if (iFrames > 44100L * 600)
            break;
        // For the range 1-18, moving from 4 to 5 counts an order, 18 to 19 is the expected exit,
        // and 4 to 6 or a step back clears mbStepByStep.
        if (!bInSeparator && tInfo.pos != iPos)
        {
            if (tInfo.pos == iPos + 1 && tInfo.pos <= iLast)
                ++tOut.miOrdersSeen;
            else if (tInfo.pos != iLast + 1)
                tOut.mbStepByStep = false;
            iPos = tInfo.pos;
            if (iPos > iLast || iPos < iFirst)
            {
                bInSeparator = true;
                iSeparator = iPos;
            }
        }
        if (bInSeparator && tInfo.pos != iSeparator)
        {
            tOut.miOrderAfterSeparator = tInfo.loop_count > 0 ? -2 : tInfo.pos;
            break;
        }
        const int16_t* piPcm = static_cast<const int16_t*>(tInfo.buffer);
        // Format 0 is 16-bit stereo, four bytes per frame, so the loop below visits 2 * n
        // interleaved samples.
        const int n = tInfo.buffer_size / 4;
        for (int i = 0; i < 2 * n; ++i)
        {
            double f = piPcm[i] / 32768.0;
            if (bInSeparator)
                tOut.mfSeparatorPeak = std::max(tOut.mfSeparatorPeak, std::fabs(f));
            else
            {
                fSum += f * f;
                tOut.mfPeak = std::max(tOut.mfPeak, std::fabs(f));
                afRecent.push_back(float(f));
                // Odd indices are right samples, when both halves of the frame are known.
                if (i % 2 == 1)
                {
                    double fMono = 0.5 * (f + piPcm[i - 1] / 32768.0);
                    // Two filters in a row make the cut below 5 kHz twice as steep.
                    double fHigh = tHp2.Run(tHp1.Run(fMono));
                    // fSum gains two squares per frame, left and right, but this runs once per
                    // frame; doubling makes the two comparable. With both sides at 0.5, each sum
                    // gains 0.5.
                    fTop += 2.0 * fHigh * fHigh;
                }
            }
        }
        if (bInSeparator)
            iSepFrames += n;
        else
        {
            iFrames += n;
            // keep only the last 0.3 s, to see how the piece ends
            if (afRecent.size() > 2 * 44100)
                afRecent.erase(afRecent.begin(), afRecent.end() - 2 * 13230);
        }
    }
    xmp_end_player(tCtx);
    if (afRecent.size() > 2 * 13230)
        afRecent.erase(afRecent.begin(), afRecent.end() - 2 * 13230);
    tOut.mfTailPeak = Peak(afRecent);
    tOut.mfSeconds = iFrames / 44100.0;
    tOut.mfRms = iFrames ? std::sqrt(fSum / (2.0 * iFrames)) : 0.0;
    // A ratio of energies: take its square root before Db(), which expects an amplitude. The -25
    // dB limit is then a share of about 0.3%.
    tOut.mfTopShare = fSum > 0.0 ? fTop / fSum : 0.0;
    tOut.mfSeparatorSeconds = iSepFrames / 44100.0;
    return tOut;
}

TEST_F(ModuleSong, EachPiecePlaysItsOrdersInTurnForItsTimeAtAMatchedLevel)
{
    double fLoudest = -999.0, fQuietest = 999.0;
    for (size_t s = 0; s < std::size(gatSections); ++s)
    {
        const SectionCase& tCase = gatSections[s];
        SCOPED_TRACE(tCase.miFirst);
        Playback tPlay = Play(mtCtx, tCase.miFirst, tCase.miLast);
        EXPECT_TRUE(tPlay.mbStepByStep);
        EXPECT_EQ(tPlay.miOrdersSeen, tCase.miLast - tCase.miFirst + 1);
        EXPECT_GE(tPlay.mfSeconds, tCase.mfMinSec);
        EXPECT_LE(tPlay.mfSeconds, tCase.mfMaxSec);
        // calm and never clipping
        EXPECT_GE(Db(tPlay.mfRms), -26.0);
        EXPECT_LE(Db(tPlay.mfRms), -16.0);
        EXPECT_LE(tPlay.mfPeak, 0.9);
        // never shrill: little of it lies in the top octaves
        EXPECT_LT(Db(std::sqrt(tPlay.mfTopShare)), -25.0);
        // the piece has died away when the game stops it at the next order
        EXPECT_LT(tPlay.mfTailPeak, 0.02);
        // then a short silence, and the next piece (or the end of the song)
        EXPECT_GT(tPlay.mfSeparatorSeconds, 0.1);
        EXPECT_LT(tPlay.mfSeparatorSeconds, 3.0);
        EXPECT_LT(tPlay.mfSeparatorPeak, 0.002);
        if (s + 1 < std::size(gatSections))
        {
            EXPECT_EQ(tPlay.miOrderAfterSeparator, gatSections[s + 1].miFirst);
        }
        fLoudest = std::max(fLoudest, Db(tPlay.mfRms));
        fQuietest = std::min(fQuietest, Db(tPlay.mfRms));
    }
    // 2 dB is a factor of about 1.26 between the loudest and quietest piece.
    EXPECT_LT(fLoudest - fQuietest, 2.0);
}

TEST_F(ModuleSong, TheSongStartsWithSilenceBeforeTheMenuPiece)
{
    // Here order 0 itself is the measured range, so the piece fields describe the silence, and
    // order 1 takes the separator's role.
    Playback tPlay = Play(mtCtx, 0, 0);
    EXPECT_LT(tPlay.mfPeak, 0.002);
    EXPECT_LT(tPlay.mfSeconds, 3.0);
    EXPECT_EQ(tPlay.miOrdersSeen, 1);
}

// Every tuned instrument of the song, played on its own at A4, sounds at 440 Hz; an
// instrument out of tune would sour every piece it plays in.
TEST(ModuleInstruments, EveryTunedInstrumentSoundsAtTheNoteItIsGiven)
{
    // Matched by exact name: an instrument renamed in the song would be tested for pitch.
    const std::vector<std::string> acUntuned = {"Shaker", "Triangle", "Soft timpani", "Glockenspiel"};
    xmp_context tCtx = xmp_create_context();
    // Reserves one extra channel for the test note; this has to happen before the player starts.
    ASSERT_EQ(xmp_start_smix(tCtx, 1, 0), 0);
    ASSERT_EQ(xmp_load_module(tCtx, (gcSoundDir + "music.xm").c_str()), 0);
    xmp_module_info tInfo;
    xmp_get_module_info(tCtx, &tInfo);
    int iTested = 0;
    for (int iIns = 0; iIns < tInfo.mod->ins; ++iIns)
    {
        const std::string sName = tInfo.mod->xxi[iIns].name;
        if (std::find(acUntuned.begin(), acUntuned.end(), sName) != acUntuned.end())
            continue;
        SCOPED_TRACE(sName);
        // Restarted for each instrument, so nothing rings over from the one before.
        ASSERT_EQ(xmp_start_player(tCtx, 44100, XMP_FORMAT_MONO), 0);
        xmp_set_position(tCtx, 0); // the silent separator: only our note sounds
        ASSERT_EQ(xmp_smix_play_instrument(tCtx, iIns, 69, 64, 0), 0);
        std::vector<float> af;
        while (af.size() < 20000 && xmp_play_frame(tCtx) == 0)
        {
            xmp_frame_info tFrame;
            xmp_get_frame_info(tCtx, &tFrame);
            const int16_t* piPcm = static_cast<const int16_t*>(tFrame.buffer);
            for (int i = 0; i < tFrame.buffer_size / 2; ++i)
                af.push_back(piPcm[i] / 32768.0f);
        }
        xmp_end_player(tCtx);
        ASSERT_GE(af.size(), 20000u);
        // the shortest lag at which the sound repeats itself, refined between samples
        const size_t iFrom = 4410, iLen = 8192;
        std::vector<double> afR(400, 0.0);
        double fBest = 0.0;
        // These lags span about 1470 Hz down to 111 Hz; 440 Hz repeats every 100.2 samples.
        for (int iLag = 30; iLag < 399; ++iLag)
        {
            double s = 0, e1 = 0, e2 = 0;
            for (size_t k = iFrom; k < iFrom + iLen; ++k)
            {
                s += af[k] * af[k + iLag];
                e1 += af[k] * af[k];
                e2 += af[k + iLag] * af[k + iLag];
            }
            // Dividing by both energies makes an exact repeat score 1 even as the note decays; the
            // tiny term avoids dividing by zero on silence.
            afR[iLag] = s / std::sqrt(e1 * e2 + 1e-20);
            fBest = std::max(fBest, afR[iLag]);
        }
        double fLag = 0.0;
        // Multiples of the period match almost as well, so the first local peak within 95% of the
        // best wins: lag 100, not 200. The bounds keep both neighbours inside the computed range.
        for (int iLag = 31; iLag < 398 && fLag == 0.0; ++iLag)
            if (afR[iLag] >= 0.95 * fBest && afR[iLag] >= afR[iLag - 1] && afR[iLag] >= afR[iLag + 1])
            {
                double a = afR[iLag - 1], b = afR[iLag], c = afR[iLag + 1];
                // Top of the parabola through three points: 0.98, 1.0, 0.97 around lag 100 give
                // 99.9. One whole sample here is a 1% step in pitch, too coarse for the 0.6%
                // tolerance below.
                fLag = iLag + 0.5 * (a - c) / (a - 2 * b + c);
            }
        ASSERT_GT(fLag, 0.0);
        EXPECT_NEAR(44100.0 / fLag, 440.0, 440.0 * 0.006);
        ++iTested;
    }
    // Keeps the test from passing with hardly any instrument checked.
    EXPECT_GE(iTested, 10);
    xmp_release_module(tCtx);
    xmp_end_smix(tCtx);
    xmp_free_context(tCtx);
}

// The same files through the game's own sound library, without a device.
TEST(SoundData, TheGameSoundLibraryLoadsEveryEffectAndPlaysTheMenuPieceToItsEnd)
{
    SoundLib_SetOutput(SOUNDLIB_OUTPUT_MANUAL);
    ASSERT_EQ(FSOUND_Init(44100, 64, 0), 1);
    for (const EffectCase& tCase : gatEffects)
    {
        SCOPED_TRACE(tCase.mpcName);
        FSOUND_SAMPLE* pSample = FSOUND_Sample_Load(
            SOUNDLIB_FREE, (gcSoundDir + tCase.mpcName + ".ogg").c_str(), SOUNDLIB_MODE_EFFECT, 0, 0);
        ASSERT_NE(pSample, nullptr);
        int iChannel = FSOUND_PlaySoundEx(SOUNDLIB_FREE, pSample, nullptr, 1);
        ASSERT_GE(iChannel, 0);
        EXPECT_EQ(FSOUND_GetFrequency(iChannel), 44100);
        FSOUND_Sample_Free(pSample);
    }

    FMUSIC_MODULE* pSong = FMUSIC_LoadSong((gcSoundDir + "music.xm").c_str());
    ASSERT_NE(pSong, nullptr);
    EXPECT_GE(SoundLib_GetSongOrderCount(pSong), 222);
    FMUSIC_PlaySong(pSong);
    FMUSIC_SetOrder(pSong, 1);
    // 4410 stereo frames, 0.1 s per call to SoundLib_Mix.
    std::vector<int16_t> aiOut(2 * 4410);
    double fSeconds = 0.0;
    // Ends when the song leaves orders 1 to 18 in either direction, or after 300 s if it never
    // does.
    while (FMUSIC_GetOrder(pSong) >= 1 && FMUSIC_GetOrder(pSong) <= 18 && fSeconds < 300.0)
    {
        SoundLib_Mix(aiOut.data(), 4410);
        fSeconds += 0.1;
    }
    EXPECT_EQ(FMUSIC_GetOrder(pSong), 19);
    EXPECT_FALSE(SoundLib_HasSongWrapped(pSong));
    EXPECT_NEAR(fSeconds, 120.0, 15.0);
    FMUSIC_FreeSong(pSong);
    FSOUND_Close();
}

// A file that can't be opened comes back empty, so two missing files would compare equal; the
// caller checks the fresh one for content first.
std::vector<char> ReadAll(const std::string& sPath)
{
    std::ifstream tIn(sPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(tIn), std::istreambuf_iterator<char>());
}

TEST(SoundGenerator, MakesTheSameFilesEveryRun)
{
    // A writable array, because mkdtemp replaces the X's in place.
    char acDir[] = "/tmp/zelmie_soundgen_XXXXXX";
    ASSERT_NE(mkdtemp(acDir), nullptr);
    const std::string sDir = acDir;
    const std::string sCommand =
        "'" + std::string(ZELMIE_RUNTIME_DIR) + "/soundgen' --no-preview --out '" + sDir + "' > /dev/null";
    ASSERT_EQ(std::system(sCommand.c_str()), 0);
    std::vector<std::string> acNames = {"music.xm"};
    for (const EffectCase& tCase : gatEffects)
        acNames.push_back(std::string(tCase.mpcName) + ".ogg");
    for (const std::string& sName : acNames)
    {
        SCOPED_TRACE(sName);
        std::vector<char> acFresh = ReadAll(sDir + "/Sound/" + sName);
        EXPECT_FALSE(acFresh.empty());
        EXPECT_TRUE(acFresh == ReadAll(gcSoundDir + sName));
        std::remove((sDir + "/Sound/" + sName).c_str());
    }
    // rmdir removes only empty directories, so the files have to go first.
    rmdir((sDir + "/Sound").c_str());
    rmdir(sDir.c_str());
}
} // namespace
