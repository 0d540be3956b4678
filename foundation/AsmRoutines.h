// Processor features that every program's identity names (MMX, SSE, SSE2, SSE3, read with
// the CPUID instruction), and the normalisation of a single-precision 4-vector. No state;
// any thread may call. On a processor other than x86 no feature is reported.
#pragma once

#include <string>

#include "foundation/aku1.h"

// Sets each flag when the processor offers that instruction set (CPUID function 1: MMX and
// SSE, SSE2 from EDX bits 23, 25, 26, SSE3 from ECX bit 0), else clears it.
void CPUinfo(bool& mmx, bool& sse, bool& sse2, bool& sse3);

// The names of the sets the processor offers, in the order "MMX", "SSE", "SSE2", "SSE3",
// joined by ", "; empty when it offers none of them.
std::string CPUinfoStr();

// The text CPUinfoStr gives for these flags.
std::string CPUFeatureText(bool mmx, bool sse, bool sse2, bool sse3);

// Scales `v` in place to unit length; all four components count in the length (a vector
// along w gives (0, 0, 0, 1)). The zero vector has no direction and is left as it is; a
// component that is infinite or NaN makes every component NaN.
void Normalize(CV4s& v);
