#pragma once

// Stops the run at a broken invariant; libFuzzer keeps the input that broke it,
// and the sanitizer's stack trace names the line.
inline void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}
