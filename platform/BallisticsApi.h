/* The interface of the ballistics library "baldll_kivo.so": the nine functions it exports with
 * C linkage, as the calculation library's binding and the front end resolve them by name.
 * Integers are 32 bits, reals doubles; every function returns a status, 0 for success.
 * Text buffers handed to the library hold at least 81 bytes. Plain C, so that the library,
 * its callers and any replacement agree on one set of prototypes. */
#ifndef QUARVEL_PLATFORM_BALLISTICS_API_H
#define QUARVEL_PLATFORM_BALLISTICS_API_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library file's name beside the programs. */
#define BALLISTICS_LIBRARY_NAME "baldll_kivo.so"
/* The environment entry that names the library file a calculation loads in place of the one
 * beside the program: set by the multi-run driver for the kernels it starts, whose folder
 * other users of a shared project may write (its value: the library of the installation that
 * the driver copied from, a path in the system's bytes). */
#define BALLISTICS_LIBRARY_VARIABLE "QUARVEL_BALLISTICS_LIBRARY"
/* Rows of the trajectory table that fludat_kivo fills at most, six doubles each. */
#define BALLISTICS_MAX_ROWS 2000
/* Doubles per trajectory row: t, x, y, z, v, vs. */
#define BALLISTICS_ROW_SIZE 6

/* Projectile of the three codes: d1 its muzzle velocity (m/s), d2 its mass (kg), d3 its
 * calibre (m), i4 its handle for flur1_kivo, text at most `textLength` (<= 4) characters of
 * its name and a zero. 0 found; non-zero unknown codes or no projectile table. */
typedef int32_t (*TFlubdsKivo)(int32_t code1, int32_t code2, int32_t code3, double* d1,
                               double* d2, double* d3, int32_t* i4, char* text,
                               int32_t textLength, int32_t reserved1, int32_t reserved2);
/* kind 1: the muzzle's altitude above sea (m) for the following calculations. */
typedef int32_t (*TFlumdsKivo)(int32_t kind, double altitude, double reserved1,
                               double reserved2);
/* Laying of the barrel for a target `distance` metres away horizontally and `dz` metres
 * above the muzzle: group 0 the flatter, 1 the steeper solution. 0 success, 1 success with
 * a note, 2 out of reach, 3 bad arguments, 4 no projectile. Azimuth and elevation in mils
 * (6400 to the circle). The seven further cells: flight time (s), speed at the target
 * (m/s), row count, group, apex height above the muzzle (m), angle of fall (mils), speed of
 * sound at the target (m/s). */
typedef int32_t (*TFlur1Kivo)(double d1, int32_t i4, double distance, double dz,
                              double azimuth, int32_t group, double* azimuthOut,
                              double* elevationOut, double* flightTime, double* targetSpeed,
                              int32_t* rowCount, int32_t* groupOut, double* apexHeight,
                              double* fallAngle, double* targetSoundSpeed);
/* The rows of the last successful flur1_kivo: t (s), x (m, horizontal along the firing
 * line), y (m, above the muzzle), z (m, 0), v (m/s), vs (m/s, speed of sound there), from
 * the muzzle at equal time steps to the first row past the target's range. */
typedef int32_t (*TFludatKivo)(int32_t* count, double* table, unsigned char reserved);
/* kind 1: the last message, at most length - 1 bytes and a zero. */
typedef int32_t (*TMessproc)(int32_t kind, char* text, int32_t length);
/* Present for completeness; they take nothing and answer -1. */
typedef int32_t (*TFlua1Kivo)(void);
typedef int32_t (*TKtrafokerd)(void);
typedef int32_t (*TRecchKivo)(void);
typedef int32_t (*TCopmess)(void);

#ifdef __cplusplus
}
#endif

#endif
