// The receiver points of a calculation: the kernel creates the holder and the project reader
// fills it from the receiver group or the noise-map raster; the reflection, forest and
// screening parts read it. Its own reader of a receiver attribute table is kept for other
// products. Built in the main thread, then only read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/aku1.h"

class CDhmMap;
class CFileNameProcessing;
class CFileValues;
class CKoordCheck;

struct RReceivInput {
    std::string Name;
    std::string Building; // may be empty
    // Absolute height, m (while the table reader runs: the height mode, 2.0 absolute, 1.0
    // relative).
    double AbsHeight = 0;
    double X = 0, Y = 0; // relative to the terrain model's origin
    double Z = 0;        // height above terrain, m
    bool MarkedForDelete = false;
};
using AReceivInput = std::vector<RReceivInput>;

// The columns of the receiver attribute table.
inline constexpr const char* cReceiverTableHeader = "OBJECTID DK_HABS OIDDS";

class CReceivInputs {
public:
    // An empty holder over the run's file names (borrowed; may be null).
    explicit CReceivInputs(const CFileNameProcessing* fnp = nullptr);
    virtual ~CReceivInputs();
    CReceivInputs(const CReceivInputs&) = delete;
    CReceivInputs& operator=(const CReceivInputs&) = delete;

    // Reads the receiver table of the run ("OBJECTID DK_HABS OIDDS" with one point each)
    // into the list, positions relative to the terrain, heights above and absolute. False
    // when the table cannot be read. ERangeError msg1156 for a table without records,
    // msg1480 for receivers below 1 mm after the lift of "LiftRcvBelowGround", and the
    // checker's out-of-map abort; EInOutError msg1157 for a record without point.
    virtual bool ReadInputs(const CFileNameProcessing& fnp, const CDhmMap& terrain,
                            CKoordCheck& check);
    // The same for a receiver file and a parameter set (may be null: no lift).
    bool ReadInputs(const std::string& receiverFile, CFileValues* params, const CDhmMap& terrain,
                    CKoordCheck& check);
    virtual std::string GetHeaderDefinition() const;
    // Name and height mode (IsYes of DK_HABS: 2.0 absolute, else 1.0; an invalid text warns
    // msg1482) of one record's values.
    virtual RReceivInput ExtractRecordFrom(const Astring& fields);

    // Removes / marks entry `index`; an index outside the list does nothing.
    void DeleteReceiver(int32_t index);
    void MarkReceiverForDelete(int32_t index);
    // Removes every marked entry, keeping the order of the others.
    void DeleteMarkedReceivers();

    const CFileNameProcessing* Fnp = nullptr;
    AReceivInput Receivers;
    // Bounding rectangle of all receivers (relative coordinates).
    double MinY = 0, MaxY = 0, MinX = 0, MaxX = 0;
    // Noise-map raster spacing in metres and in centimetres (set by the raster reader).
    double RasterSpacing = 0;
    int32_t RasterSpacingCm = 0;
    double LiftRcvBelowGround = 0; // m; negative: receivers that far below ground are lifted

private:
    std::string mReceiverFile; // the table being read, for the messages
};
