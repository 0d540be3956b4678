// The complex error function w(z) = exp(-z^2) erfc(-iz) (Faddeeva function) by Gautschi's
// algorithm, which the spherical-wave ground reflection evaluates, and simple ground models
// and a radix-2 Fourier transform that belong to the same library (no program calls the
// latter yet). Lengths in metres, frequencies in Hz, attenuations in dB.
#pragma once

#include "foundation/aku1.h"

// w(z) for any complex z; for real z the real part is exactly exp(-x^2). Throws EMathError
// when the value overflows (far in the lower half plane).
void wofz(const CC& z, CC& w);

// The ground attenuation of ISO 9613-2 (general method, octave bands) with the sign turned:
// A = -(As + Ar + Am), for source and receiver heights hs, hr, the projected distance dp,
// the ground factors of the source, middle and receiver regions, and the band chosen by f.
// EMathError for dp = 0 with heights whose sum is below 0.
void ground_effect_ISO9613(double hs, double hr, double dp, double Gs, double Gm, double Gr,
                           double f, double& A);

// A simplified ground correction: -(1 - exp(-d/300)) g / ((h1 + h2)/2 + 1) with g = 20 dB
// from 176.77669 Hz up to 707 Hz, 10 dB up to 1410 Hz, 0 otherwise. EMathError for a
// mean height of -1 m.
void ground_effect_KIVO(double h1, double h2, double d, double f, double& A);

// The Delany-Bazley normalised impedance 1 + 9.08 (f/sigma)^-0.75 + i 11.9 (f/sigma)^-0.73;
// sigma and f must be positive (EMathError otherwise).
void calculation_of_ground_impedance(double sigma, double f, CC& Z);

// The plane-wave reflection coefficient (sin psi - 1/Z) / (sin psi + 1/Z), the sine taken
// from the global sine table when there is one. EMathError for Z = 0 or a zero denominator.
void calculation_of_plane_wave_ref_coef(double psi, const CC& Z, CC& R);

// In-place radix-2 complex transform of nn complex values stored as re, im pairs
// (Danielson-Lanczos with bit reversal): data[j] becomes the sum over k of data[k] times
// e^(isign 2 pi i jk/nn). nn must be a power of two and data hold 2 nn values (EMathError
// "four1" otherwise).
void four1(AReal& data, int64_t nn, int isign);

// The spectrum of n real samples (n a power of two from 4 up to 1,000,000; EMathError
// "FastFourierTransformation" otherwise): n/2 + 1 values, element 0 the mean, elements
// 1 .. n/2 the transform (sign +1) divided by n/2, the last one halved, so that a cosine of
// amplitude a in a bin gives a there. The frequency step is 1/(n dt); `freqs` receives k
// times that step for element k.
AC FastFourierTransformation(const AReal& samples);
AC FastFourierTransformation(const AReal& samples, double dt, double& df);
AC FastFourierTransformation(const AReal& samples, double dt, AReal& freqs);

// The n = 2m - 2 real samples of m spectrum values as FastFourierTransformation gives them
// (n a power of two from 2 on; the first and last value must be real: an imaginary part of
// at most 1/10000 of the real part; EMathError "InverseFastFourierTransformation"
// otherwise). The time step is 1/(n df); `times` receives k times that step for sample k.
AReal InverseFastFourierTransformation(const AC& spectrum);
AReal InverseFastFourierTransformation(const AC& spectrum, double df, double& dt);
AReal InverseFastFourierTransformation(const AC& spectrum, double df, AReal& times);
