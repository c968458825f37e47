#pragma once

#include <cstdint>

// Our own generator so that every run on every machine makes the same bytes
// (the standard distributions are free to differ between libraries).
class SG_Random
{
  public:
    explicit SG_Random(uint64_t ulSeed) : mulState(ulSeed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}

    uint64_t Next()
    {
        // splitmix64
        uint64_t z = (mulState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // [0, 1)
    double Unit() { return (Next() >> 11) * (1.0 / 9007199254740992.0); }
    // [-1, 1)
    double Noise() { return Unit() * 2.0 - 1.0; }
    double Range(double fLo, double fHi) { return fLo + (fHi - fLo) * Unit(); }
    // inclusive at both ends
    int Int(int iLo, int iHi) { return iLo + int(Next() % uint64_t(iHi - iLo + 1)); }
    bool Chance(double fP) { return Unit() < fP; }

  private:
    uint64_t mulState;
};
