// The checked arithmetic of the calculation library. The original ran with floating-point
// traps on: a division by zero, an invalid operation or an overflow ended the routine with a
// math error. C++ does not trap, so every routine that can meet such input goes through here.
#pragma once

#include "base/Exceptions.h"

// Throws EMathError with the text msgErrInProc, the routine's name and a full stop
// ("Fehler in der Routine: Div_."), in the current language.
[[noreturn]] void ThrowMath(const char* routine);

// Throws ERangeError with the same text: an index or a size the routine cannot handle.
[[noreturn]] void ThrowRange(const char* routine);

// x/y. A zero divisor, or a quotient that overflows from a finite dividend, throws
// EMathError naming `routine`; a NaN or infinite operand passes through the division.
double CheckedDivide(double x, double y, const char* routine);

// e^x. An infinite result from a finite exponent (the overflow trap) throws EMathError
// naming `routine`; underflow gives 0.
double CheckedExp(double x, const char* routine);

// `value` stored in single precision. A finite value beyond the single range throws
// EMathError naming `routine` (the original's overflow trap on the store; a C++ conversion
// of such a value has no defined result). NaN and infinities pass unchanged. Use it for
// every single-precision store of a computed value.
float SingleFrom(double value, const char* routine);
