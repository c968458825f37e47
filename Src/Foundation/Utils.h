#pragma once

#include "String.h"

#include <atomic>

// Angles are measured from +y towards +x, in radians.
float ProjectAngleX(float angle, float length);
float ProjectAngleY(float angle, float length);
float GetAngle(float x, float y);
void InitGetAngleFastLookupTable();
float GetAngleFast(int x, int y);
extern float mafGetAngleFastLookupTable[65][65];

int Dist(int x1, int y1, int x2, int y2);
float FDist(float x1, float y1, float x2, float y2);
int GetDistanceFromPointToLine(int px, int py, int x1, int y1, int x2, int y2);

// Case-insensitive name hash keying the resource pack and the resource cache.
unsigned long GetHash(String name);
unsigned long GetHash(char* name);

unsigned long MakeRGB(int r, int g, int b);
unsigned long MakeARGB(int a, int r, int g, int b);
unsigned long ModifyARGB(unsigned long colour, int da, int dr, int dg, int db);
unsigned long ModifyRGB(unsigned long colour, int dr, int dg, int db);

float Clamp(float value, float lo, float hi);
int Clamp(int value, int lo, int hi);
int DoRectanglesIntersect(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);

// seed 0 seeds from the clock.
void PL_SetRandomSeed(int seed);
// lo..hi, both included.
int PL_Random(int lo, int hi);

void PL_InitMemory();
void* PL_Alloc(int size);
void PL_Free(void* p);
void PL_SafeFree(void** p);
void memset32(void* dst, unsigned long value, int count);
void strncpyAppend0(char* dst, const char* src, int n);

// Inspection counters of the allocation functions. Atomic because the sound mixer
// thread may allocate too.
extern std::atomic<int> giTotalAllocations;
extern std::atomic<int> giTotalActiveAllocations;

void Log(String text, int a = -1234, int b = -1234);
