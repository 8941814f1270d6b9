#pragma once

#include <sys/resource.h>

// The most memory the process has held so far, in KiB.
inline long memoriaMaxima()
{
    struct rusage uso {};
    ::getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}
