// The project's groups as the kernel's input stage reads them, for a program that must know
// before it starts kernels whether they would refuse the project: the multi-run driver
// refuses a project with the kernel's own words instead of starting kernels that all stop at
// the same line (or, worse, computing a project that one kernel alone would refuse).
// Only the project file is read; the terrain, the settings and the weapon database each task
// kernel reads itself.
#pragma once

#include <string>

class COpModeQuarvel;

// The text with which the kernel would stop reading the groups of `projectFile` in a run of
// these modes, in its order: the sources, the receiver points (point run) or the noise map
// (raster run), the obstacles, the high screens, the shooting houses, the weather situations
// (METEO). Each group is read by the kernel's group reader with the kernel's fields, so a
// group it cannot read (missing, cut inside an element, a count that differs from its
// elements or is no number) gives the kernel's message naming `projectFile`, or the reader's
// own refusal. Empty when the kernel reads every group. Warnings go nowhere (no log).
std::string KernelProjectRefusal(const std::string& projectFile, const COpModeQuarvel& modes);
