/*
 * Plain helper functions for angles, distances, hashes, packed colours, random numbers and counted
 * heap memory. Most keep no state. The exceptions are the angle table, which
 * InitGetAngleFastLookupTable must fill before GetAngleFast reads it, the C random generator that
 * PL_SetRandomSeed seeds, and the two allocation counters. Memory from PL_Alloc has to go back
 * through PL_Free or PL_SafeFree, or the active count drifts.
 */
#include "Utils.h"

#include "TextUtils.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

float mafGetAngleFastLookupTable[65][65];

float ProjectAngleX(float angle, float length)
{
    return sinf(angle) * length;
}

float ProjectAngleY(float angle, float length)
{
    return cosf(angle) * length;
}

// atanf covers only half a turn, so a negative y adds the other half, and the loop brings the
// result below one full turn. (0, -1) gives 0 + 6.28318 + 3.14159, reduced to 3.14159. With y zero
// the division is skipped, and (0, 0) yields 4.712385.
float GetAngle(float x, float y)
{
    if (y == 0.0f)
        return x > 0.0f ? 1.570795f : 4.712385f;
    float a = atanf(x / y) + 6.28318f;
    if (y < 0.0f)
        a += 3.14159f;
    while (a >= 6.28318f)
        a -= 6.28318f;
    return a;
}

void InitGetAngleFastLookupTable()
{
    for (int x = -32; x <= 32; x++)
        for (int y = -32; y <= 32; y++)
            mafGetAngleFastLookupTable[x + 32][y + 32] = GetAngle((float)x, (float)y);
}

// Halves both components until the larger one fits the table, which roughly keeps their ratio.
// (100, 40) becomes (25, 10) and reads entry [57][42].
float GetAngleFast(int x, int y)
{
    if (abs(x) > abs(y))
    {
        while (x < -32 || x > 32)
        {
            x >>= 1;
            y >>= 1;
        }
    }
    else
    {
        while (y < -32 || y > 32)
        {
            x >>= 1;
            y >>= 1;
        }
    }
    // Shifting rounds negative values down, so the smaller component can end one step
    // outside the table (-2111, 2111 gives -33, 32).
    x = Clamp(x, -32, 32);
    y = Clamp(y, -32, 32);
    return mafGetAngleFastLookupTable[x + 32][y + 32];
}

int Dist(int x1, int y1, int x2, int y2)
{
    return (int)FDist((float)x1, (float)y1, (float)x2, (float)y2);
}

float FDist(float x1, float y1, float x2, float y2)
{
    float dx = x2 - x1;
    float dy = y2 - y1;
    return sqrtf(dx * dx + dy * dy);
}

// Projects the point onto the segment, with t running from 0 at the first end to 1 at the second;
// outside that range the nearer end counts. Point (5, 3) against (0, 0)-(10, 0) gives t = 0.5 and
// distance 3.
int GetDistanceFromPointToLine(int px, int py, int x1, int y1, int x2, int y2)
{
    int length = Dist(x1, y1, x2, y2);
    if (length == 0)
        return Dist(px, py, x1, y1);
    float t = (float)((px - x1) * (x2 - x1) + (py - y1) * (y2 - y1)) / (float)(length * length);
    if (t < 0.0f)
        return Dist(px, py, x1, y1);
    if (t > 1.0f)
        return Dist(px, py, x2, y2);
    int cx = (int)(x1 + t * (x2 - x1));
    int cy = (int)(y1 + t * (y2 - y1));
    return Dist(px, py, cx, cy);
}

unsigned long GetHash(char* name)
{
    // The 32-bit type makes the hash wrap the same way where unsigned long is wider.
    uint32_t h = 0x3F6AB295u;
    for (const char* p = name; *p != 0; p++)
    {
        // The signed cast gives bytes above 0x7F one value whether plain char is signed or not.
        int32_t c = (signed char)ToUpper(*p);
        h = h * 0x7139u + (uint32_t)c * 7u + (h >> 16);
    }
    return h;
}

unsigned long GetHash(String name)
{
    return GetHash(name.GetPtr());
}

unsigned long MakeRGB(int r, int g, int b)
{
    return (unsigned long)(r << 16 | g << 8 | b);
}

unsigned long MakeARGB(int a, int r, int g, int b)
{
    return ((unsigned long)(unsigned)a << 24) | (unsigned long)(r << 16 | g << 8 | b);
}

// Each channel is clamped on its own, so 0xF0 + 0x20 stops at 255 instead of carrying into its
// neighbour.
unsigned long ModifyARGB(unsigned long colour, int da, int dr, int dg, int db)
{
    int a = Clamp((int)((colour >> 24) & 0xFF) + da, 0, 255);
    int r = Clamp((int)((colour >> 16) & 0xFF) + dr, 0, 255);
    int g = Clamp((int)((colour >> 8) & 0xFF) + dg, 0, 255);
    int b = Clamp((int)(colour & 0xFF) + db, 0, 255);
    return MakeARGB(a, r, g, b);
}

unsigned long ModifyRGB(unsigned long colour, int dr, int dg, int db)
{
    return ModifyARGB(colour, 0, dr, dg, db);
}

float Clamp(float value, float lo, float hi)
{
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

int Clamp(int value, int lo, int hi)
{
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

// Edges that merely touch count as an intersection.
int DoRectanglesIntersect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2)
{
    if (x1 > x2 + w2 || x1 + w1 < x2 || y1 > y2 + h2 || y1 + h1 < y2)
        return 0;
    return 1;
}

void PL_SetRandomSeed(int seed)
{
    srand(seed == 0 ? (unsigned)time(nullptr) : (unsigned)seed);
}

// hi must not be below lo: at lo - 1 the divisor becomes zero.
int PL_Random(int lo, int hi)
{
    return lo + rand() % (hi - lo + 1);
}

std::atomic<int> giTotalAllocations{0};
std::atomic<int> giTotalActiveAllocations{0};

void PL_InitMemory() {}

void* PL_Alloc(int size)
{
    giTotalAllocations.fetch_add(1, std::memory_order_relaxed);
    giTotalActiveAllocations.fetch_add(1, std::memory_order_relaxed);
    // Zero and negative sizes still request one byte.
    return malloc(size > 0 ? (size_t)size : 1);
}

void PL_Free(void* p)
{
    giTotalActiveAllocations.fetch_sub(1, std::memory_order_relaxed);
    if (p != nullptr)
        free(p);
}

// Clearing the caller's pointer makes a second call harmless to memory and counter alike.
void PL_SafeFree(void** p)
{
    if (*p != nullptr)
    {
        giTotalActiveAllocations.fetch_sub(1, std::memory_order_relaxed);
        free(*p);
    }
    *p = nullptr;
}

// count is in 32-bit words, not bytes.
void memset32(void* dst, unsigned long value, int count)
{
    uint32_t* words = (uint32_t*)dst;
    for (int i = 0; i < count; i++)
        words[i] = (uint32_t)value;
}

// dst needs n + 1 bytes, since strncpy adds no terminator when src has n or more characters.
void strncpyAppend0(char* dst, const char* src, int n)
{
    strncpy(dst, src, n);
    dst[n] = 0;
}

void Log(String, int, int) {}
