// The project-group reader for groups whose last fields repeat within one element a number
// of times that one field states, each repetition possibly ending with a value table (the
// noise-map group of the ".wlm" files). One reader per read, in one thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"
#include "formats/TriFormInputs.h"

class CTriFormInputsMap : public CTriFormInputs {
public:
    // The base reader of the group; no repeater field, no repetitions.
    explicit CTriFormInputsMap(const std::string& groupName);

    // The field (index into the definition text) whose count gives the repetitions of the
    // fields after it; -1 for none.
    void SetRepeaterField(int32_t index) { RepeaterField = index; }

    // One field of the element: the whole line without markers; a marker that differs from
    // the field warns msg7008 (counted; logged while the reader logs). A table of value lines
    // (first field empty) that follows the field line becomes the element's next table; a
    // count other than the field line's warns msg7009. False, with msg4104, at an unexpected
    // end of the file.
    bool TriGetRecordLine(const std::string& fileName, const std::string& defName,
                          std::string& nextLine, Rinput& record, int32_t j,
                          const std::string& line) override;
    // Reads the repetitions 2 .. RepeatCount of the fields after the repeater field, starting
    // with `nextLine`, and records the texts of every repetition.
    void GetRepetition(const std::string& fileName, int32_t index, std::string& nextLine) override;

    int32_t RepeaterField = -1;
    int32_t RepeatCount = 0;
    // Index of the last table read (-1 before any); it runs on across the elements.
    int32_t TableIndex = -1;
    // Per repetition the texts of the fields after the repeater field.
    std::vector<Astring> Repetitions;
    // Per element its tables, TableIndex + 1 long when the element was read (the slots of
    // earlier elements' tables stay empty); each table one flat list of trimmed values.
    std::vector<std::vector<Astring>> Tables;

private:
    // The table that follows a field line, from `nextLine` on; false at the end of the file.
    bool ReadTable(const std::string& fileName, const std::string& defName, int32_t count,
                   std::string& nextLine);
};
