// Test support of the import dialog's tests: the folders an import needs, written into a
// temporary folder, the same for every test that imports.
#pragma once

#include "platform/tests/support/TempFolder.h"

namespace test_support {

// Writes into `temp`: the program folder "gui/" with its folder file (import folder "gis/",
// export folder "export/", standard folder "std/"); the GIS folder "gis/" with a terrain plane
// (project/gis/tests/GisTerrain.h), a map picture and the master, which names the project
// "proj/Anlage.wlp", the kernel "k/quarvel_Kernel" and holds one building and one area on the
// plane; the kernel folder "k/" with its path file; the empty project folder "proj/".
// Fails the calling test (fatally) when a file cannot be written.
void WriteGisImportFolders(TempFolder& temp);

} // namespace test_support
