// The mathematical library functions as the front end's own calculations call them: each
// checks its arguments and its result the way the run-time library with its math-error hook
// did, and hands every error to MathErrorHook (wdows_b), which decides: an underflow gives
// 0.0 and the calculation goes on, any other error ends the current command with CErr 12 at
// the call. Qt's own arithmetic never comes here. Main thread or any: no state.
#pragma once

// What counts as an error, for every function below:
// - domain error: an argument outside the function's domain, or a NaN argument (NaN never
//   reaches a function in a correct calculation: a missing value is tested before);
// - singularity: the pole of the function (log(0), pow(0, negative));
// - overflow: an infinite result from finite arguments. An infinite argument counts as an
//   overflow too: with the original's overflow traps an infinity could not arise in the
//   calculation, so one arriving here is an overflow that happened before, unchecked;
// - loss of precision: sin, cos and tan of an argument of magnitude 2^63 or more, where no
//   digit of the result is meaningful any more (the floating-point unit's own limit);
// - underflow: a result that is 0 or subnormal where the exact result is not 0; it becomes
//   0.0 and is no error.
// floor, ceil, trunc and fabs raise no errors and are called directly.
namespace checked {

double Sqrt(double x);
double Log(double x);
double Log10(double x);
double Exp(double x);
double Pow(double x, double y);
double Sin(double x);
double Cos(double x);
double Tan(double x);
double Asin(double x);
double Acos(double x);
double Atan(double x);
// atan2(0, 0) is 0, as the library gives it, and no error.
double Atan2(double y, double x);
// The remainder of x / y; y = 0 is a domain error.
double Fmod(double x, double y);
double Hypot(double x, double y);

} // namespace checked
