/*
 * Synthesises the samples and settings of a tracker module's instruments. Struck and Plucked
 * render a decaying note once, while Looped builds a steady tone that repeats without a seam. Both
 * paths go through Finish, which levels the audio, converts it to 16-bit and calls Tune to store
 * the pitch correction. SG_MakeInstruments then adds envelopes, vibrato and panning and puts each
 * result in the slot of its id. Audio that loops must not be trimmed or faded, as its length and
 * loop belong together.
 */
#include "SG_Instruments.h"

#include <cmath>
#include <string>

#include "SG_Dsp.h"

namespace
{
// Relative note and finetune so that a sample whose fundamental is fHz (at 44,100 Hz)
// sounds at the right pitch, with XM note 49 (C-4) as MIDI note 60.
void Tune(SG_XmInstrument& tInst, double fHz)
{
    // 8363 Hz is the XM playback rate for C-4, and the 9 is the distance in semitones from C up to
    // the A at 440 Hz. A fundamental of 261.63 Hz gives x = 28.78, stored as note 29 and finetune
    // -28.
    double x = 12.0 * std::log2(440.0 * SG_SAMPLE_RATE / (8363.0 * fHz)) - 9.0;
    int iRel = int(std::lround(x));
    // Finetune counts 1/128 semitone. Rounding leaves at most half a semitone, so the value lies
    // within -64 to 64, inside the signed byte range enforced below.
    int iFine = int(std::lround((x - iRel) * 128.0));
    if (iFine > 127)
        iFine = 127;
    if (iFine < -128)
        iFine = -128;
    tInst.miRelativeNote = iRel;
    tInst.miFinetune = iFine;
}

// Attack, hold at full, release on key off.
SG_XmEnvelope Envelope(int iAttackTicks, int iDecayTicks, int iSustain, int iReleaseTicks)
{
    SG_XmEnvelope tEnv;
    int t = 0;
    tEnv.matPoints.push_back({0, uint16_t(iAttackTicks > 0 ? 0 : 64)});
    // Each stage lasts at least one tick, so point times rise strictly even for a stage of 0.
    // Envelope(5, 8, 56, 14) gives (0, 0), (5, 64), (13, 56), (27, 0).
    t += std::max(1, iAttackTicks);
    tEnv.matPoints.push_back({uint16_t(t), 64});
    t += std::max(1, iDecayTicks);
    tEnv.matPoints.push_back({uint16_t(t), uint16_t(iSustain)});
    // This is the index of the point just added. The envelope waits there until key off, so
    // inserting a point before it means changing the index.
    tEnv.miSustain = 2;
    t += std::max(1, iReleaseTicks);
    tEnv.matPoints.push_back({uint16_t(t), 0});
    return tEnv;
}

// fHz must be the fundamental actually present in tBuf, since the tuning is derived from it. A
// loop length of 0 means no loop. Levelling to 0.9 evens out the instruments, so amplitudes passed
// in matter only relative to each other.
SG_XmInstrument Finish(const char* pcName, SG_Buffer tBuf, double fHz, int iLoopStart, int iLoopLength)
{
    SG_XmInstrument tInst;
    tInst.mcName = pcName;
    SG_NormalizePeak(tBuf, 0.9);
    tInst.maiPcm = SG_ToPcm16(tBuf);
    tInst.miLoopStart = iLoopStart;
    tInst.miLoopLength = iLoopLength;
    Tune(tInst, fHz);
    return tInst;
}

// A decaying instrument: partials with their own decay, no loop.
SG_XmInstrument Struck(const char* pcName, int iMidi, double fSeconds,
                       const std::vector<SG_Partial>& atPartials, double fAttack, int iReleaseTicks)
{
    SG_Buffer tBuf;
    double fHz = SG_MidiToHz(iMidi);
    SG_AddTone(tBuf, 0.0, fSeconds, fHz, 1.0, atPartials, fAttack);
    // The sample plays once and stops, so its end is brought to zero to avoid a click.
    SG_FadeEdges(tBuf, 0.0, 0.05);
    SG_XmInstrument tInst = Finish(pcName, tBuf, fHz, 0, 0);
    // The decay is already in the audio, so the envelope stays at 64 while the key is held and
    // acts only on release.
    tInst.mtVolumeEnvelope = Envelope(0, 1, 64, iReleaseTicks);
    tInst.miFadeout = 0x200;
    return tInst;
}

// A plucked string: harmonics shaped by where it is plucked, the higher ones fading sooner.
SG_XmInstrument Plucked(const char* pcName, int iMidi, double fSeconds, int iHarmonics, double fPluck,
                        double fTau, double fDamping, double fTilt, double fCutoffHz)
{
    std::vector<SG_Partial> atPartials;
    double fHz = SG_MidiToHz(iMidi);
    for (int k = 1; k <= iHarmonics; ++k)
    {
        if (k * fHz > fCutoffHz)
            break;
        // Harmonics with a node at the plucking point vanish: at fPluck = 0.3 the tenth gives
        // sin(3 * pi), which is zero.
        double fAmp = std::fabs(std::sin(k * SG_PI * fPluck)) / std::pow(double(k), fTilt);
        // slight inharmonic stretch keeps it from sounding like an organ
        double fRatio = k * std::sqrt(1.0 + 0.00012 * k * k);
        // With fTau 1.5 and fDamping 0.3 the first harmonic decays over 1.5 s and the fifth over
        // 1.5 / 2.2, about 0.68 s.
        atPartials.push_back({fRatio, fAmp, fTau / (1.0 + fDamping * (k - 1))});
    }
    return Struck(pcName, iMidi, fSeconds, atPartials, 0.0015, 8);
}

// A sustained tone that loops seamlessly: every partial makes a whole number of
// cycles in the loop. Detuned copies get one cycle more or less per loop.
struct LoopHarmonic
{
    int miHarmonic;
    double mfAmp;
};

SG_XmInstrument Looped(const char* pcName, int iPeriod, int iCycles, const std::vector<LoopHarmonic>& atHarm,
                       const std::vector<int>& aiDetune, uint64_t ulSeed)
{
    SG_Random tRng(ulSeed);
    const int iLength = iPeriod * iCycles;
    SG_Buffer tBuf(iLength, 0.0f);
    for (int iDetune : aiDetune)
    {
        for (const LoopHarmonic& tH : atHarm)
        {
            // Both factors are integers, so the wave ends at the phase it began with. One extra
            // cycle in 512 is about 3.4 cents sharp, one in 128 about 13.5, so fewer cycles make
            // the same detune step wider.
            double fCycles = double(tH.miHarmonic) * (iCycles + iDetune);
            // This keeps partials below 0.45 of the sample rate, short of the half where they
            // would alias.
            if (fCycles >= iLength * 0.45)
                continue;
            // Random phases keep the detuned copies from all starting in step and piling up at the
            // loop point. Whole cycles loop from any phase.
            double fPhase = tRng.Range(0.0, 2.0 * SG_PI);
            double fStep = 2.0 * SG_PI * fCycles / iLength;
            for (int i = 0; i < iLength; ++i)
                tBuf[i] += float(tH.mfAmp * std::sin(fPhase + fStep * i));
        }
    }
    double fHz = double(SG_SAMPLE_RATE) / iPeriod;
    return Finish(pcName, tBuf, fHz, 0, iLength);
}

// fBaseHz must be positive, because the loop ends only when k * fBaseHz reaches 9000; 525 Hz gives
// 17 harmonics. The low-pass factor is one half at fCutoffHz.
std::vector<LoopHarmonic> SawHarmonics(double fBaseHz, double fCutoffHz, double fTilt)
{
    std::vector<LoopHarmonic> atHarm;
    for (int k = 1; k * fBaseHz < 9000.0; ++k)
    {
        double f = k * fBaseHz;
        double fLp = 1.0 / (1.0 + std::pow(f / fCutoffHz, 2.0));
        atHarm.push_back({k, fLp / std::pow(double(k), fTilt)});
    }
    return atHarm;
}

// A bell curve: 1 at the centre and about 0.61 one width away.
double Formant(double f, double fCentre, double fWidth)
{
    double d = (f - fCentre) / fWidth;
    return std::exp(-0.5 * d * d);
}
} // namespace

std::vector<SG_XmInstrument> SG_MakeInstruments()
{
    // Slots are addressed by id, so the blocks below may stand in any order, but a new id needs a
    // block that fills its slot.
    std::vector<SG_XmInstrument> atInst(SG_INST_COUNT);

    atInst[SG_INST_MUSIC_BOX] =
        Struck("Music box", 84, 2.4,
               {{1.0, 1.0, 1.3}, {2.0, 0.10, 0.5}, {3.0, 0.04, 0.25}, {5.83, 0.05, 0.07}}, 0.001, 10);
    atInst[SG_INST_MUSIC_BOX].miPanning = 150;

    atInst[SG_INST_CELESTA] =
        Struck("Celesta", 72, 2.0, {{1.0, 1.0, 0.9}, {2.0, 0.28, 0.45}, {3.0, 0.07, 0.22}, {4.07, 0.05, 0.1}},
               0.002, 10);
    atInst[SG_INST_CELESTA].miPanning = 140;

    atInst[SG_INST_HARP] = Plucked("Harp", 67, 2.6, 16, 0.28, 1.5, 0.30, 1.2, 7000.0);
    atInst[SG_INST_HARP].miPanning = 100;

    {
        // base C6; few harmonics, a breathy softness comes from the envelope and vibrato
        SG_XmInstrument tFlute =
            Looped("Flute", 42, 64, {{1, 1.0}, {2, 0.20}, {3, 0.07}, {4, 0.025}}, {0}, 11);
        tFlute.mtVolumeEnvelope = Envelope(5, 8, 56, 14);
        tFlute.miFadeout = 0x300;
        tFlute.miVibratoType = 0;
        tFlute.miVibratoSweep = 40;
        tFlute.miVibratoDepth = 3;
        tFlute.miVibratoRate = 22;
        tFlute.miPanning = 128;
        atInst[SG_INST_FLUTE] = tFlute;
    }
    {
        // The odd harmonics dominate (0.32, 0.13 and 0.06 against 0.04 or less), which gives the
        // hollow tone.
        SG_XmInstrument tClar =
            Looped("Clarinet", 84, 64,
                   {{1, 1.0}, {2, 0.04}, {3, 0.32}, {4, 0.03}, {5, 0.13}, {6, 0.02}, {7, 0.06}, {9, 0.025}},
                   {0}, 12);
        tClar.mtVolumeEnvelope = Envelope(4, 10, 54, 12);
        tClar.miFadeout = 0x300;
        tClar.miVibratoSweep = 60;
        tClar.miVibratoDepth = 2;
        tClar.miVibratoRate = 18;
        tClar.miPanning = 108;
        atInst[SG_INST_CLARINET] = tClar;
    }
    {
        // The 84 must match the period given to Looped, or the spectrum would be shaped for the
        // wrong pitch. The same holds for the choir, reed and oboe.
        double fBase = double(SG_SAMPLE_RATE) / 84;
        SG_XmInstrument tStr =
            Looped("Strings", 84, 512, SawHarmonics(fBase, 2600.0, 1.0), {-2, -1, 0, 1, 2}, 13);
        tStr.mtVolumeEnvelope = Envelope(16, 10, 60, 26);
        tStr.miFadeout = 0x180;
        tStr.miVibratoSweep = 50;
        tStr.miVibratoDepth = 2;
        tStr.miVibratoRate = 16;
        tStr.miPanning = 150;
        atInst[SG_INST_STRINGS] = tStr;
    }
    {
        double fBase = double(SG_SAMPLE_RATE) / 84;
        std::vector<LoopHarmonic> atHarm;
        for (int k = 1; k * fBase < 5000.0; ++k)
        {
            double f = k * fBase;
            // Peaks sit at fixed frequencies, as in a vowel, whichever harmonic falls there. The
            // 0.25 keeps harmonics between the peaks from disappearing.
            double fAmp = (1.0 / k) * (0.25 + Formant(f, 500.0, 180.0) + 0.6 * Formant(f, 950.0, 220.0) +
                                       0.12 * Formant(f, 2600.0, 300.0));
            atHarm.push_back({k, fAmp});
        }
        SG_XmInstrument tChoir = Looped("Choir", 84, 512, atHarm, {-3, -1, 0, 1, 3}, 14);
        tChoir.mtVolumeEnvelope = Envelope(22, 10, 60, 30);
        tChoir.miFadeout = 0x180;
        tChoir.miVibratoSweep = 70;
        tChoir.miVibratoDepth = 2;
        tChoir.miVibratoRate = 14;
        tChoir.miPanning = 100;
        atInst[SG_INST_CHOIR] = tChoir;
    }

    atInst[SG_INST_UPRIGHT_BASS] = Plucked("Upright bass", 43, 2.2, 14, 0.22, 1.1, 0.45, 1.4, 2500.0);
    atInst[SG_INST_UPRIGHT_BASS].miPanning = 128;

    {
        // A period of 336 samples is 131.25 Hz, two octaves below the instruments with a period of
        // 84.
        SG_XmInstrument tBass =
            Looped("Soft bass", 336, 16, {{1, 1.0}, {2, 0.30}, {3, 0.10}, {4, 0.03}}, {0}, 15);
        tBass.mtVolumeEnvelope = Envelope(2, 20, 52, 10);
        tBass.miFadeout = 0x300;
        tBass.miPanning = 128;
        atInst[SG_INST_SOFT_BASS] = tBass;
    }

    atInst[SG_INST_MARIMBA] =
        Struck("Marimba", 72, 1.3, {{1.0, 1.0, 0.45}, {3.93, 0.22, 0.07}, {9.9, 0.04, 0.02}}, 0.003, 8);
    atInst[SG_INST_MARIMBA].miPanning = 150;

    atInst[SG_INST_EPIANO] =
        Struck("Soft piano", 64, 2.6,
               {{1.0, 1.0, 1.5}, {2.0, 0.32, 0.7}, {3.0, 0.10, 0.4}, {4.0, 0.05, 0.25}, {7.02, 0.03, 0.05}},
               0.003, 12);
    atInst[SG_INST_EPIANO].miPanning = 118;

    atInst[SG_INST_GUITAR] = Plucked("Nylon guitar", 55, 2.0, 18, 0.18, 1.0, 0.35, 1.1, 6000.0);
    atInst[SG_INST_GUITAR].miPanning = 90;

    {
        double fBase = double(SG_SAMPLE_RATE) / 84;
        // There is no centre copy, just 127 and 129 cycles in the space of 128, so the two beat
        // about 8 times a second at 525 Hz.
        SG_XmInstrument tReed = Looped("Reed organ", 84, 128, SawHarmonics(fBase, 1800.0, 0.9), {-1, 1}, 16);
        tReed.mtVolumeEnvelope = Envelope(5, 10, 56, 12);
        tReed.miFadeout = 0x300;
        tReed.miPanning = 160;
        atInst[SG_INST_REED] = tReed;
    }

    {
        SG_Random tRng(17);
        SG_Buffer tBuf;
        SG_AddNoiseBurst(tBuf, tRng, 0.0, 0.12, 7000.0, 1.2, 1.0, 0.03, 0.012);
        SG_FadeEdges(tBuf, 0.0, 0.02);
        // Noise has no fundamental; giving note 60 here makes that note play the sample at its
        // original speed.
        SG_XmInstrument tShaker = Finish("Shaker", tBuf, SG_MidiToHz(60), 0, 0);
        tShaker.miPanning = 170;
        atInst[SG_INST_SHAKER] = tShaker;
    }
    {
        SG_Random tRng(18);
        SG_Buffer tBuf;
        double fHz = SG_MidiToHz(40);
        SG_AddTone(tBuf, 0.0, 1.6, fHz, 1.0,
                   {{1.0, 1.0, 0.6}, {1.5, 0.35, 0.4}, {1.99, 0.18, 0.3}, {2.44, 0.08, 0.2}}, 0.004);
        SG_Buffer tThump;
        SG_AddNoiseBurst(tThump, tRng, 0.0, 0.08, 300.0, 0.8, 0.6, 0.02, 0.002);
        // Adding by index works because the thump lasts 0.08 s and the tone 1.6 s.
        for (size_t i = 0; i < tThump.size(); ++i)
            tBuf[i] += tThump[i];
        SG_FadeEdges(tBuf, 0.0, 0.1);
        SG_XmInstrument tTimp = Finish("Soft timpani", tBuf, fHz, 0, 0);
        tTimp.mtVolumeEnvelope = Envelope(0, 1, 64, 16);
        tTimp.miPanning = 128;
        atInst[SG_INST_TIMPANI] = tTimp;
    }

    atInst[SG_INST_TRIANGLE] =
        Struck("Triangle", 88, 1.8, {{1.0, 1.0, 1.1}, {2.32, 0.45, 0.8}, {3.86, 0.3, 0.6}, {5.3, 0.18, 0.4}},
               0.001, 14);
    atInst[SG_INST_TRIANGLE].miPanning = 190;

    atInst[SG_INST_GLOCKENSPIEL] =
        Struck("Glockenspiel", 91, 1.8, {{1.0, 1.0, 1.2}, {2.76, 0.25, 0.3}, {5.4, 0.08, 0.1}}, 0.001, 12);
    atInst[SG_INST_GLOCKENSPIEL].miPanning = 170;

    atInst[SG_INST_PIZZICATO] = Plucked("Pizzicato", 60, 0.9, 12, 0.3, 0.28, 0.3, 1.1, 4500.0);
    atInst[SG_INST_PIZZICATO].miPanning = 96;

    {
        double fBase = double(SG_SAMPLE_RATE) / 84;
        std::vector<LoopHarmonic> atHarm;
        for (int k = 1; k * fBase < 6000.0; ++k)
        {
            double f = k * fBase;
            // reedy in the middle, soft at the top
            double fTop = 1.0 / (1.0 + std::pow(f / 2800.0, 2.0));
            // Dividing by the square root of k falls more gently than the choir's 1/k, so upper
            // harmonics stay stronger until fTop, one half at 2800 Hz, takes them down.
            atHarm.push_back({k, (0.3 + Formant(f, 1150.0, 450.0) + 0.12 * Formant(f, 2900.0, 500.0)) * fTop /
                                     std::sqrt(k)});
        }
        SG_XmInstrument tOboe = Looped("Oboe", 84, 64, atHarm, {0}, 19);
        tOboe.mtVolumeEnvelope = Envelope(4, 10, 52, 12);
        tOboe.miFadeout = 0x300;
        tOboe.miVibratoSweep = 40;
        tOboe.miVibratoDepth = 3;
        tOboe.miVibratoRate = 20;
        tOboe.miPanning = 150;
        atInst[SG_INST_OBOE] = tOboe;
    }
    return atInst;
}
