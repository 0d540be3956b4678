// The front end's side of the weapon catalogue and the ballistics library: the catalogue
// reader behind the weapon list and the projectile-path plot (the kernel's weapon-file reader
// does the reading, so both programs accept exactly the same files), and the binding that
// asks the library for one trajectory from a muzzle to a target.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "acoustics/TeskDatabase.h"
#include "foundation/aku1.h"
#include "gui/core/gvec_b.h"
#include "platform/BallisticsApi.h"
#include "platform/DynamicLibrary.h"

class CBalel {
public:
    CBalel();
    CBalel(const CBalel&) = delete;
    CBalel& operator=(const CBalel&) = delete;

    // Takes the catalogue; CErr 322 when it cannot be opened.
    void Open(const std::string& fileName);
    // The next complete weapon of the catalogue into the record; false after the last.
    // `endSeen` is always false: the weapons come from the list the file was read into.
    bool ReadElement(bool& endSeen);
    // Group, identification, name and comment (of the user's language) of every complete
    // weapon, in file order. A catalogue that cannot be read to its end keeps the weapons
    // before the fault and shows msg4305 + "; " + the last complete identification
    // ("Beginn" when there is none) under msgError.
    void ReadAll(std::vector<int32_t>& groups, Astring& ids, Astring& names, Astring& comments);
    // The first weapon whose identification equals `id` byte for byte (case counts) into the
    // record, read through the weapons before it; silent when the catalogue has a fault.
    void Find(const std::string& id, bool& found);

    // The ballistics model; 3 is answered as 1.
    int32_t GetModel() const { return mModel == 3 ? 1 : mModel; }
    std::string GetId() const { return mId; }
    std::string GetName() const { return mName; }
    std::string GetComment() const { return mComment; }

    // The record of the weapon read last.
    int32_t mGroup = 0;
    std::string mId;
    std::string mName;
    std::string mOrigin;
    std::string mComment;
    int32_t mModel = 0;
    std::array<int32_t, 3> mBalCodes{}; // models 0, 1 and 3
    std::array<double, 3> mShllws{};
    std::array<double, 2> mBalValues{}; // model 2: muzzle velocity, deceleration
    int32_t mMsp = 0;
    CGVec27 mLe, mA, mB, mC, mD, mE, mDsp;

private:
    // Reads the catalogue once; false after a fault (the complete weapons stay).
    bool Load();
    void TakeRecord(const RTeskInput& weapon);

    std::string mFileName;
    bool mOpen = false;
    bool mLoaded = false;
    bool mLoadFailed = false;
    CTeskDatabase mDb;
    int32_t mNext = 0;
};

// The binding of the ballistics library, created on first use and kept for the run.
class CGrBalLib {
public:
    // Loads the library of that path and resolves its six entry points: CErr 332 when it
    // cannot be loaded, 333 when an entry point is missing.
    explicit CGrBalLib(const std::string& libraryPath);

    TFlubdsKivo flubds_kivo = nullptr;
    TFlumdsKivo flumds_kivo = nullptr;
    TFlur1Kivo flur1_kivo = nullptr;
    TMessproc messproc = nullptr;
    TFludatKivo fludat_kivo = nullptr;
    TCopmess copmess = nullptr;

private:
    platform::CDynamicLibrary mLib;
};

// The binding of the program folder's "baldll_kivo.so", created on the first call; a failed
// creation raises and the next call tries again.
CGrBalLib& GetGrBalLib();
// The same with the library's path given (tools and tests); a binding of another path
// replaces the one before.
CGrBalLib& GetGrBalLib(const std::string& libraryPath);

// The result of the last computation.
struct CBalResult {
    bool success = false;
    int32_t count = 0;
    std::vector<std::array<double, BALLISTICS_ROW_SIZE>> points =
        std::vector<std::array<double, BALLISTICS_ROW_SIZE>>(BALLISTICS_MAX_ROWS);
    double azimuth = 0.0;   // mils
    double elevation = 0.0; // mils
    // Muzzle straight over (or at) the target: no library call was made.
    bool noDistance = false;
};
CBalResult& GetBalResult();

// The trajectory from the muzzle to the target for the weapon's three codes and solution
// variant: path points in map coordinates up to the first beyond the target's horizontal
// distance, the library's times (first list) and speeds (second list), the launch direction
// as a unit vector. False, with the outputs unchanged, when a library call fails, the
// library's point count lies outside 0..2000, or the muzzle stands over the target.
bool CalcTrajectory(const CV3& muzzle, const CV3& target, int32_t p1, int32_t p2, int32_t p3,
                    int32_t variant, AV3& path, AReal& first, AReal& second, CV3& direction);
// The same through the binding given.
bool CalcTrajectory(CGrBalLib& lib, const CV3& muzzle, const CV3& target, int32_t p1, int32_t p2,
                    int32_t p3, int32_t variant, AV3& path, AReal& first, AReal& second,
                    CV3& direction);

// The report of the last computation: the launch angles and every point's six values, or
// the library's own message after a failure (msg4092 when the muzzle stood over the target).
void GetBalLibMessage(std::string& text);
void GetBalLibMessage(CGrBalLib& lib, std::string& text);
