// The program-wide allocation operators: every new and delete goes through the counters.
#include "Utils.h"

#include <cstdlib>
#include <new>

static void* CountedAlloc(std::size_t size)
{
    giTotalAllocations.fetch_add(1, std::memory_order_relaxed);
    giTotalActiveAllocations.fetch_add(1, std::memory_order_relaxed);
    return malloc(size > 0 ? size : 1);
}

static void CountedFree(void* p) noexcept
{
    giTotalActiveAllocations.fetch_sub(1, std::memory_order_relaxed);
    free(p);
}

void* operator new(std::size_t size)
{
    return CountedAlloc(size);
}

void* operator new[](std::size_t size)
{
    return CountedAlloc(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAlloc(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountedAlloc(size);
}

void operator delete(void* p) noexcept
{
    CountedFree(p);
}

void operator delete[](void* p) noexcept
{
    CountedFree(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    CountedFree(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    CountedFree(p);
}
