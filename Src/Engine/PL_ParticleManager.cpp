/*
 * Moves, draws and retires short-lived pictures and text lines. Each particle steps itself by the
 * clock time since its last update, and Draw blends its start values into its end values by age.
 * The manager's Update deletes a particle once its age reaches 1, while a generator adds a new one
 * roughly every 100 ms. Add hands ownership to the manager's list, but the font and image a
 * particle points to stay with others.
 */
#include "PL_ParticleManager.h"

#include "PL_Base.h"
#include "PL_Font.h"
#include "PL_GraphicsManager.h"
#include "PL_OS.h"
#include "PL_ResourceManager.h"
#include "Utils.h"

PL_ParticleManager* gptParticleManager = nullptr;
int (*gpfnParticleTickCount)() = PL_TickCount;

namespace
{
inline int Channel(uint32_t colour, int shift)
{
    return (int)((colour >> shift) & 0xFF);
}

// Start and end channel mixed by age, truncated and held to a byte.
inline int MixChannel(uint32_t start, uint32_t end, int shift, float a, float b)
{
    // At age 0.25 a channel going from 0 to 255 gives 63.75, cut to 63.
    return Clamp((int)(Channel(start, shift) * b + Channel(end, shift) * a), 0, 255);
}
} // namespace

// Overwrites every field, so it must run before the caller sets its own. The clock is read here,
// so the first step covers the time since Init.
void PL_Particle::Init()
{
    miLastUpdateTickCount = gpfnParticleTickCount();
    mbStarted = 0;
    mfX = 0;
    mfY = 0;
    mfAngle = 0;
    mfAge = 0;
    mulColor = 0xFFFFFFFF;
    mulColor2 = 0xFFFFFFFF;
    mfStartX = 0.5f;
    mfStartY = 0.5f;
    mfScale = 1.0f;
    mfAngularVelocity = 0;
    mfAccelX = 0;
    mfAccelY = 0;
    mfVelocityX = 0;
    mfVelocityY = 0;
    mfJerkY = 0;
    mulColorEnd = 0xFFFFFFFF;
    mulColor2End = 0xFFFFFFFF;
    mfScaleEnd = 1.0f;
    miLifeTime = 2000;
    miFadeStartTime = -1;
    miTextFlags = 0;
    mcText = "";
    mpFont = nullptr;
    mpNext = nullptr;
    mpPrev = nullptr;
    mpImage = nullptr;
}

void PL_Particle::Update()
{
    int now = gpfnParticleTickCount();
    // The start point is copied at the first update rather than in Init, which lets the caller set
    // it in between.
    if (!mbStarted)
    {
        mfX = mfStartX;
        mfY = mfStartY;
        mbStarted = 1;
    }
    if (!(gptPL_Base && gptPL_Base->IsPaused()))
    {
        float elapsed = (float)(now - miLastUpdateTickCount);
        float dt = elapsed / 1000.0f;
        // A step of 50 ms in a life of 2000 ms adds 0.025. A lifetime below 1 counts as 1 to avoid
        // dividing by zero.
        mfAge += elapsed / (float)(miLifeTime < 1 ? 1 : miLifeTime);
        if (mfAge > 1)
            mfAge = 1;
        // Each step uses the values just computed.
        mfVelocityX += mfAccelX * dt;
        mfAngle += mfAngularVelocity * dt;
        // The raised acceleration feeds the velocity, and that the position, within this same
        // step, so the order of these lines affects the path.
        mfAccelY += 1.25f * mfJerkY * dt;
        mfX += mfVelocityX * dt;
        mfVelocityY += mfAccelY * dt;
        mfY += mfVelocityY * dt;
    }
    // Also while paused, so play resumes without a jump.
    miLastUpdateTickCount = now;
}

void PL_Particle::Draw()
{
    if (mfAge >= 1 || (!mpImage && (!mpFont || mcText.length() == 0)))
        return;
    // Drawn before its first update, the particle would sit at 0, 0. The step taken here can also
    // end its life, hence the second age test.
    if (!mbStarted)
    {
        Update();
        if (mfAge >= 1)
            return;
    }

    // f stays above 1 until the fade begins.
    float fade = 1;
    if (miFadeStartTime >= 0)
    {
        // With a life of 1000 ms and a fade from 600, age 0.75 gives 1 - 150 / 400 = 0.625. Before
        // 600 the result exceeds 1, so it is applied to the alphas only when below 1.
        int span = miLifeTime - miFadeStartTime;
        if (span <= 0)
            span = 1;
        int elapsed = (int)(mfAge * miLifeTime) - miFadeStartTime;
        fade = 1 - (float)elapsed / (float)span;
    }
    if (fade < 0)
        return;

    float a = mfAge, b = 1 - a;
    int alpha = MixChannel(mulColor, mulColorEnd, 24, a, b);
    if (fade < 1)
        alpha = (int)(alpha * fade);
    uint32_t colour = (uint32_t)alpha << 24 | (uint32_t)MixChannel(mulColor, mulColorEnd, 16, a, b) << 16 |
                      (uint32_t)MixChannel(mulColor, mulColorEnd, 8, a, b) << 8 |
                      (uint32_t)MixChannel(mulColor, mulColorEnd, 0, a, b);
    // The second colour's starting alpha is weighted by the first colour's current alpha, so a
    // half-transparent first colour starts the second at about half its own alpha too.
    int alpha2 =
        Clamp((int)(alpha / 255.0f * Channel(mulColor2, 24) * b + Channel(mulColor2End, 24) * a), 0, 255);
    if (fade < 1)
        alpha2 = (int)(alpha2 * fade);
    uint32_t colour2 = (uint32_t)alpha2 << 24 |
                       (uint32_t)MixChannel(mulColor2, mulColor2End, 16, a, b) << 16 |
                       (uint32_t)MixChannel(mulColor2, mulColor2End, 8, a, b) << 8 |
                       (uint32_t)MixChannel(mulColor2, mulColor2End, 0, a, b);
    float scale = mfScale * b + mfScaleEnd * a;

    if (!gptGraphicsManager)
        return;
    // The play screen keeps redrawing while particles were drawn lately.
    gptGraphicsManager->miLastParticleFrameCtr = gptGraphicsManager->GetFrameCtr();

    // A picture takes the scale and fade but none of the mixed colours; those serve text only.
    if (mpImage)
    {
        // One that flew away costs no blit.
        if (mfX >= -0.2f && mfX < 1.2f && mfY >= -0.2f && mfY <= 1.2f)
            gptGraphicsManager->DrawImageRotatedAndScaled(mpImage, mfX, mfY, mfAngle, scale, fade, 0, 0);
        return;
    }
    // The 2 by 2 box starts one unit left of and above the particle, so its centre is the
    // particle's position and the centring flags put the text there.
    mpFont->DrawText(mcText, mfX - 1, mfY - 1, 2, 2, colour, colour2,
                     (unsigned long)miTextFlags | PL_VJUSTIFY_CENTER | PL_HJUSTIFY_CENTER, scale, mfAngle);
}

void PL_Particle::Cleanup() {}

PL_ParticleManager::PL_ParticleManager() : mpHead(nullptr), mpTail(nullptr) {}

// Forgets the list without deleting anything, so it suits only an empty manager; Cleanup is what
// frees particles.
void PL_ParticleManager::Init()
{
    mpHead = nullptr;
    mpTail = nullptr;
}

// The particle must not be in a list already, as its links are overwritten.
void PL_ParticleManager::Add(PL_Particle* particle)
{
    if (!particle)
        return;
    particle->mpNext = nullptr;
    particle->mpPrev = mpTail;
    if (mpTail)
        mpTail->mpNext = particle;
    else
        mpHead = particle;
    mpTail = particle;
}

void PL_ParticleManager::Update()
{
    PL_Particle* particle = mpHead;
    while (particle)
    {
        // Read first, because RemoveAndDelete may free the particle.
        PL_Particle* next = particle->mpNext;
        particle->Update();
        if (particle->mfAge >= 1)
            RemoveAndDelete(particle);
        particle = next;
    }
}

void PL_ParticleManager::Draw()
{
    for (PL_Particle* particle = mpHead; particle; particle = particle->mpNext)
        particle->Draw();
}

void PL_ParticleManager::RemoveAndDelete(PL_Particle* particle)
{
    if (!particle)
        return;
    if (particle->mpPrev)
        particle->mpPrev->mpNext = particle->mpNext;
    else
        mpHead = particle->mpNext;
    if (particle->mpNext)
        particle->mpNext->mpPrev = particle->mpPrev;
    else
        mpTail = particle->mpPrev;
    particle->Cleanup();
    delete particle;
}

void PL_ParticleManager::Cleanup()
{
    // Each removal moves mpHead on, which ends the loop.
    while (mpHead)
        RemoveAndDelete(mpHead);
}

// Takes a reference on the image set that the destructor gives back. Without the set, Update emits
// nothing.
PL_ParticleGenerator::PL_ParticleGenerator()
    : miNextEmitTickCount(gpfnParticleTickCount()), mfX(0), mfY(0), mpImageSet(nullptr)
{
    if (gptResourceManager)
        mpImageSet = gptResourceManager->LoadImageSet("Particles");
}

PL_ParticleGenerator::~PL_ParticleGenerator()
{
    if (gptResourceManager && mpImageSet)
        gptResourceManager->FreeImageSet(mpImageSet);
}

void PL_ParticleGenerator::Update()
{
    int now = gpfnParticleTickCount();
    if (now < miNextEmitTickCount)
        return;
    // The random factor of about 0.8 to 1.2 spreads emission around 100 ms. It counts from now, so
    // a late frame yields one particle rather than a burst to catch up.
    miNextEmitTickCount = now + (int)(100 * (PL_Random(80, 120) / 100.0f));
    if (!gptParticleManager || !mpImageSet)
        return;
    PL_Particle* particle = new PL_Particle;
    particle->Init();
    particle->mfStartX = mfX;
    particle->mfStartY = mfY;
    particle->mfScale = PL_Random(50, 70) / 100.0f;
    particle->mfScaleEnd = PL_Random(70, 90) / 100.0f;
    particle->miLifeTime = PL_Random(700, 1000);
    // Fading from 0 spans the whole life: at age 0.5 the particle is at half strength.
    particle->miFadeStartTime = 0;
    particle->mfVelocityX = PL_Random(-15, 15) / 800.0f;
    particle->mfVelocityY = -PL_Random(50, 75) / 600.0f;
    particle->mfAngularVelocity = (float)PL_Random(-10, 10);
    int frame = PL_Random(4, 7);
    // A set with too few frames yields no particle. It is not in the manager's list yet, so it is
    // deleted directly.
    if (frame >= mpImageSet->miNumImages)
    {
        delete particle;
        return;
    }
    particle->mpImage = &mpImageSet->mpImages[frame];
    gptParticleManager->Add(particle);
}
