// The numbered part files into which the kernel splits one calculation mode's binary
// result, so that no single file grows far beyond 4 GB: the list of parts with their sizes
// and start offsets in the mode's continuous result stream. Main thread only.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// One part file of a split result.
struct RSplitCtrl {
    std::string FileName;
    // Bytes written into this file.
    int64_t Size = 0;
    // The open stream of the file, owned by the list; none while the file is closed.
    std::unique_ptr<std::fstream> Stream;
    // Position of the file's first byte within the whole logical result stream.
    int64_t StartOffset = 0;
};

using ASplitCtrl = std::vector<RSplitCtrl>;

// The name with the decimal number `n` put in front of the extension (the part of the file
// name from its last "."): "Basis.dat" and 2 give "Basis2.dat". A name without extension
// gets the number at its end; a dot in a folder name is no extension.
std::string PutNumberTo(const std::string& fileName, int32_t n);

// The part list of one mode. The binary result writer and reader keep it up to date: entry
// 0 is the mode's result file, entry k the name PutNumberTo(result file, k). Never throws.
class CSplitCtrl {
public:
    // An empty list, no current entry, the limit 4,000,000,000 bytes; no file is opened.
    CSplitCtrl() = default;
    // Closes the streams the list still holds; deletes no file.
    ~CSplitCtrl() = default;
    CSplitCtrl(const CSplitCtrl&) = delete;
    CSplitCtrl& operator=(const CSplitCtrl&) = delete;

    // Closes every entry's stream; the files and the entries stay.
    void FreeListedSplitFiles();
    // Closes the streams, then deletes every listed file; files that cannot be deleted are
    // passed over. The entries stay listed.
    void DeleteListedSplitFiles();
    // Rebuilds the list from the part files on disk: closes the streams and empties the
    // list; when `fileName` exists it becomes entry 0, followed by PutNumberTo(fileName, 1),
    // (fileName, 2) and so on as long as each exists (the first missing number ends the
    // list). Sizes and offsets stay 0; no entry is current afterwards.
    void BuildSplitCtrl(const std::string& fileName);

    ASplitCtrl Files;
    // Index of the current entry; -1 for none.
    int32_t Current = -1;
    // A part that has grown beyond this many bytes gets a successor.
    int64_t SplitLimit = 4000000000;
};
