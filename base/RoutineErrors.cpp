// The opening of every "error in routine" text, with the catalogue's text installed from above.

#include "base/RoutineErrors.h"

namespace {

// Constant-initialised, so a provider installed during another unit's static start-up is
// never overwritten by this unit's own initialisation.
constinit ErrInProcTextFn gProvider = nullptr;

} // namespace

void SetErrInProcText(ErrInProcTextFn provider)
{
    gProvider = provider;
}

std::string ErrInProcText()
{
    return gProvider ? gProvider() : std::string("Fehler in der Routine: ");
}
