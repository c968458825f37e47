#pragma once

#include "String.h"

#include <cstdint>

class PL_Font;
struct PL_Image;
struct PL_ImageSet;

// One short-lived sprite: a frame of an image set, or a line of text in a bitmap font.
// Made with new, Init, fields set, then handed to PL_ParticleManager::Add, which owns it.
class PL_Particle
{
  public:
    void Init();
    void Update();
    void Draw();
    void Cleanup();

    int32_t miLastUpdateTickCount;
    int32_t mbStarted;
    float mfX; // centre, screen units
    float mfY;
    float mfAngle; // degrees
    float mfAge;   // 0 to 1; the particle dies at 1
    uint32_t mulColor;
    uint32_t mulColor2;
    float mfStartX;
    float mfStartY;
    float mfScale;
    float mfAngularVelocity; // degrees per second
    float mfAccelX;          // screen units per second squared
    float mfAccelY;
    float mfVelocityX; // screen units per second
    float mfVelocityY;
    float mfJerkY; // growth rate of mfAccelY
    uint32_t mulColorEnd;
    uint32_t mulColor2End;
    float mfScaleEnd;
    int32_t miLifeTime;      // ms
    int32_t miFadeStartTime; // ms of life before the linear fade begins; -1 for none
    int32_t miTextFlags;
    String mcText;
    PL_Font* mpFont; // not owned
    PL_Particle* mpNext;
    PL_Particle* mpPrev;
    PL_Image* mpImage; // not owned; when set the particle is a picture and the text is ignored
};

// Every live particle in one list in order of addition; advanced once per frame and drawn
// head to tail, so later ones lie on top.
class PL_ParticleManager
{
  public:
    PL_ParticleManager();

    void Init();
    void Add(PL_Particle* particle);
    void Update();
    void Draw();
    void RemoveAndDelete(PL_Particle* particle);
    void Cleanup();

    PL_Particle* mpHead;
    PL_Particle* mpTail;
};

// A small emitter of rising sparkles from the "Particles" set.
class PL_ParticleGenerator
{
  public:
    PL_ParticleGenerator();
    ~PL_ParticleGenerator();

    void Update();

    int miNextEmitTickCount;
    float mfX;
    float mfY;
    PL_ImageSet* mpImageSet;
};

extern PL_ParticleManager* gptParticleManager;

// Where particles read the time; tests put a clock of their own here.
extern int (*gpfnParticleTickCount)();
