// The source list.

#include "acoustics/sited/Inputssource.h"

CSourceInputs::CSourceInputs(const CFreqs& freqs) : mFreqs(freqs) {}

CSourceInputs::~CSourceInputs() = default;
