/*
 * Checks particles from their motion to the pixels they leave, with a hand-driven clock in place
 * of the real one. A test builds a particle, adds it to the manager, moves gNow forward and calls
 * Update and then Draw on a 200 x 150 screen in memory. The manager owns what it was given and
 * frees it when its life ends or on Cleanup, while a particle updated without the manager is
 * deleted by its test. The last test lets a generator fill the manager through the global
 * pointers.
 */
#include "MemoryScreen.h"
#include "PngTestFiles.h"
#include "TestSupport.h"

#include "PL_Base.h"
#include "PL_Font.h"
#include "PL_OS.h"
#include "PL_ParticleManager.h"
#include "PL_ResourceManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <vector>

namespace
{
// Milliseconds, advanced only by the tests, so that ages and positions come out the same on each
// run.
int gNow = 0;
int ParticleClock()
{
    return gNow;
}

class PausableBase : public PL_Base
{
  public:
    int IsPaused() override { return mbPaused; }
    int mbPaused = 0;
};

class ParticleTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The clock has to be set and hooked in before a particle is made, because Init stores the
        // current time as the last update.
        gNow = 1000;
        gpfnParticleTickCount = ParticleClock;
        gptPL_Base = &base;
        manager.Init();
    }
    void TearDown() override
    {
        // Particles go before the image sets, since they point at images inside them.
        manager.Cleanup();
        for (PL_ImageSet* set : sets)
            PL_GraphicsManager::FreeImageSet_FromResourceManager(set);
        gptPL_Base = nullptr;
        gpfnParticleTickCount = PL_TickCount;
    }

    // The caller owns the result until it passes it to the manager. The set-up runs after Init, so
    // it overrides the defaults.
    PL_Particle* Make(const std::function<void(PL_Particle&)>& setUp = nullptr)
    {
        PL_Particle* p = new PL_Particle;
        p->Init();
        if (setUp)
            setUp(*p);
        return p;
    }
    PL_Image* Solid(int w, int h, uint32_t word)
    {
        sets.push_back(MakeSolidSet(w, h, word));
        return &sets.back()->mpImages[0];
    }
    // Walks forward and checks each back link and the tail on the way, so a bad unlink shows up
    // even when the order looks right.
    std::vector<PL_Particle*> List()
    {
        std::vector<PL_Particle*> out;
        PL_Particle* prev = nullptr;
        for (PL_Particle* p = manager.mpHead; p; prev = p, p = p->mpNext)
        {
            EXPECT_EQ(prev, p->mpPrev);
            out.push_back(p);
        }
        EXPECT_EQ(prev, manager.mpTail);
        return out;
    }

    // Members are destroyed in reverse order, so the screen, declared first, outlives the manager
    // and the base.
    MemoryScreen screen{200, 150};
    PausableBase base;
    PL_ParticleManager manager;
    std::vector<PL_ImageSet*> sets;
};

TEST_F(ParticleTest, InitDefaults)
{
    PL_Particle* p = Make();
    EXPECT_EQ(gNow, p->miLastUpdateTickCount);
    EXPECT_EQ(0, p->mbStarted);
    EXPECT_EQ(0.0f, p->mfAge);
    EXPECT_EQ(0.5f, p->mfStartX);
    EXPECT_EQ(0.5f, p->mfStartY);
    EXPECT_EQ(1.0f, p->mfScale);
    EXPECT_EQ(1.0f, p->mfScaleEnd);
    // The AND of the four colours is all ones only if each of them is opaque white.
    EXPECT_EQ(0xFFFFFFFFu, p->mulColor & p->mulColor2 & p->mulColorEnd & p->mulColor2End);
    EXPECT_EQ(2000, p->miLifeTime);
    EXPECT_EQ(-1, p->miFadeStartTime);
    EXPECT_EQ(nullptr, p->mpImage);
    EXPECT_EQ(nullptr, p->mpFont);
    delete p;
}

// In the acceleration case the first half second gives speed 0.5 and x 0.75, the second gives
// speed 1 and x 1.25. For a jerk of 1 the expected acceleration grows by 1.25 a second. In one
// step of a second that gives acceleration 1.25, speed 1.25 and y 0.5 + 1.25 = 1.75. The result
// depends on the step size, which is why the steps are part of each case.
TEST_F(ParticleTest, Motion)
{
    struct Case
    {
        const char* name;
        std::function<void(PL_Particle&)> setUp;
        std::vector<int> steps; // ms per update
        float x, y, angle, accelY;
    } cases[] = {
        {"start position copied",
         [](PL_Particle& p) { p.mfStartX = 0.25f, p.mfStartY = 0.75f; },
         {0},
         0.25f,
         0.75f,
         0,
         0},
        {"velocity",
         [](PL_Particle& p) { p.mfVelocityX = 0.1f, p.mfVelocityY = -0.2f; },
         {1000},
         0.6f,
         0.3f,
         0,
         0},
        // Velocity first, then position, each step with the values just computed.
        {"acceleration",
         [](PL_Particle& p) { p.mfAccelX = 1, p.mfAccelY = 0.5f; },
         {500, 500},
         1.25f,
         0.875f,
         0,
         0.5f},
        {"jerk", [](PL_Particle& p) { p.mfJerkY = 1; }, {1000}, 0.5f, 1.75f, 0, 1.25f},
        {"jerk over two seconds",
         [](PL_Particle& p) { p.mfJerkY = 1; },
         {500, 500, 500, 500},
         0.5f,
         0.5f + 3.125f,
         0,
         2.5f},
        {"spin", [](PL_Particle& p) { p.mfAngularVelocity = 90; }, {250, 250}, 0.5f, 0.5f, 45, 0},
    };
    for (const Case& c : cases)
    {
        PL_Particle* p = Make(c.setUp);
        // Long enough that no case comes near the end of its life.
        p->miLifeTime = 100000;
        for (int ms : c.steps)
        {
            gNow += ms;
            p->Update();
        }
        EXPECT_NEAR(c.x, p->mfX, 1e-5) << c.name;
        EXPECT_NEAR(c.y, p->mfY, 1e-5) << c.name;
        EXPECT_NEAR(c.angle, p->mfAngle, 1e-4) << c.name;
        EXPECT_NEAR(c.accelY, p->mfAccelY, 1e-5) << c.name;
        delete p;
    }
}

// Age is the elapsed share of the life time, so 1999 of 2000 ms gives 0.9995, and reaching the
// full time ends the particle. A life time of 0 must not lead to a division: with no time passed
// the age is 0, and one millisecond later the particle is gone.
TEST_F(ParticleTest, LifeEndsInTheManagersUpdate)
{
    struct Case
    {
        int lifeTime, elapsed;
        bool alive;
        float age; // while alive
    } cases[] = {
        {2000, 1000, true, 0.5f}, {2000, 1999, true, 0.9995f},
        {2000, 2000, false, 1},   {2000, 5000, false, 1},
        {0, 0, true, 0},          {0, 1, false, 1},
    };
    for (const Case& c : cases)
    {
        PL_Particle* p = Make([&](PL_Particle& q) { q.miLifeTime = c.lifeTime; });
        manager.Add(p);
        gNow += c.elapsed;
        manager.Update();
        // Only the pointer is compared here, as the particle may have been freed. Its age is read
        // only when it is expected to be alive.
        EXPECT_EQ(c.alive, manager.mpHead == p) << c.lifeTime << " after " << c.elapsed;
        if (c.alive)
        {
            EXPECT_NEAR(c.age, p->mfAge, 1e-5) << c.lifeTime << " after " << c.elapsed;
        }
        manager.Cleanup();
    }

    // Particles leave from anywhere in the list and the links stay whole.
    PL_Particle* a = Make([](PL_Particle& p) { p.miLifeTime = 3000; });
    PL_Particle* b = Make([](PL_Particle& p) { p.miLifeTime = 1000; });
    PL_Particle* c = Make([](PL_Particle& p) { p.miLifeTime = 2000; });
    PL_Particle* d = Make([](PL_Particle& p) { p.miLifeTime = 1000; });
    for (PL_Particle* p : {a, b, c, d})
        manager.Add(p);
    EXPECT_EQ((std::vector<PL_Particle*>{a, b, c, d}), List());
    // The first step removes b from the middle and d from the tail in one pass, the second removes
    // c, and the third empties the list.
    gNow += 1000;
    manager.Update();
    EXPECT_EQ((std::vector<PL_Particle*>{a, c}), List());
    gNow += 1000;
    manager.Update();
    EXPECT_EQ((std::vector<PL_Particle*>{a}), List());
    gNow += 1000;
    manager.Update();
    EXPECT_EQ(nullptr, manager.mpHead);
    EXPECT_EQ(nullptr, manager.mpTail);
}

TEST_F(ParticleTest, PauseFreezesWithoutAJump)
{
    PL_Particle* p = Make([](PL_Particle& q) { q.mfVelocityX = 0.1f; });
    manager.Add(p);
    gNow += 500;
    manager.Update();
    base.mbPaused = 1;
    gNow += 5000;
    // An update during a pause adds no age but still has to take over the current time. Otherwise
    // the next one would count 5500 ms, more than the whole life of 2000 ms.
    manager.Update();
    EXPECT_NEAR(0.25f, p->mfAge, 1e-6);
    EXPECT_NEAR(0.55f, p->mfX, 1e-6);
    base.mbPaused = 0;
    gNow += 500;
    manager.Update();
    // Two running spells of 500 ms are half the life and move x by 2 x 0.05.
    EXPECT_NEAR(0.5f, p->mfAge, 1e-6);
    EXPECT_NEAR(0.6f, p->mfX, 1e-6);
}

// The fade runs from its start to the end of life. With life 2000 and start 1000, at 1500 half of
// it is left, so white on black shows about 127; at 1900 a tenth is left, about 25. A start of -1
// means no fade.
TEST_F(ParticleTest, FadeOfAnImageParticle)
{
    PL_Image* white = Solid(4, 4, 0xFFFFFFFF);
    struct Case
    {
        int lifeTime, fadeStart, elapsed;
        int brightness;
    } cases[] = {
        {2000, 1000, 0, 255},
        {2000, 1000, 999, 255},
        {2000, 1000, 1000, 255},
        {2000, 1000, 1500, 127},
        {2000, 1000, 1900, 25},
        {2000, 0, 1000, 127},
        {2000, -1, 1900, 255},
        // A fade that starts at the end of life is one millisecond long: nothing to see.
        {2000, 2000, 1999, 255},
    };
    for (const Case& c : cases)
    {
        screen.Fill(0);
        PL_Particle* p = Make(
            [&](PL_Particle& q)
            {
                q.mpImage = white;
                q.miLifeTime = c.lifeTime;
                q.miFadeStartTime = c.fadeStart;
            });
        manager.Add(p);
        gNow += c.elapsed;
        manager.Update();
        manager.Draw();
        // The particle starts in the middle of the 200 x 150 screen, which is pixel (100, 75). The
        // margin of 2 allows for rounding in the blend.
        EXPECT_NEAR(c.brightness, (int)(screen.At(100, 75) & 0xFF), 2)
            << "fade from " << c.fadeStart << " at " << c.elapsed;
        manager.Cleanup();
    }
}

// Culling goes by the particle's centre and not by the picture's size. At x 1.2 the centre is at
// pixel 240 and the left edge at 190, so ten columns would show, yet nothing may be drawn. The
// limit of 1.2 is itself outside for x but inside for y, and -0.2 is inside for both.
TEST_F(ParticleTest, OffScreenImagesAreNotDrawn)
{
    // A picture half the screen across reaches onto it from just beyond the limits.
    PL_Image* big = Solid(100, 100, 0xFFFFFFFF);
    struct Case
    {
        float x, y;
        bool drawn;
    } cases[] = {
        {1.19f, 0.5f, true}, {1.2f, 0.5f, false},   {0.5f, 1.2f, true},  {0.5f, 1.21f, false},
        {-0.2f, 0.5f, true}, {-0.21f, 0.5f, false}, {0.5f, -0.2f, true}, {0.5f, -0.21f, false},
    };
    for (const Case& c : cases)
    {
        screen.Fill(0);
        // A frame number other than 0 makes it visible that Draw stored it in the manager.
        miFrameCount = 7;
        screen.Manager().miLastParticleFrameCtr = 0;
        PL_Particle* p = Make(
            [&](PL_Particle& q)
            {
                q.mpImage = big;
                q.mfStartX = c.x;
                q.mfStartY = c.y;
            });
        manager.Add(p);
        // No Update comes before Draw, so the start position must already be in effect.
        manager.Draw();
        EXPECT_EQ(c.drawn, !screen.Changed(0).Empty()) << c.x << "," << c.y;
        // Drawn or culled, the frame counts as one with particles.
        EXPECT_EQ(7, screen.Manager().miLastParticleFrameCtr);
        manager.Cleanup();
    }
    miFrameCount = 0;
}

TEST_F(ParticleTest, LaterParticlesDrawOnTop)
{
    manager.Add(Make([&](PL_Particle& p) { p.mpImage = Solid(10, 10, 0xFFFF0000); }));
    manager.Add(Make([&](PL_Particle& p) { p.mpImage = Solid(10, 10, 0xFF00FF00); }));
    manager.Draw();
    EXPECT_EQ(0x00FF00u, screen.At(100, 75));
}

TEST_F(ParticleTest, TextParticleMixesColoursAndScale)
{
    // One glyph of 8 x 10 pixels, opaque, centred on the particle.
    PL_ImageSet* glyphs = MakeGlyphSet(
        10, [](int c) { return c == 'A' ? 8 : 0; }, 0);
    sets.push_back(glyphs);
    // The font is put together by hand from locals, so it needs no resource files.
    PL_FontDesc desc{"T", "", 0, 0, 0, 0, 0};
    PL_Font font = PL_Font();
    font.mpFontDesc = &desc;
    font.mpImageSet = glyphs;

    PL_Particle* p = Make(
        [&](PL_Particle& q)
        {
            q.mpFont = &font;
            q.mcText = "A";
            q.mulColor = 0xFFFF0000;
            q.mulColorEnd = 0xFF0000FF;
            q.miLifeTime = 2000;
        });
    manager.Add(p);
    gNow += 1000;
    manager.Update();
    manager.Draw();
    MemoryScreen::Box box = screen.Changed(0);
    ASSERT_FALSE(box.Empty());
    EXPECT_EQ(8, box.Width());
    EXPECT_EQ(10, box.Height());
    // Right and bottom are the last changed pixels, hence the 1 added before halving: columns 96
    // to 103 have their middle at 100.
    EXPECT_NEAR(100, (box.left + box.right + 1) / 2.0, 1);
    EXPECT_NEAR(75, (box.top + box.bottom + 1) / 2.0, 1);
    // Half way from red to blue each channel is half of 255, cut to 0x7F.
    EXPECT_EQ(0x7F007Fu, screen.At(100, 75));

    // Half way from scale 1 to 3 the glyph is twice its size.
    screen.Fill(0);
    p->mfScaleEnd = 3;
    // Draw works out scale, colour and fade from the age stored by the last Update, so changed
    // fields take effect without another one.
    p->Draw();
    box = screen.Changed(0);
    EXPECT_NEAR(16, box.Width(), 1);
    EXPECT_NEAR(20, box.Height(), 1);

    // Fading from the start, at half its life the text is at half alpha.
    screen.Fill(0);
    p->mfScaleEnd = 1;
    p->miFadeStartTime = 0;
    p->Draw();
    // Red is already down to 0x7F by the colour mix, and half alpha over black halves it again.
    EXPECT_NEAR(0x3E, (int)(screen.At(100, 75) >> 16), 2);

    // Nothing to show without text.
    screen.Fill(0);
    p->mcText = "";
    p->Draw();
    EXPECT_TRUE(screen.Changed(0).Empty());
}

TEST_F(ParticleTest, GeneratorEmitsRisingSparkles)
{
    TempDir dir;
    ScopedWorkingDirectory cwd(dir.Path());
    mkdir(dir.File("Graphics").c_str(), 0755);
    // Eight pixels in a row, each made a frame of its own by the list below, so a particle's frame
    // number can be checked.
    dir.Write("Graphics/Particles.png", png_test::Encode(8, 1, std::vector<uint32_t>(8, 0xFFFFFFFF), true));
    std::string frames;
    for (int i = 0; i < 8; i++)
        frames += "xywh " + std::to_string(i) + " 0 1 1\n";
    dir.Write("Graphics/Particles_ims.txt", frames);
    // The working directory has just changed, so the base location is reset before anything loads
    // from it, and once more at the end to drop the temporary folder.
    PL_ResetBaseResourcesLocation();
    PL_ResourceManager cache;
    cache.Init();
    gptResourceManager = &cache;
    gptParticleManager = &manager;
    {
        // The generator already has its image set once it is constructed, so the files and the
        // global cache must be ready first. The inner block ends its life before the cache is
        // cleaned up.
        PL_ParticleGenerator generator;
        ASSERT_NE(nullptr, generator.mpImageSet);
        generator.mfX = 0.3f;
        generator.mfY = 0.7f;
        int emitted = 0;
        // The loop variable and the clock advance together in steps of 5 ms, with the first update
        // at 0.
        for (int ms = 0; ms <= 2000; ms += 5, gNow += 5)
        {
            generator.Update();
            for (PL_Particle* p = manager.mpHead; p; p = p->mpNext, emitted++)
            {
                EXPECT_EQ(0.3f, p->mfStartX);
                EXPECT_EQ(0.7f, p->mfStartY);
                EXPECT_TRUE(p->mfScale >= 0.5f && p->mfScale <= 0.7f) << p->mfScale;
                EXPECT_TRUE(p->mfScaleEnd >= 0.7f && p->mfScaleEnd <= 0.9f) << p->mfScaleEnd;
                EXPECT_TRUE(p->miLifeTime >= 700 && p->miLifeTime <= 1000) << p->miLifeTime;
                EXPECT_EQ(0, p->miFadeStartTime);
                // Speeds are checked as pixels a second on an 800 x 600 screen turned into
                // fractions. A negative y speed points up, so sparkles rise by 50 to 75 pixels a
                // second.
                EXPECT_LE(std::abs(p->mfVelocityX), 15 / 800.0f + 1e-6f);
                EXPECT_TRUE(p->mfVelocityY <= -50 / 600.0f + 1e-6f && p->mfVelocityY >= -75 / 600.0f - 1e-6f);
                EXPECT_LE(std::abs(p->mfAngularVelocity), 10.0f);
                // The image points into the set's own frame array, so subtracting its start gives
                // the frame index.
                int frame = (int)(p->mpImage - generator.mpImageSet->mpImages);
                EXPECT_TRUE(frame >= 4 && frame <= 7) << frame;
            }
            // Emptying the manager after each step makes sure that each particle is counted just
            // once.
            manager.Cleanup();
        }
        // One every 80 to 120 ms, the first at once.
        EXPECT_GE(emitted, 2000 / 120);
        EXPECT_LE(emitted, 2000 / 80 + 1);
    }
    gptParticleManager = nullptr;
    cache.Cleanup();
    gptResourceManager = nullptr;
    PL_ResetBaseResourcesLocation();
}

} // namespace
