/*
 * Builds sound in float buffers by adding sines and filtered noise, then shapes the result and
 * converts it to 16-bit samples. The generators convert seconds to sample indices, grow the buffer
 * if needed and add to what is already there, so overlapping notes mix. Filtering, room, trimming,
 * fades and scaling then rework a buffer in place. Values may pass full scale along the way, since
 * clipping happens only in the final conversion.
 */
#include "SG_Dsp.h"

#include <algorithm>
#include <cmath>

// Rounds to the nearest sample: 0.002 s is 88.2, so 88.
int SG_Samples(double fSeconds)
{
    return int(std::lround(fSeconds * SG_SAMPLE_RATE));
}

// Equal temperament around note 69 = 440 Hz; 12 notes up doubles it, so 81 gives 880 Hz.
double SG_MidiToHz(double fMidi)
{
    return 440.0 * std::pow(2.0, (fMidi - 69.0) / 12.0);
}

// Never shortens the buffer, and new samples are silent, so existing sound is kept.
void SG_Reserve(SG_Buffer& tBuf, int iLength)
{
    if (int(tBuf.size()) < iLength)
        tBuf.resize(iLength, 0.0f);
}

// fStartSec must not be negative, because it becomes an index into the buffer.
void SG_AddPartial(SG_Buffer& tBuf, double fStartSec, double fDurSec, double fHz, double fAmp, double fTau,
                   double fAttackSec, double fPhase)
{
    // Partials from 19,845 Hz up are dropped, as they come too near half the sample rate, beyond
    // which they would fold back as false tones. The buffer doesn't grow in that case.
    if (fHz >= SG_SAMPLE_RATE * 0.45)
        return;
    const int iStart = SG_Samples(fStartSec);
    const int iLen = SG_Samples(fDurSec);
    SG_Reserve(tBuf, iStart + iLen);
    const double fStep = 2.0 * SG_PI * fHz / SG_SAMPLE_RATE;
    // Factor per sample; multiplied up over fTau seconds it brings the level down to 1/e, about
    // 37%.
    const double fDecay = std::exp(-1.0 / (fTau * SG_SAMPLE_RATE));
    // At least 1, because the ramp divides by it.
    const int iAttack = std::max(1, SG_Samples(fAttackSec));
    // The release lasts 529 samples at most, and no more than a quarter of a short note.
    const int iRelease = std::max(1, std::min(iLen / 4, SG_Samples(0.012)));
    double fEnv = 1.0;
    for (int i = 0; i < iLen; ++i)
    {
        double fA = i < iAttack ? double(i) / iAttack : 1.0;
        // a partial that is cut off while still sounding would click
        if (i >= iLen - iRelease)
            fA *= double(iLen - i) / iRelease;
        tBuf[iStart + i] += float(fAmp * fA * fEnv * std::sin(fPhase + fStep * i));
        // Decay waits for the attack to end, so the envelope reaches full level before it falls.
        if (i >= iAttack)
            fEnv *= fDecay;
    }
}

void SG_AddGlide(SG_Buffer& tBuf, double fStartSec, double fDurSec, double fHz0, double fHz1, double fAmp,
                 double fTau, double fAttackSec)
{
    const int iStart = SG_Samples(fStartSec);
    const int iLen = SG_Samples(fDurSec);
    SG_Reserve(tBuf, iStart + iLen);
    const double fDecay = std::exp(-1.0 / (fTau * SG_SAMPLE_RATE));
    const int iAttack = std::max(1, SG_Samples(fAttackSec));
    const int iRelease = std::max(1, std::min(iLen / 4, SG_Samples(0.012)));
    double fEnv = 1.0, fPhase = 0.0;
    for (int i = 0; i < iLen; ++i)
    {
        double fT = double(i) / iLen;
        // Equal times give equal pitch ratios: from 400 to 100 Hz, the halfway point is 200 Hz.
        // Both ends must be above zero.
        double fHz = fHz0 * std::pow(fHz1 / fHz0, fT);
        // The phase is summed step by step because the frequency keeps changing; multiplying the
        // current frequency by the time would give the wrong pitch.
        fPhase += 2.0 * SG_PI * fHz / SG_SAMPLE_RATE;
        double fA = i < iAttack ? double(i) / iAttack : 1.0;
        if (i >= iLen - iRelease)
            fA *= double(iLen - i) / iRelease;
        tBuf[iStart + i] += float(fAmp * fA * fEnv * std::sin(fPhase));
        if (i >= iAttack)
            fEnv *= fDecay;
    }
}

void SG_AddTone(SG_Buffer& tBuf, double fStartSec, double fDurSec, double fHz, double fAmp,
                const std::vector<SG_Partial>& atPartials, double fAttackSec)
{
    for (const SG_Partial& tP : atPartials)
        SG_AddPartial(tBuf, fStartSec, fDurSec, fHz * tP.mfRatio, fAmp * tP.mfAmp, tP.mfTau, fAttackSec);
}

// Draws noise once per sample from the caller's generator, so a different duration changes how
// many values are drawn.
void SG_AddNoiseBurst(SG_Buffer& tBuf, SG_Random& tRng, double fStartSec, double fDurSec, double fCentreHz,
                      double fQ, double fAmp, double fTau, double fAttackSec)
{
    const int iStart = SG_Samples(fStartSec);
    const int iLen = SG_Samples(fDurSec);
    SG_Reserve(tBuf, iStart + iLen);
    SG_Biquad tFilter = SG_Biquad::BandPass(fCentreHz, fQ);
    const double fDecay = std::exp(-1.0 / (fTau * SG_SAMPLE_RATE));
    const int iAttack = std::max(1, SG_Samples(fAttackSec));
    const int iRelease = std::max(1, std::min(iLen / 4, SG_Samples(0.005)));
    double fEnv = 1.0;
    for (int i = 0; i < iLen; ++i)
    {
        double fA = i < iAttack ? double(i) / iAttack : 1.0;
        if (i >= iLen - iRelease)
            fA *= double(iLen - i) / iRelease;
        tBuf[iStart + i] += float(fAmp * fA * fEnv * tFilter.Process(float(tRng.Noise())));
        if (i >= iAttack)
            fEnv *= fDecay;
    }
}

// Coefficients from the well-known audio EQ cookbook.
SG_Biquad SG_Biquad::LowPass(double fHz, double fQ)
{
    // The cap keeps w below pi, so the sine and fAlpha stay positive. fQ must be above zero.
    double w = 2.0 * SG_PI * std::min(fHz, SG_SAMPLE_RATE * 0.45) / SG_SAMPLE_RATE;
    double fAlpha = std::sin(w) / (2.0 * fQ), c = std::cos(w);
    return SG_Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + fAlpha, -2 * c, 1 - fAlpha);
}

SG_Biquad SG_Biquad::HighPass(double fHz, double fQ)
{
    double w = 2.0 * SG_PI * std::min(fHz, SG_SAMPLE_RATE * 0.45) / SG_SAMPLE_RATE;
    double fAlpha = std::sin(w) / (2.0 * fQ), c = std::cos(w);
    return SG_Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + fAlpha, -2 * c, 1 - fAlpha);
}

SG_Biquad SG_Biquad::BandPass(double fHz, double fQ)
{
    double w = 2.0 * SG_PI * std::min(fHz, SG_SAMPLE_RATE * 0.45) / SG_SAMPLE_RATE;
    double fAlpha = std::sin(w) / (2.0 * fQ), c = std::cos(w);
    // unity gain at the centre
    return SG_Biquad(fAlpha, 0, -fAlpha, 1 + fAlpha, -2 * c, 1 - fAlpha);
}

// Transposed direct form II: mfZ1 must be updated before mfZ2, because it needs the previous
// sample's mfZ2.
float SG_Biquad::Process(float fIn)
{
    double fOut = mfB0 * fIn + mfZ1;
    mfZ1 = mfB1 * fIn - mfA1 * fOut + mfZ2;
    mfZ2 = mfB2 * fIn - mfA2 * fOut;
    return float(fOut);
}

// The filter memory carries over between calls, so use a new filter for unrelated sound.
void SG_Biquad::Run(SG_Buffer& tBuf)
{
    for (float& f : tBuf)
        f = Process(f);
}

float SG_Peak(const SG_Buffer& tBuf)
{
    float fPeak = 0.0f;
    for (float f : tBuf)
        fPeak = std::max(fPeak, std::fabs(f));
    return fPeak;
}

double SG_Rms(const SG_Buffer& tBuf)
{
    if (tBuf.empty())
        return 0.0;
    double fSum = 0.0;
    for (float f : tBuf)
        fSum += double(f) * f;
    return std::sqrt(fSum / tBuf.size());
}

void SG_Scale(SG_Buffer& tBuf, double fGain)
{
    for (float& f : tBuf)
        f = float(f * fGain);
}

void SG_NormalizePeak(SG_Buffer& tBuf, double fPeak)
{
    float fNow = SG_Peak(tBuf);
    // A silent or empty buffer stays as it is, avoiding a division by zero.
    if (fNow > 0.0f)
        SG_Scale(tBuf, fPeak / fNow);
}

void SG_FadeEdges(SG_Buffer& tBuf, double fInSec, double fOutSec)
{
    const int n = int(tBuf.size());
    // Fades are limited to the buffer length; where the two overlap, both gains apply.
    const int iIn = std::min(n, SG_Samples(fInSec));
    const int iOut = std::min(n, SG_Samples(fOutSec));
    for (int i = 0; i < iIn; ++i)
        tBuf[i] *= float(i) / iIn;
    for (int i = 0; i < iOut; ++i)
        tBuf[n - 1 - i] *= float(i) / iOut;
}

void SG_TrimTail(SG_Buffer& tBuf, double fThreshold, double fKeepSec)
{
    // If nothing exceeds the threshold this stays 0, and only the first fKeepSec remain.
    int iLast = 0;
    for (int i = 0; i < int(tBuf.size()); ++i)
        if (std::fabs(tBuf[i]) > fThreshold)
            iLast = i;
    int iEnd = std::min(int(tBuf.size()), iLast + SG_Samples(fKeepSec));
    tBuf.resize(iEnd);
}

// Lengthens the buffer so the echoes can ring out: fSize 1 adds 0.8 s, or 35,280 samples. The dry
// signal stays at full level, with the echoes added at fWet.
void SG_Room(SG_Buffer& tBuf, double fWet, double fSize)
{
    // A handful of feedback combs into two all-passes, tuned by ear; mono.
    static const int aiComb[4] = {1557, 1617, 1491, 1422};
    static const int aiAll[2] = {225, 556};
    const int iTail = SG_Samples(0.6 * fSize + 0.2);
    const int n = int(tBuf.size());
    SG_Buffer tOut(n + iTail, 0.0f);
    std::vector<SG_Buffer> atCombs(4), atAlls(2);
    // Entries 0 to 3 belong to the combs, 4 and 5 to the all-passes.
    int aiPos[6] = {0, 0, 0, 0, 0, 0};
    for (int c = 0; c < 4; ++c)
        atCombs[c].assign(int(aiComb[c] * fSize) + 1, 0.0f);
    for (int a = 0; a < 2; ++a)
        atAlls[a].assign(aiAll[a], 0.0f);
    const float fFeedback = 0.78f;
    float afDamp[4] = {0, 0, 0, 0};
    for (int i = 0; i < n + iTail; ++i)
    {
        float fIn = i < n ? tBuf[i] : 0.0f;
        float fSum = 0.0f;
        for (int c = 0; c < 4; ++c)
        {
            SG_Buffer& tLine = atCombs[c];
            float fY = tLine[aiPos[c]];
            // Low-pass inside the loop, so high frequencies fade sooner with each pass. Its
            // weights add up to 1 and the feedback is below 1, so the echoes die away.
            afDamp[c] = fY * 0.65f + afDamp[c] * 0.35f;
            tLine[aiPos[c]] = fIn * 0.25f + afDamp[c] * fFeedback;
            aiPos[c] = (aiPos[c] + 1) % int(tLine.size());
            fSum += fY;
        }
        for (int a = 0; a < 2; ++a)
        {
            SG_Buffer& tLine = atAlls[a];
            float fB = tLine[aiPos[4 + a]];
            // Stored before fSum is replaced, since the line needs this stage's input.
            tLine[aiPos[4 + a]] = fSum + fB * 0.5f;
            fSum = fB - fSum * 0.5f;
            aiPos[4 + a] = (aiPos[4 + a] + 1) % int(tLine.size());
        }
        tOut[i] = fIn + float(fWet) * fSum;
    }
    tBuf.swap(tOut);
}

std::vector<int16_t> SG_ToPcm16(const SG_Buffer& tBuf)
{
    std::vector<int16_t> aiOut(tBuf.size());
    for (size_t i = 0; i < tBuf.size(); ++i)
    {
        // Clamping first prevents integer wrap-around: 1.5 becomes 32767, and -1 becomes -32767.
        double f = std::max(-1.0, std::min(1.0, double(tBuf[i])));
        aiOut[i] = int16_t(std::lround(f * 32767.0));
    }
    return aiOut;
}
