/*
 * Synthesises short sounds from code, with no recorded input, and lists them in a table of names
 * and functions. A maker adds tones, glides and noise bursts to a buffer at times given in
 * seconds, may pass the mix through a filter or SG_Room, and lets Done set the level, trim and
 * fade. Makers share no mutable state: one that needs randomness seeds its own SG_Random. The
 * order of random draws is part of the sound, so moving a noise step changes the ones after it.
 * SG_Effects hands out the table without rendering anything.
 */
#include "SG_Effects.h"

#include <cmath>

namespace
{
// Rows are frequency ratio, amplitude and decay time. Here, as in the three lists below, higher
// partials are weaker and fade sooner, so a note starts bright and ends almost pure.
const std::vector<SG_Partial> CHIME = {
    {1.0, 1.0, 0.55}, {2.0, 0.30, 0.28}, {3.0, 0.10, 0.14}, {4.2, 0.05, 0.07}};
const std::vector<SG_Partial> HANDBELL = {
    {1.0, 1.0, 1.4}, {2.0, 0.45, 0.9}, {2.74, 0.30, 0.6}, {4.07, 0.16, 0.4}, {5.4, 0.08, 0.25}};
const std::vector<SG_Partial> SMALL_BELL = {{1.0, 1.0, 0.7}, {2.32, 0.35, 0.4}, {4.25, 0.07, 0.15}};
const std::vector<SG_Partial> SOFT_PIANO = {
    {1.0, 1.0, 1.0}, {2.0, 0.35, 0.5}, {3.0, 0.12, 0.3}, {4.0, 0.05, 0.2}};

// Finish every effect the same way: no step at either end, the level it should have.
SG_Buffer Done(SG_Buffer tBuf, double fPeak, double fFadeIn = 0.0005, double fFadeOut = 0.01)
{
    // The level is set before trimming so that SG_TrimTail sees the effect at its final scale, not
    // at whatever sum the layers came to.
    SG_NormalizePeak(tBuf, fPeak);
    SG_TrimTail(tBuf, 0.002, 0.02);
    // Fading has to follow trimming: a trim afterwards could cut away the faded end and leave a
    // step.
    SG_FadeEdges(tBuf, fFadeIn, fFadeOut);
    // The fades can lower the peak when the loudest sample lies close to an edge, as it may in a
    // click, so the level is set once more.
    SG_NormalizePeak(tBuf, fPeak);
    return tBuf;
}

void AddChime(SG_Buffer& tBuf, double fAt, int iMidi, double fAmp, double fLength = 1.0)
{
    SG_AddTone(tBuf, fAt, fLength, SG_MidiToHz(iMidi), fAmp, CHIME, 0.002);
}

// A warm brass-like chord voice: harmonics with a soft top and a gentle swell.
void AddWarmVoice(SG_Buffer& tBuf, double fAt, double fDur, double fHz, double fAmp)
{
    const int iStart = SG_Samples(fAt), iLen = SG_Samples(fDur);
    // The loops below write by index, so the buffer must reach the end of the voice first.
    SG_Reserve(tBuf, iStart + iLen);
    const int iAttack = SG_Samples(0.04), iRelease = SG_Samples(0.4);
    for (int k = 1; k <= 10; ++k)
    {
        // Harmonics stop above 6000 Hz: a 700 Hz voice gets eight, since its ninth would lie at
        // 6300.
        double f = fHz * k;
        if (f > 6000.0)
            break;
        // The 1/k slope is bent down further by the second factor, which divides by 2 at 1800 Hz
        // and by 5 at 3600 Hz.
        double a = fAmp / (k * (1.0 + std::pow(f / 1800.0, 2.0)));
        double fStep = 2.0 * SG_PI * f / SG_SAMPLE_RATE;
        for (int i = 0; i < iLen; ++i)
        {
            // A 40 ms rise times a 400 ms fall. In a voice shorter than 0.44 s the two overlap:
            // one of 0.40 s is falling from its first sample and peaks at 0.9, after 40 ms.
            double e = std::min(1.0, double(i) / iAttack) * std::min(1.0, double(iLen - i) / iRelease);
            tBuf[iStart + i] += float(a * e * std::sin(fStep * i + 0.3 * k));
        }
    }
}

// A short percussive body: a few decaying modes and a noise click.
void AddKnock(SG_Buffer& tBuf, SG_Random& tRng, double fAt, double fHz, double fAmp, double fTau)
{
    // The modes keep fixed ratios to fHz, and the higher ones get shorter decays. Their lengths
    // are 8, 10 and 12.5 times their own decay time, so little is left to hear where they are cut
    // off.
    SG_AddPartial(tBuf, fAt, fTau * 8, fHz, fAmp, fTau, 0.0005);
    SG_AddPartial(tBuf, fAt, fTau * 6, fHz * 2.31, fAmp * 0.45, fTau * 0.6, 0.0005);
    SG_AddPartial(tBuf, fAt, fTau * 5, fHz * 3.87, fAmp * 0.2, fTau * 0.4, 0.0005);
    SG_AddNoiseBurst(tBuf, tRng, fAt, 0.02, fHz * 3.0, 1.5, fAmp * 0.5, 0.003);
}

// Both layers scale with fHz and fAmp and end within 20 ms, so a caller can move the whole click
// with one number.
void AddClick(SG_Buffer& tBuf, SG_Random& tRng, double fAt, double fHz, double fAmp)
{
    SG_AddNoiseBurst(tBuf, tRng, fAt, 0.012, fHz, 1.8, fAmp, 0.0015, 0.0003);
    SG_AddPartial(tBuf, fAt, 0.02, fHz * 0.7, fAmp * 0.4, 0.003, 0.0003);
}

SG_Buffer Error()
{
    // a soft two-pulse "uh-uh": low, rounded, two voices beating slowly
    SG_Buffer tBuf(SG_Samples(0.42), 0.0f);
    for (int p = 0; p < 2; ++p)
    {
        // The pulses cover 0 to 0.16 s and 0.2 to 0.36 s, inside the 0.42 s allocated above. Later
        // or longer ones need a larger buffer, because samples are written by index.
        const double fAt = p * 0.2, fDur = 0.16;
        const double fHz = p == 0 ? 155.0 : 138.0;
        const int iStart = SG_Samples(fAt), iLen = SG_Samples(fDur);
        for (int i = 0; i < iLen; ++i)
        {
            double t = double(i) / SG_SAMPLE_RATE;
            double e = std::min(1.0, t / 0.012) * std::min(1.0, (fDur - t) / 0.04);
            double s = 0.0;
            // Odd harmonics of two voices 3 Hz apart. The beat grows with k, from 3 Hz at the
            // fundamental to 27 Hz at the ninth, while the weight drops from 1 at k = 1 to about
            // 0.17 at k = 3.
            for (int k = 1; k <= 9; k += 2)
                s += (std::sin(2 * SG_PI * fHz * k * t) + std::sin(2 * SG_PI * (fHz + 3.0) * k * t)) /
                     (k * k * 0.6 + 0.4);
            tBuf[iStart + i] += float(e * s);
        }
    }
    // One filter runs over the finished mix, so the gap between the pulses holds its ringing. Done
    // comes afterwards because filtering changes the level.
    SG_Biquad tLp = SG_Biquad::LowPass(1400.0);
    tLp.Run(tBuf);
    return Done(tBuf, 0.5, 0.002, 0.02);
}

// Three modes follow fHz, while the 190 Hz layer and the noise band stay put, so the variants
// sound like different tiles on the same board. The seed affects the noise burst alone.
SG_Buffer Place(double fHz, uint64_t ulSeed)
{
    SG_Random tRng(ulSeed);
    SG_Buffer tBuf;
    SG_AddPartial(tBuf, 0.0, 0.15, fHz, 1.0, 0.022, 0.0006);
    SG_AddPartial(tBuf, 0.0, 0.1, fHz * 2.32, 0.45, 0.013, 0.0006);
    SG_AddPartial(tBuf, 0.0, 0.08, fHz * 3.9, 0.2, 0.008, 0.0006);
    SG_AddPartial(tBuf, 0.0, 0.15, 190.0, 0.35, 0.03, 0.002);
    SG_AddNoiseBurst(tBuf, tRng, 0.0, 0.03, 2600.0, 1.4, 0.35, 0.004);
    return Done(tBuf, 0.7);
}
SG_Buffer Place1()
{
    return Place(740.0, 1);
}
SG_Buffer Place2()
{
    return Place(820.0, 2);
}
SG_Buffer Place3()
{
    return Place(900.0, 3);
}

// A longer word climbs further: three to six notes of the major pentatonic.
SG_Buffer Word(int iLetters)
{
    // One note is taken per letter, so iLetters must not exceed 7. The last entry, 96, also serves
    // as the upper note of the flourish below.
    static const int aiNotes[7] = {72, 76, 79, 84, 88, 91, 96};
    SG_Buffer tBuf;
    const int iNotes = iLetters;
    for (int i = 0; i < iNotes; ++i)
    {
        // The closing note is louder and rings longer. Three letters play 72, 76 and 79, with 79
        // at full amplitude from 0.13 s.
        const bool bLast = (i + 1 == iNotes);
        AddChime(tBuf, 0.065 * i, aiNotes[i], bLast ? 1.0 : 0.7, bLast ? 1.1 : 0.5);
    }
    // Long words get five quiet chimes alternating between 96 and 91. For six letters they start
    // at 0.39 s, one step after the last note.
    if (iLetters >= 6)
        for (int i = 0; i < 5; ++i)
            AddChime(tBuf, 0.065 * iNotes + 0.04 * i, aiNotes[6] - 5 * (i % 2), 0.18, 0.4);
    // The room is added before Done so that its tail is trimmed, faded and levelled with the rest.
    SG_Room(tBuf, 0.18, 0.7);
    return Done(tBuf, 0.72);
}
SG_Buffer Word3()
{
    return Word(3);
}
SG_Buffer Word4()
{
    return Word(4);
}
SG_Buffer Word5()
{
    return Word(5);
}
SG_Buffer Word6()
{
    return Word(6);
}

SG_Buffer LevelUpQuick()
{
    SG_Buffer tBuf;
    const int aiRun[5] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i)
        AddChime(tBuf, 0.06 * i, aiRun[i], 0.7, 0.6);
    const double fAt = 0.32;
    // Each m sounds twice, two octaves apart: 72 gives a chime at 84 and a warm voice at 60.
    for (int m : {72, 76, 79, 84})
    {
        AddChime(tBuf, fAt, m + 12, 0.35, 1.4);
        AddWarmVoice(tBuf, fAt, 1.2, SG_MidiToHz(m - 12), 0.28);
    }
    SG_Room(tBuf, 0.2, 0.8);
    return Done(tBuf, 0.8);
}

SG_Buffer LevelUp()
{
    // chapter complete: a gentle fanfare, I - IV - V - I with bells on top
    SG_Buffer tBuf;
    // The first note of each row is dropped an octave when played, so 60 sounds as 48 and carries
    // the bass.
    const int aaiChords[4][4] = {{60, 64, 67, 72}, {60, 65, 69, 72}, {59, 62, 67, 71}, {60, 64, 67, 72}};
    const double afAt[4] = {0.0, 0.42, 0.78, 1.14};
    // The first three chords each last 0.04 s past the start of the next. That matches the attack
    // of AddWarmVoice, so there is no gap while the new chord swells.
    const double afDur[4] = {0.46, 0.40, 0.40, 1.9};
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 4; ++v)
            AddWarmVoice(tBuf, afAt[c], afDur[c], SG_MidiToHz(aaiChords[c][v] - (v == 0 ? 12 : 0)), 0.24);
    // The run starts with the last chord at 1.14 s. The three single chimes below mark the starts
    // of the earlier chords.
    const int aiTop[8] = {79, 84, 88, 91, 96, 91, 88, 96};
    for (int i = 0; i < 8; ++i)
        AddChime(tBuf, 1.14 + 0.07 * i, aiTop[i], i == 7 ? 0.5 : 0.32, 1.2);
    AddChime(tBuf, 0.0, 72, 0.5, 0.6);
    AddChime(tBuf, 0.42, 77, 0.5, 0.6);
    AddChime(tBuf, 0.78, 79, 0.5, 0.6);
    SG_Room(tBuf, 0.22, 0.9);
    return Done(tBuf, 0.8);
}

SG_Buffer BlockerFallout()
{
    SG_Random tRng(21);
    SG_Buffer tBuf;
    // The second glide is 1.5 times the first at both ends (930 to 620, 240 to 160), a fifth above
    // it.
    SG_AddGlide(tBuf, 0.0, 0.42, 620.0, 160.0, 0.6, 0.35, 0.01);
    SG_AddGlide(tBuf, 0.0, 0.42, 930.0, 240.0, 0.15, 0.25, 0.01);
    // the air it falls through
    SG_Buffer tAir(SG_Samples(0.42), 0.0f);
    SG_Biquad tBp = SG_Biquad::BandPass(900.0, 0.7);
    for (size_t i = 0; i < tAir.size(); ++i)
    {
        double t = double(i) / tAir.size();
        // The half sine starts and ends the air near silence. The filter carries state from sample
        // to sample, so Process must be called once per sample, in order.
        tAir[i] = float(0.25 * std::sin(SG_PI * t) * tBp.Process(float(tRng.Noise())));
    }
    // This relies on the glides above having already made tBuf at least 0.42 s long.
    for (size_t i = 0; i < tAir.size(); ++i)
        tBuf[i] += tAir[i];
    // The thud lands at 0.42 s, just as the glides and the air end.
    SG_AddPartial(tBuf, 0.42, 0.3, 85.0, 0.9, 0.07, 0.002);
    SG_AddNoiseBurst(tBuf, tRng, 0.42, 0.1, 250.0, 0.8, 0.5, 0.02);
    return Done(tBuf, 0.6);
}

SG_Buffer GameOver()
{
    // a slow falling line in the minor, settling on a soft chord
    SG_Buffer tBuf;
    const int aiLine[4] = {76, 74, 72, 71};
    for (int i = 0; i < 4; ++i)
        SG_AddTone(tBuf, 0.34 * i, 1.0, SG_MidiToHz(aiLine[i]), 0.6, SOFT_PIANO, 0.004);
    // Four notes 0.34 s apart put the next beat at 4 * 0.34 = 1.36 s, where the A minor chord
    // enters.
    const double fAt = 1.36;
    SG_AddTone(tBuf, fAt, 2.0, SG_MidiToHz(69), 0.7, SOFT_PIANO, 0.004);
    for (int m : {57, 60, 64})
        AddWarmVoice(tBuf, fAt, 1.6, SG_MidiToHz(m), 0.18);
    SG_AddTone(tBuf, fAt, 2.0, SG_MidiToHz(45), 0.4, SOFT_PIANO, 0.004);
    SG_Room(tBuf, 0.2, 0.9);
    return Done(tBuf, 0.72);
}

SG_Buffer ButtonPress()
{
    SG_Random tRng(31);
    SG_Buffer tBuf;
    AddClick(tBuf, tRng, 0.0, 3000.0, 0.8);
    SG_AddPartial(tBuf, 0.0, 0.05, 1150.0, 0.5, 0.008, 0.0004);
    SG_AddPartial(tBuf, 0.0, 0.06, 320.0, 0.35, 0.014, 0.001);
    return Done(tBuf, 0.55);
}

// Compared with the press, the click is higher, the low 320 Hz layer is absent and the peak is
// smaller, so letting go sounds lighter.
SG_Buffer ButtonRelease()
{
    SG_Random tRng(32);
    SG_Buffer tBuf;
    AddClick(tBuf, tRng, 0.0, 4500.0, 0.7);
    SG_AddPartial(tBuf, 0.0, 0.04, 1900.0, 0.4, 0.005, 0.0004);
    return Done(tBuf, 0.42);
}

SG_Buffer CheckboxPress()
{
    SG_Random tRng(33);
    SG_Buffer tBuf;
    SG_AddPartial(tBuf, 0.0, 0.04, 1750.0, 0.7, 0.006, 0.0004);
    SG_AddNoiseBurst(tBuf, tRng, 0.0, 0.01, 5000.0, 1.5, 0.5, 0.0015, 0.0003);
    return Done(tBuf, 0.45);
}

// Paper: a cluster of tiny crackles over a soft push of air.
SG_Buffer Paper(double fLength, int iCrackles, uint64_t ulSeed, double fThump)
{
    SG_Random tRng(ulSeed);
    SG_Buffer tBuf;
    for (int i = 0; i < iCrackles; ++i)
    {
        // The power crowds the crackles towards the start: a draw of 0.5 becomes about 0.33, which
        // is 0.034 s for a length of 0.13. Times stay within the first 80 percent.
        double fAt = fLength * 0.8 * std::pow(tRng.Unit(), 1.6);
        // Because fAt is at most 0.8 * fLength, this factor runs from 1 down to 0.2 and cannot
        // turn negative.
        double fAmp = tRng.Range(0.2, 1.0) * (1.0 - fAt / fLength);
        SG_AddNoiseBurst(tBuf, tRng, fAt, 0.012, tRng.Range(2000.0, 6500.0), 1.2, fAmp, 0.002, 0.0005);
    }
    SG_AddNoiseBurst(tBuf, tRng, 0.0, fLength, 1200.0, 0.6, 0.25, fLength * 0.3, 0.004);
    // The press asks for this low burst; the release passes 0 and goes without. The result is
    // returned unfinished, and the callers apply Done.
    if (fThump > 0.0)
        SG_AddNoiseBurst(tBuf, tRng, 0.0, 0.06, 380.0, 1.0, fThump, 0.018, 0.002);
    return tBuf;
}
SG_Buffer PaperPress()
{
    return Done(Paper(0.13, 18, 41, 0.6), 0.5);
}
SG_Buffer PaperRelease()
{
    return Done(Paper(0.08, 10, 42, 0.0), 0.4);
}

SG_Buffer Button2Press()
{
    SG_Random tRng(51);
    SG_Buffer tBuf;
    AddKnock(tBuf, tRng, 0.0, 520.0, 1.0, 0.028);
    return Done(tBuf, 0.55);
}

SG_Buffer Button2Release()
{
    SG_Random tRng(52);
    SG_Buffer tBuf;
    // With a single knock in the buffer, 0.8 scales its layers alike, and the 0.42 given to Done
    // decides the final level.
    AddKnock(tBuf, tRng, 0.0, 720.0, 0.8, 0.02);
    return Done(tBuf, 0.42);
}

SG_Buffer Logo()
{
    // one plink for each of the nine letters as they drop in, then a warm chord
    SG_Buffer tBuf;
    const int aiNotes[9] = {72, 74, 76, 79, 81, 84, 86, 88, 91};
    for (int i = 0; i < 9; ++i)
        SG_AddTone(tBuf, 0.08 * i, 0.9, SG_MidiToHz(aiNotes[i]), 0.55,
                   {{1.0, 1.0, 0.5}, {2.0, 0.12, 0.25}, {3.0, 0.05, 0.12}, {5.83, 0.05, 0.05}}, 0.001);
    const double fAt = 0.86;
    for (int m : {48, 55, 60, 64, 67, 74})
        AddWarmVoice(tBuf, fAt, 1.9, SG_MidiToHz(m), m < 50 ? 0.3 : 0.18);
    // The chimes are strummed from the bottom up: 84, 88, 91 and 96 start 0, 20, 35 and 60 ms
    // after the chord.
    for (int m : {84, 88, 91, 96})
        AddChime(tBuf, fAt + 0.02 * (m - 84) / 4.0, m, 0.3, 1.8);
    SG_Room(tBuf, 0.25, 1.0);
    return Done(tBuf, 0.8, 0.001, 0.08);
}

// Low and short with nothing high in it, so that it stays a clean blip when the
// tally plays it up to 7.6 times faster.
SG_Buffer AddPoint()
{
    SG_Buffer tBuf;
    const double fHz = 196.0;
    SG_AddPartial(tBuf, 0.0, 0.16, fHz, 1.0, 0.045, 0.005);
    SG_AddPartial(tBuf, 0.0, 0.16, fHz * 2, 0.3, 0.03, 0.005);
    SG_AddPartial(tBuf, 0.0, 0.16, fHz * 3, 0.1, 0.02, 0.005);
    // Two filters in series fall twice as steeply as one, and each needs its own state. At 7.6
    // times the speed the third partial, 588 Hz, is heard near 4470 Hz.
    SG_Biquad tLp1 = SG_Biquad::LowPass(1500.0), tLp2 = SG_Biquad::LowPass(1500.0);
    tLp1.Run(tBuf);
    tLp2.Run(tBuf);
    return Done(tBuf, 0.65, 0.004, 0.02);
}

// The next level zooms in: a breath of air rising or falling, with a run of chimes.
SG_Buffer Transition(int iRoot, bool bUp, uint64_t ulSeed)
{
    SG_Random tRng(ulSeed);
    const double fLen = 0.9;
    SG_Buffer tBuf(SG_Samples(fLen), 0.0f);
    SG_Buffer tNoise(tBuf.size());
    for (float& f : tNoise)
        f = float(tRng.Noise());
    // swept band-pass, a new filter every few milliseconds
    const int iBlock = 64;
    // The filter memory lives outside the block loop. Coefficients change per block, but the state
    // carries over; clearing it would click at the block edges.
    double afZ[2] = {0, 0};
    for (size_t i0 = 0; i0 < tBuf.size(); i0 += iBlock)
    {
        double t = double(i0) / tBuf.size();
        // The sweep is exponential, so it covers equal musical intervals in equal times: 350 up to
        // 3150 Hz, or 3000 down to about 333 Hz.
        double fHz = bUp ? 350.0 * std::pow(9.0, t) : 3000.0 * std::pow(1.0 / 9.0, t);
        double w = 2 * SG_PI * fHz / SG_SAMPLE_RATE, a = std::sin(w) / (2 * 1.2), c = std::cos(w);
        // Band-pass coefficients with a Q of 1.2. The middle feed-forward term is zero, which is
        // why the first state update below has no x in it.
        double b0 = a / (1 + a), b2 = -a / (1 + a), a1 = -2 * c / (1 + a), a2 = (1 - a) / (1 + a);
        for (size_t i = i0; i < std::min(tBuf.size(), i0 + iBlock); ++i)
        {
            double x = tNoise[i];
            double y = b0 * x + afZ[0];
            afZ[0] = -a1 * y + afZ[1];
            afZ[1] = b2 * x - a2 * y;
            double e = std::pow(std::sin(SG_PI * double(i) / tBuf.size()), 1.5);
            tBuf[i] += float(0.5 * e * y);
        }
    }
    static const int aiPent[5] = {0, 2, 4, 7, 9};
    for (int i = 0; i < 6; ++i)
    {
        // Falling versions play the same six notes backwards. At k = 5 the scale wraps to the root
        // an octave up, so root 72 gives 72, 74, 76, 79, 81, 84.
        int k = bUp ? i : 5 - i;
        int m = iRoot + 12 * (k / 5) + aiPent[k % 5];
        AddChime(tBuf, 0.2 + 0.07 * i, m, 0.35, 0.6);
    }
    SG_Room(tBuf, 0.2, 0.8);
    return Done(tBuf, 0.55, 0.005, 0.05);
}
SG_Buffer Transition1()
{
    return Transition(72, true, 61);
}
SG_Buffer Transition2()
{
    return Transition(74, false, 62);
}
SG_Buffer Transition3()
{
    return Transition(77, true, 63);
}
SG_Buffer Transition4()
{
    return Transition(79, false, 64);
}

SG_Buffer Cancel()
{
    SG_Buffer tBuf;
    // Each of the two notes sags in pitch and has a weaker copy at twice its frequency. The second
    // starts lower, at 0.1 s, as the first ends.
    SG_AddGlide(tBuf, 0.0, 0.1, 700.0, 620.0, 0.8, 0.08, 0.004);
    SG_AddGlide(tBuf, 0.0, 0.1, 1400.0, 1240.0, 0.15, 0.05, 0.004);
    SG_AddGlide(tBuf, 0.1, 0.18, 470.0, 400.0, 0.8, 0.08, 0.004);
    SG_AddGlide(tBuf, 0.1, 0.18, 940.0, 800.0, 0.15, 0.05, 0.004);
    return Done(tBuf, 0.55, 0.002, 0.02);
}

SG_Buffer Scramble()
{
    // tiles shuffled about: quick wooden clicks over a soft swish
    SG_Random tRng(71);
    SG_Buffer tBuf(SG_Samples(0.8), 0.0f);
    double fAt = 0.0;
    // Either limit may end the loop: gaps average about 0.04 s, so sixteen knocks take roughly as
    // long as the 0.62 s allowed.
    for (int i = 0; i < 16 && fAt < 0.62; ++i)
    {
        AddKnock(tBuf, tRng, fAt, tRng.Range(650.0, 1400.0), tRng.Range(0.35, 0.7), 0.012);
        fAt += tRng.Range(0.025, 0.055);
    }
    SG_Biquad tBp = SG_Biquad::BandPass(1600.0, 0.8);
    // The swish writes by index for 0.7 s, which fits because the buffer was created 0.8 s long,
    // however early the knocks stop.
    for (int i = 0; i < SG_Samples(0.7); ++i)
    {
        double t = double(i) / SG_Samples(0.7);
        tBuf[i] += float(0.3 * std::sin(SG_PI * t) * tBp.Process(float(tRng.Noise())));
    }
    return Done(tBuf, 0.6);
}

SG_Buffer Bell()
{
    SG_Random tRng(81);
    SG_Buffer tBuf;
    SG_AddTone(tBuf, 0.0, 2.4, 1568.0, 1.0, HANDBELL, 0.0008);
    SG_AddNoiseBurst(tBuf, tRng, 0.0, 0.01, 6000.0, 1.5, 0.2, 0.0015);
    SG_Room(tBuf, 0.15, 0.8);
    return Done(tBuf, 0.75, 0.0005, 0.1);
}

SG_Buffer CashRegister()
{
    SG_Random tRng(91);
    SG_Buffer tBuf;
    // keys and lever
    AddKnock(tBuf, tRng, 0.0, 420.0, 0.8, 0.02);
    AddKnock(tBuf, tRng, 0.07, 560.0, 0.7, 0.018);
    AddKnock(tBuf, tRng, 0.14, 380.0, 0.9, 0.025);
    // the drawer rolling out
    SG_Biquad tLp = SG_Biquad::LowPass(700.0);
    // The drawer loop writes by index up to 0.42 s, further than the knocks so far are sure to
    // reach.
    SG_Reserve(tBuf, SG_Samples(0.5));
    for (int i = SG_Samples(0.16); i < SG_Samples(0.42); ++i)
    {
        double t = double(i - SG_Samples(0.16)) / SG_Samples(0.26);
        // t runs from 0 to 1 over the drawer, so t * 0.26 turns it back into seconds and the
        // wobble is a true 38 Hz, between 0 and 1.
        double fRumble = 0.5 + 0.5 * std::sin(2 * SG_PI * 38.0 * t * 0.26);
        tBuf[i] += float(0.5 * std::sin(SG_PI * t) * fRumble * tLp.Process(float(tRng.Noise())));
    }
    AddKnock(tBuf, tRng, 0.42, 300.0, 0.9, 0.03);
    // ka-ching
    SG_AddTone(tBuf, 0.3, 1.3, 2637.0, 0.8, SMALL_BELL, 0.0008);
    SG_AddTone(tBuf, 0.36, 1.3, 3520.0, 0.6, SMALL_BELL, 0.0008);
    SG_Room(tBuf, 0.12, 0.7);
    return Done(tBuf, 0.75, 0.0005, 0.08);
}

SG_Buffer TypeKey(double fHz, uint64_t ulSeed)
{
    SG_Random tRng(ulSeed);
    SG_Buffer tBuf;
    SG_AddNoiseBurst(tBuf, tRng, 0.0, 0.015, 3600.0, 1.0, 1.0, 0.0022, 0.0003);
    SG_AddPartial(tBuf, 0.0, 0.05, fHz, 0.45, 0.01, 0.0003);
    SG_AddPartial(tBuf, 0.0, 0.04, fHz * 1.63, 0.25, 0.006, 0.0003);
    // the type bar landing and the key bottoming out
    SG_AddPartial(tBuf, 0.008, 0.08, 180.0 + tRng.Range(-15.0, 15.0), 0.5, 0.02, 0.001);
    SG_AddNoiseBurst(tBuf, tRng, 0.008, 0.04, 450.0, 1.0, 0.5, 0.01, 0.001);
    return Done(tBuf, 0.6);
}
SG_Buffer Type1()
{
    return TypeKey(1900.0, 101);
}
SG_Buffer Type2()
{
    return TypeKey(2050.0, 102);
}
SG_Buffer Type3()
{
    return TypeKey(1780.0, 103);
}

SG_Buffer TypeSpace()
{
    SG_Random tRng(111);
    SG_Buffer tBuf;
    SG_AddPartial(tBuf, 0.0, 0.12, 140.0, 0.8, 0.03, 0.001);
    SG_AddNoiseBurst(tBuf, tRng, 0.0, 0.05, 700.0, 1.0, 0.7, 0.012, 0.001);
    AddClick(tBuf, tRng, 0.004, 2000.0, 0.3);
    return Done(tBuf, 0.55);
}

SG_Buffer CarriageReturn()
{
    // the ratchet speeding up as the carriage slides, then the stop
    SG_Random tRng(121);
    SG_Buffer tBuf(SG_Samples(0.75), 0.0f);
    double fAt = 0.0, fGap = 0.05;
    while (fAt < 0.46)
    {
        AddClick(tBuf, tRng, fAt, tRng.Range(2700.0, 3300.0), 0.5);
        SG_AddPartial(tBuf, fAt, 0.02, 2400.0, 0.2, 0.003, 0.0003);
        fAt += fGap;
        // Gaps shrink by a tenth, 0.05, 0.045, 0.0405 and so on, until the floor takes over at the
        // ninth. Without the floor they would reach about 4 ms near the end and blur together.
        fGap = std::max(0.022, fGap * 0.9);
    }
    SG_Biquad tBp = SG_Biquad::BandPass(1200.0, 0.8);
    for (int i = 0; i < SG_Samples(0.48); ++i)
    {
        double t = double(i) / SG_Samples(0.48);
        tBuf[i] += float(0.18 * std::sin(SG_PI * t) * tBp.Process(float(tRng.Noise())));
    }
    // The stop falls at 0.5 s, shortly after the slide noise ends at 0.48 s.
    SG_AddPartial(tBuf, 0.5, 0.25, 120.0, 1.0, 0.05, 0.001);
    SG_AddNoiseBurst(tBuf, tRng, 0.5, 0.08, 500.0, 0.9, 0.8, 0.02, 0.001);
    AddKnock(tBuf, tRng, 0.5, 900.0, 0.4, 0.015);
    return Done(tBuf, 0.6);
}
} // namespace

const std::vector<SG_Effect>& SG_Effects()
{
    // Built on the first call and kept until exit, so the returned reference stays valid. Changing
    // a name here changes the name its sound is known by, including its letter case.
    static const std::vector<SG_Effect> atEffects = {
        {"Error", Error},
        {"Place_01", Place1},
        {"Place_02", Place2},
        {"Place_03", Place3},
        {"Word_03", Word3},
        {"Word_04", Word4},
        {"Word_05", Word5},
        {"Word_06", Word6},
        {"Level_Up_Quick", LevelUpQuick},
        {"Blocker_Fallout", BlockerFallout},
        {"GameOver", GameOver},
        {"Button_Press", ButtonPress},
        {"Button_Release", ButtonRelease},
        {"Checkbox_Press", CheckboxPress},
        {"PaperButton_Press", PaperPress},
        {"PaperButton_Release", PaperRelease},
        {"Button2_Press", Button2Press},
        {"Button2_Release", Button2Release},
        {"Logo", Logo},
        {"AddPoint", AddPoint},
        {"Level_Up", LevelUp},
        {"Screen_Transition_01", Transition1},
        {"Screen_Transition_02", Transition2},
        {"Screen_Transition_03", Transition3},
        {"Screen_Transition_04", Transition4},
        {"Cancel", Cancel},
        {"Scramble", Scramble},
        {"Bell", Bell},
        {"CashRegister", CashRegister},
        {"Type_01", Type1},
        {"Type_02", Type2},
        {"Type_03", Type3},
        {"type_space_01", TypeSpace},
        {"typewriter_carriagereturn_01", CarriageReturn},
    };
    return atEffects;
}
