// The kernel's ground-cover raster with its ready-made sources: the ESRI grid beside the
// polygon file wins, then the binary twin of an earlier run, else the polygons are
// rasterised and the twin written for the next run.

#include "kernel/engine/GroundMapFast.h"


#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <limits>

#include "acoustics/GroundList.h"
#include "acoustics/RunLog.h"
#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/OpMode.h"
#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "kernel/common/BinaryStream.h"
#include "platform/DynamicLibrary.h"
#include "platform/FdStreamBuf.h"
#include "platform/Paths.h"
#include "platform/StopPoint.h"
#include "platform/TempFiles.h"
#include "terrain/KoordCheck.h"

namespace {

constexpr int64_t cHeaderBytes = 24;
constexpr std::size_t cReadBlockBytes = 262144;
constexpr std::size_t cWriteBlockValues = 131072;

void DebugStep()
{
    if (gDebugMark)
        gDebugMark->Increment();
}

// The name with its extension (from the last "." of the name part) replaced; looked up
// case-insensitively, as every input beside the polygon file is.
std::string Sibling(const std::string& name, const char* extension)
{
    std::string base = name;
    const std::size_t slash = base.find_last_of("/\\");
    const std::size_t dot = base.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        base.erase(dot);
    return platform::FindInputFile(base + extension);
}

bool Exists(const std::string& name)
{
    return !name.empty() && platform::EntryExists(name);
}

// 32-bit FNV-1a, fed field by field in little-endian byte order.
class CFnv1a {
public:
    void Bytes(const void* data, std::size_t count)
    {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < count; ++i) {
            mHash ^= p[i];
            mHash *= 16777619u;
        }
    }
    void U32(uint32_t v)
    {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16),
                                    static_cast<unsigned char>(v >> 24)};
        Bytes(b, 4);
    }
    void Real(double v)
    {
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        U32(static_cast<uint32_t>(bits));
        U32(static_cast<uint32_t>(bits >> 32));
    }
    uint32_t Value() const { return mHash; }

private:
    uint32_t mHash = 2166136261u;
};

} // namespace

void CGroundMapFast::DeriveFileNames()
{
    mDatFile = mGroundCoverFile.empty() ? std::string() : Sibling(mGroundCoverFile, ".dat");
    mAscFile = mGroundCoverFile.empty() ? std::string() : Sibling(mGroundCoverFile, ".asc");
}

int32_t CGroundMapFast::Fingerprint() const
{
    CFnv1a h;
    h.U32(static_cast<uint32_t>(mTerrainTypeGridCm));
    h.U32(static_cast<uint32_t>(mPolygons.size()));
    for (const RGroundPolygon& polygon : mPolygons) {
        h.U32(static_cast<uint32_t>(polygon.Name.size()));
        h.Bytes(polygon.Name.data(), polygon.Name.size());
        const int32_t typeId = polygon.GndDefIndex < mGroundList->mDefs.size()
                                   ? mGroundList->mDefs[polygon.GndDefIndex].TypeID
                                   : -1;
        h.U32(static_cast<uint32_t>(typeId));
        h.U32(static_cast<uint32_t>(polygon.Points.size()));
        for (const CV2& p : polygon.Points) {
            h.Real(p.x);
            h.Real(p.y);
        }
    }
    return static_cast<int32_t>(h.Value());
}

bool CGroundMapFast::ReadGroundMap()
{
    DeriveFileNames();
    const bool polygonFile = Exists(platform::FindInputFile(mGroundCoverFile));
    mCountShifted = 0;
    bool havePolygons = false;
    if (polygonFile)
        havePolygons = ReadPolygons();
    // ReadPolygons has reported its own shifts; only later ones are reported below.
    const int32_t shiftsReported = mCountShifted;
    const int32_t fingerprint = Fingerprint();
    DebugStep();
    const COperationMode* mode = mFileNames->mOpMode;
    if (!havePolygons && mode && (mode->mForest || mode->mDoForest))
        throw EInOutError(msg1511.Text() + mGroundCoverFile);

    bool read = ReadFromGrid();
    if (!read)
        read = ReadFromTwin(fingerprint);
    if (!read) {
        WriteOem(msg1131.Text());
        if (havePolygons) {
            InsertPolygons();
            // In REFLECT the polygons are not filled in: a twin of that raster would hand a
            // later run default ground everywhere under the polygons' fingerprint.
            if (!(mode && mode->mReflect))
                WriteDat(fingerprint);
        }
    }

    if (!mLoggerOff && mCountShifted > shiftsReported)
        RunLogWarning(gWarnCountFiles, Format(mKoordCheck->LV95 ? msg1490 : msg1491,
                                              {mCountShifted - shiftsReported}));
    return true;
}

bool CGroundMapFast::ReadFromGrid()
{
    // Another user's grid is refused by the reader, naming it: the user asked for a grid run.
    if (!ReadGroundMapESRItext())
        return false;
    WriteOem(msg1506.Text());
    RunLogLine(msg1507.Text() + mAscFile);
    return true;
}

bool CGroundMapFast::ReadFromTwin(int32_t fingerprint)
{
    if (!ReadDat(fingerprint))
        return false;
    WriteOem(msg1130.Text());
    RunLogLine(msg1471.Text() + mDatFile);
    return true;
}

bool CGroundMapFast::ReadDat(int32_t fingerprint)
{
    // The twin lies beside the user's polygons, in a folder other users may write: what stands
    // under its name and is no file of this user's to read (a pipe, a folder, another user's
    // link) is no twin, as a missing one: the polygons give the raster, never waited on, and
    // what a link names is not read. Nor is a file another user made there, or one that others
    // may change: its cells would be the run's ground, under a header anyone can copy from the
    // user's own twin. The raster is made anew and the twin written again, the user's own.
    if (mDatFile.empty())
        return false;
    int error = 0;
    platform::RUntrusted refused;
    platform::CFileDescriptor opened = platform::OpenOwnFile(mDatFile, error, refused);
    struct stat info {};
    if (!opened || fstat(opened.Get(), &info) != 0)
        return false;
    platform::CFdStreamBuf file;
    file.Attach(std::move(opened));
    std::istream in(&file);
    file.ServeStream(&in);
    CBinReader reader(in);
    const int32_t expected[5] = {fingerprint, 0, mKoordCheck->WidthCm, mKoordCheck->HeightCm,
                                 mTerrainTypeGridCm};
    int32_t word = 0;
    for (int i = 0; i < 5; ++i) {
        if (!reader.I32(word))
            return false;
        // Word 1 is the writer's version hash: a twin of another version is still valid.
        if (i != 1 && word != expected[i])
            return false;
    }
    int32_t cells = 0;
    if (!reader.I32(cells) || cells < 0)
        return false;
    // Only a twin of exactly the announced length is whole: a cut one would leave the
    // cells it lacks at the default ground.
    if (static_cast<int64_t>(info.st_size) != cHeaderBytes + 2 * static_cast<int64_t>(cells))
        return false;

    InitMap(mKoordCheck->WidthCm, mKoordCheck->HeightCm);
    const auto discard = [this] {
        std::fill(mMap.begin(), mMap.end(), uint8_t{0});
        return false;
    };
    if (static_cast<std::size_t>(cells) != mMap.size())
        return discard();
    mGroundList->CrashGndTypeDefsLength(true);
    Abyte table;
    mGroundList->MakeTypeIDtoNdxArray(table);

    std::vector<char> block(cReadBlockBytes);
    std::size_t filled = 0;
    while (filled < mMap.size()) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        if (got == 0)
            break;
        for (std::size_t i = 0; i + 1 < got && filled < mMap.size(); i += 2) {
            const auto lo = static_cast<unsigned char>(block[i]);
            const auto hi = static_cast<unsigned char>(block[i + 1]);
            const auto id = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
            if (id < 0 || static_cast<std::size_t>(id) >= table.size() || table[id] == 255)
                return discard();
            mMap[filled++] = table[id];
        }
    }
    if (filled != mMap.size())
        return discard();
    return true;
}

bool CGroundMapFast::CellIDs(std::vector<int16_t>& ids) const
{
    ids.resize(mMap.size());
    for (std::size_t i = 0; i < mMap.size(); ++i) {
        const uint8_t index = mMap[i];
        if (index >= mGroundList->mDefs.size())
            return false;
        const int32_t id = mGroundList->mDefs[index].TypeID;
        if (id < std::numeric_limits<int16_t>::min() || id > std::numeric_limits<int16_t>::max())
            return false;
        ids[i] = static_cast<int16_t>(id);
    }
    return true;
}

bool CGroundMapFast::WriteDat(int32_t fingerprint)
{
    DebugStep();
    if (mDatFile.empty() || mMap.size() > static_cast<std::size_t>(INT32_MAX))
        return false;
    std::vector<int16_t> ids;
    if (!CellIDs(ids))
        return false;
    const uint32_t versionHash =
        mFileNames->mVersionInfo ? mFileNames->mVersionInfo->GetVersionHash() : 0;

    // Under a temporary made anew beside it (kernels of one multi-run writing the same twin at
    // once never share one, and nothing that stands under a name anyone could foresee is
    // written through), put in place flushed in the folder it was made in, or not at all (a
    // folder moved aside meanwhile gets no twin); what a killed run left beside it goes.
    platform::RemoveLeftTemporariesOf(mDatFile);
    platform::CKeptTemporary temporary;
    int cause = 0;
    platform::CFdStreamBuf buffer;
    buffer.Attach(temporary.Make(mDatFile, cause));
    bool ok = buffer.IsOpen();
    if (ok) {
        std::ostream out(&buffer);
        CBinWriter writer(out);
        writer.I32(fingerprint);
        writer.I32(static_cast<int32_t>(versionHash));
        writer.I32(mKoordCheck->WidthCm);
        writer.I32(mKoordCheck->HeightCm);
        writer.I32(mTerrainTypeGridCm);
        writer.I32(static_cast<int32_t>(ids.size()));
        std::vector<char> block;
        for (std::size_t first = 0; first < ids.size() && out; first += cWriteBlockValues) {
            const std::size_t count = std::min(cWriteBlockValues, ids.size() - first);
            block.resize(2 * count);
            for (std::size_t i = 0; i < count; ++i) {
                const auto v = static_cast<uint16_t>(ids[first + i]);
                block[2 * i] = static_cast<char>(v & 0xFF);
                block[2 * i + 1] = static_cast<char>(v >> 8);
            }
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
        const bool written = out.good() && writer.Good();
        ok = buffer.Close() && written;
        cause = buffer.Error() != 0 ? buffer.Error() : ok ? 0 : EIO;
    }
    if (ok) {
        platform::StopAtPointForTests(platform::kStopKernelGroundTwinWritten);
        if (!temporary.Commit()) {
            ok = false;
            cause = errno;
        }
    }
    if (!ok) {
        temporary.Discard();
        RunLogWarning(gWarnCountFiles, Format(msg1052, {FileAndCause(FileAction::Write, mDatFile, cause)}));
        return false;
    }
    return true;
}
