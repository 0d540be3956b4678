// Building tables with address columns: the front end's building map (the building table
// with six optional address columns) and the rating program's plain address table, whose
// rows are matched to results by the building's name.
#pragma once

#include <string>

#include "terrain/Dxfmap.h"

class CDxfMapGUI : public CdxfMap {
public:
    using CdxfMap::CdxfMap;

    // "OBJECTID DK_HABS DK_OBERFL GEMEINDE* ADRESSE* ES* PLZ* ORT* NUTZUNG*".
    std::string GetHeaderDefinition() const override;
    // As for buildings plus the six address strings; no block, no insulation class.
    RBuildLine ExtractRecordFrom(const Astring& values) override;
};

class CDxfMapSimple {
public:
    // Reads the address table "OBJECTID GEMEINDE* ADRESSE* ES* PLZ* ORT* NUTZUNG*" (logger
    // off): one line per record, in file order, with the name and the address strings
    // (empty for missing columns). False, with nothing logged and no rows, when the table
    // cannot be read. Throws EInOutError: msg7090 (file, line, its fields, the head's
    // columns) for the first record line whose fields are fewer than the head's columns or
    // that holds a field after them that is not empty; the reader's refusals (a column
    // missing, a file cut inside a record).
    bool ReadDxfMap(const std::string& fileName);

    ABuildLine mPolylines;
};
