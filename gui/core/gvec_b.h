// Band vectors of fixed size: 9 octave bands (31.5 Hz to 8 kHz) and 27 third-octave bands
// (25 Hz to 10 kHz), in band order, held in place. New vectors are all 0.
#pragma once

#include <array>
#include <cstddef>

template <std::size_t N>
class CGVecN {
public:
    static constexpr std::size_t kSize = N;

    CGVecN() = default;
    // Every band set to `value`.
    explicit CGVecN(double value) { mValues.fill(value); }

    static constexpr std::size_t size() { return N; }
    // Band i (0..N-1); an index outside is a precondition violation (checked by at()).
    double& operator[](std::size_t i) { return mValues[i]; }
    double operator[](std::size_t i) const { return mValues[i]; }
    double& at(std::size_t i) { return mValues.at(i); }
    double at(std::size_t i) const { return mValues.at(i); }

    double* begin() { return mValues.data(); }
    double* end() { return mValues.data() + N; }
    const double* begin() const { return mValues.data(); }
    const double* end() const { return mValues.data() + N; }

    bool operator==(const CGVecN&) const = default;

private:
    std::array<double, N> mValues{};
};

using CGVec9 = CGVecN<9>;
using CGVec27 = CGVecN<27>;

// The nominal octave-band centre frequencies in Hz: 31.5, 63, 125, ... 8000.
extern const CGVec9 gOctaveNominal;
