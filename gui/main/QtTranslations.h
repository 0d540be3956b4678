// Qt's own texts (the buttons and labels of the file, colour and message dialogs that Qt
// builds) in the front end's language: Qt's translation of its base library for German,
// French or Italian, installed in the application and exchanged at every language switch.
// Main thread only; needs the application object.
#pragma once

#include <cstdint>

// Installs Qt's translation for the language (0 German, 1 French, 2 Italian; any other value
// German, as the front end's own texts take it) in place of the one installed before. False
// when the translation file cannot be loaded; Qt's dialogs then speak English.
bool UseQtTranslations(int32_t lang);
