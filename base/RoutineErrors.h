// The opening of every "error in routine" text ("Fehler in der Routine: "). The message
// catalogue sits above this library: it installs its language-dependent text before main
// runs; until then, and in programs without the catalogue, the German text stands.
#pragma once

#include <string>

using ErrInProcTextFn = std::string (*)();

// Installs the provider of the text; nullptr returns to the German text.
void SetErrInProcText(ErrInProcTextFn provider);

// The current opening text, in the language of the run.
std::string ErrInProcText();
