// Processor features through the compiler's <cpuid.h>, and the 4-vector normalisation.
// The normalisation is written in plain C++ with double intermediates: it is exact to
// single precision, where a packed approximate reciprocal square root gave about four
// digits, and squares of large components cannot overflow.
#include "foundation/AsmRoutines.h"

#include <cmath>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

void CPUinfo(bool& mmx, bool& sse, bool& sse2, bool& sse3)
{
    mmx = sse = sse2 = sse3 = false;
#if defined(__x86_64__) || defined(__i386__)
    unsigned int eax = 0;
    unsigned int ebx = 0;
    unsigned int ecx = 0;
    unsigned int edx = 0;
    // False when the processor does not know function 1: it then names no feature.
    if (__get_cpuid(1, &eax, &ebx, &ecx, &edx) == 0) {
        return;
    }
    mmx = (edx & (1u << 23)) != 0;
    sse = (edx & (1u << 25)) != 0;
    sse2 = (edx & (1u << 26)) != 0;
    sse3 = (ecx & 1u) != 0;
#endif
}

std::string CPUinfoStr()
{
    bool mmx = false;
    bool sse = false;
    bool sse2 = false;
    bool sse3 = false;
    CPUinfo(mmx, sse, sse2, sse3);
    return CPUFeatureText(mmx, sse, sse2, sse3);
}

std::string CPUFeatureText(bool mmx, bool sse, bool sse2, bool sse3)
{
    const struct {
        bool present;
        const char* name;
    } features[] = {{mmx, "MMX"}, {sse, "SSE"}, {sse2, "SSE2"}, {sse3, "SSE3"}};
    std::string text;
    for (const auto& feature : features) {
        if (!feature.present) {
            continue;
        }
        if (!text.empty()) {
            text += ", ";
        }
        text += feature.name;
    }
    return text;
}

void Normalize(CV4s& v)
{
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    const double w = v.w;
    const double sum = (x * x + z * z) + (y * y + w * w);
    if (sum == 0.0) {
        return;
    }
    // An infinite component would be scaled by 0 and leave the finite ones at 0, as if they
    // were part of a unit vector; a length that is no number gives no direction at all.
    if (!std::isfinite(sum)) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        v = CV4s{nan, nan, nan, nan};
        return;
    }
    const double scale = 1.0 / std::sqrt(sum);
    v.x = static_cast<float>(x * scale);
    v.y = static_cast<float>(y * scale);
    v.z = static_cast<float>(z * scale);
    v.w = static_cast<float>(w * scale);
}
