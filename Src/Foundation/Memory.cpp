// The program-wide allocation operators: every new and delete goes through the counters.
#include "Utils.h"

#include <cstdio>
#include <cstdlib>
#include <new>

// Nothing in the game copes with running out of memory; a plain new that cannot be
// served ends the program instead of handing back a null to construct into.
static void* AllocOrAbort(std::size_t size)
{
    void* p = size <= 0x7FFFFFFF ? PL_Alloc((int)size) : nullptr;
    if (p == nullptr)
    {
        fputs("Zelmie's Quillery: out of memory\n", stderr);
        abort();
    }
    return p;
}

static void* AllocOrNull(std::size_t size) noexcept
{
    return size <= 0x7FFFFFFF ? PL_Alloc((int)size) : nullptr;
}

void* operator new(std::size_t size)
{
    return AllocOrAbort(size);
}

void* operator new[](std::size_t size)
{
    return AllocOrAbort(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocOrNull(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocOrNull(size);
}

void operator delete(void* p) noexcept
{
    PL_Free(p);
}

void operator delete[](void* p) noexcept
{
    PL_Free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    PL_Free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    PL_Free(p);
}
