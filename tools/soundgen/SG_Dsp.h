#pragma once

#include <cstdint>
#include <vector>

#include "SG_Random.h"

// Sound is built as float samples at 44,100 Hz, full scale = 1.
constexpr int SG_SAMPLE_RATE = 44100;
constexpr double SG_PI = 3.14159265358979323846;

using SG_Buffer = std::vector<float>;

int SG_Samples(double fSeconds);
double SG_MidiToHz(double fMidi);

// Grows the buffer when needed so that recipes can mix freely past the end.
void SG_Reserve(SG_Buffer& tBuf, int iLength);

// One decaying sine partial: linear attack, exponential decay with time constant fTau (s).
void SG_AddPartial(SG_Buffer& tBuf, double fStartSec, double fDurSec, double fHz, double fAmp, double fTau,
                   double fAttackSec = 0.002, double fPhase = 0.0);

// A sine whose frequency glides exponentially from fHz0 to fHz1.
void SG_AddGlide(SG_Buffer& tBuf, double fStartSec, double fDurSec, double fHz0, double fHz1, double fAmp,
                 double fTau, double fAttackSec = 0.003);

// A bell-like tone: partials at the given ratios, higher ones dying faster.
struct SG_Partial
{
    double mfRatio;
    double mfAmp;
    double mfTau;
};
void SG_AddTone(SG_Buffer& tBuf, double fStartSec, double fDurSec, double fHz, double fAmp,
                const std::vector<SG_Partial>& atPartials, double fAttackSec = 0.002);

// Noise burst through a band-pass, exponential decay.
void SG_AddNoiseBurst(SG_Buffer& tBuf, SG_Random& tRng, double fStartSec, double fDurSec, double fCentreHz,
                      double fQ, double fAmp, double fTau, double fAttackSec = 0.001);

class SG_Biquad
{
  public:
    static SG_Biquad LowPass(double fHz, double fQ = 0.7071);
    static SG_Biquad HighPass(double fHz, double fQ = 0.7071);
    static SG_Biquad BandPass(double fHz, double fQ);
    float Process(float fIn);
    void Run(SG_Buffer& tBuf);

  private:
    SG_Biquad(double fB0, double fB1, double fB2, double fA0, double fA1, double fA2)
        : mfB0(fB0 / fA0), mfB1(fB1 / fA0), mfB2(fB2 / fA0), mfA1(fA1 / fA0), mfA2(fA2 / fA0)
    {
    }
    double mfB0 = 1, mfB1 = 0, mfB2 = 0, mfA1 = 0, mfA2 = 0;
    double mfZ1 = 0, mfZ2 = 0;
};

float SG_Peak(const SG_Buffer& tBuf);
double SG_Rms(const SG_Buffer& tBuf);
void SG_Scale(SG_Buffer& tBuf, double fGain);
void SG_NormalizePeak(SG_Buffer& tBuf, double fPeak);
// Short fades at both ends so that no file starts or stops with a step.
void SG_FadeEdges(SG_Buffer& tBuf, double fInSec, double fOutSec);
// Cuts the silent tail (below fThreshold) but keeps fKeepSec after the last louder sample.
void SG_TrimTail(SG_Buffer& tBuf, double fThreshold, double fKeepSec);
// A small room so that dry synthetic tones sit in a space.
void SG_Room(SG_Buffer& tBuf, double fWet, double fSize);

std::vector<int16_t> SG_ToPcm16(const SG_Buffer& tBuf);
