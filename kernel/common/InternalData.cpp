// Internal-data tables.
#include "kernel/common/InternalData.h"

#include "acoustics/Freqs.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/Log.h"
#include "foundation/OpMode.h"
#include "foundation/TextFile.h"
#include "foundation/ThreadMachine.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"

namespace {

// Value lines and head lines pad their captions to different widths; the tab that follows
// separates the columns in both.
constexpr int cCaptionWidth = 18;
constexpr int cHeadCaptionWidth = 15;

std::string Caption(const std::string& text, int width = cCaptionWidth)
{
    return PadTo(text, width, true);
}

std::string Value(double value)
{
    return FormatFixed(value, 2);
}

// Serves single and double arrays alike by widening each value before it is formatted. The values
// 1.5 and 2.25 give the caption, a tab, 1.50, a tab and 2.25; an empty array leaves the caption
// alone.
template <class Array>
std::string ArrayLine(const std::string& caption, const Array& values)
{
    std::string line = Caption(caption);
    for (const auto value : values) {
        line += "\t" + Value(static_cast<double>(value));
    }
    return line;
}

// The numbers match the positions in cModeNames of WriteBlock, so both must change together. The
// first set switch wins, and -1 means that no mode is current.
int32_t CurrentModeIndex(const CFileNameProcessingQuarvel& fileNames)
{
    const COperationMode* mode = fileNames.mOpMode;
    if (mode == nullptr) return -1;
    if (mode->mBasic) return 0;
    if (mode->mMeteo) return 1;
    if (mode->mForest) return 2;
    if (mode->mReflect) return 3;
    return -1;
}

// An unknown kind gives an empty text, so the line still appears with its caption and no value.
std::string EventKindText(int32_t kind)
{
    switch (kind) {
    case 0: return msg4126.Text();
    case 1: return msg4127.Text();
    case 2: return msg4128.Text();
    default: return "";
    }
}

// Writes to a file that is already open and takes no lock itself; WriteLockedBlock provides both.
// The bands come from two places: the propagation terms from the result record, the shot and
// weapon terms from the row values.
template <class Array>
void WriteBlock(TextFile& file, const CFileNameProcessingQuarvel& fileNames,
                const RInternalRowValues<Array>& values, const RDremoResult& r,
                const std::string* situation, const std::string& receiverName,
                const std::string& sourceName, const std::string& title)
{
    static const char* const cModeNames[] = {"BASIC", "METEO", "FOREST", "REFLECT"};
    // An explicit ModeIndex overrides the current mode: 2 prints FOREST whatever mode is running,
    // and -1 looks the mode up.
    const int32_t mode = values.ModeIndex == -1 ? CurrentModeIndex(fileNames) : values.ModeIndex;
    file.WriteLn(std::string(30, '-'));
    file.WriteLn(title);
    file.WriteLn(std::string(40, '-'));
    // The test also guards the index into cModeNames; outside 0 to 3 the line is left out.
    if (mode >= 0 && mode <= 3) {
        file.WriteLn(Caption("Modus", cHeadCaptionWidth) + "\t" + cModeNames[mode]);
    }
    file.WriteLn(Caption("Typ", cHeadCaptionWidth) + "\t" + EventKindText(values.EventKind));
    file.WriteLn(std::string(40, '-'));
    // Null means a block without a situation, which then has one line less.
    if (situation != nullptr) {
        file.WriteLn(msg4134.Text() + "\t" + *situation);
    }
    // Names held in the record take precedence; the caller's names only fill in for empty ones.
    file.WriteLn(msg4131.Text() + "\t" + (r.SrcName.empty() ? sourceName : r.SrcName));
    file.WriteLn(msg4132.Text() + "\t" + (r.RcvName.empty() ? receiverName : r.RcvName));
    file.WriteLn(ArrayLine("L1m", r.L1m));
    file.WriteLn(ArrayLine("Dc", values.Dc));
    file.WriteLn(ArrayLine("Adiv", r.Adiv));
    file.WriteLn(ArrayLine("Aatm", r.Aatm));
    file.WriteLn(ArrayLine("AatmMeteo", r.AatmMeteo));
    file.WriteLn(ArrayLine("AgrBa", r.AgrBa));
    file.WriteLn(ArrayLine("Alateral", values.Alateral));
    file.WriteLn(ArrayLine("Abottom", values.Abottom));
    file.WriteLn(ArrayLine("Atransm", values.Atransm));
    file.WriteLn(ArrayLine("AgrBaMeteo", r.AgrBaMeteo));
    file.WriteLn(ArrayLine("Afol", r.Afol));
    // The shadow remark stands behind the last band of this line, so a reader of the table must
    // expect one extra column here.
    file.WriteLn(ArrayLine("AfolMeteo", r.AfolMeteo) +
                 (values.Shadow ? "\t" + msg4133.Text() : std::string()));
    file.WriteLn(ArrayLine("Ages", r.Ages));
    file.WriteLn(ArrayLine("AgesMeteo", r.AgesMeteo));
    file.WriteLn(ArrayLine("Abuild", values.Abuild));
    file.WriteLn(Caption("PropagationTime") + "\t" + Value(r.PropagationTime));
    file.WriteLn(Caption("Emissionswinkel") + "\t" + Value(values.EmissionAngle));
    file.WriteLn(Caption("Lesbb") + "\t" + Value(values.Lesbb));
    file.WriteLn(Caption("Charakt. Frequ.") + "\t" + Value(values.CharFreq));
    // The index is a whole number but is formatted like the other values, with two decimals: 3
    // appears as 3.00.
    file.WriteLn(Caption("Bahnindex GKP.") + "\t" + Value(values.TrajectoryIndex));
}

// One block under the global lock, held from opening to closing; the guard releases it on
// every way out, also when a write fails.
template <class Array>
void WriteLockedBlock(const CFileNameProcessingQuarvel& fileNames,
                      const RInternalRowValues<Array>& values, const RDremoResult& r,
                      const std::string* situation, const std::string& receiverName,
                      const std::string& sourceName, const std::string& title)
{
    // Declared before the file so that it is destroyed after it: when a write throws, the file
    // object is gone before another thread can get the lock.
    const CGlobalLock lock;
    TextFile file;
    OpenInternalFile(file, fileNames);
    WriteBlock(file, fileNames, values, r, situation, receiverName, sourceName, title);
    file.Close();
}

} // namespace

// Takes no lock. A caller that may run beside job threads must hold the global lock from before
// this call until the file is closed, as WriteInternalHeader and WriteLockedBlock do.
void OpenInternalFile(TextFile& file, const CFileNameProcessingQuarvel& fileNames)
{
    const std::string name = InternalFileName(fileNames);
    if (!OpenGeneral(file, name)) {
        throw EInOutError(FileFailureText(FileAction::Write, name, file.Error()));
    }
}

bool WriteInternalHeader(const CFileNameProcessingQuarvel& fileNames, const CFreqs& freqs)
{
    const CGlobalLock lock;
    TextFile file;
    OpenInternalFile(file, fileNames);
    // The second line is attempted only if the first was written. The file is closed in either
    // case before the outcome is returned.
    const bool written = freqs.WriteLnNormFreqs(file, msg4129.Text()) &&
                         freqs.WriteLnEffFreqs(file, msg4130.Text());
    file.Close();
    return written;
}

// Passes a null situation, which leaves out the situation line.
void WriteInternalRow(const CFileNameProcessingQuarvel& fileNames,
                      const RInternalRowValues<Asingle>& values, const RDremoResult& result,
                      const std::string& receiverName, const std::string& sourceName,
                      const std::string& title)
{
    WriteLockedBlock(fileNames, values, result, nullptr, receiverName, sourceName, title);
}

void WriteInternalRowMeteo(const CFileNameProcessingQuarvel& fileNames,
                           const RInternalRowValues<Asingle>& values,
                           const RDremoResultMeteo& entry, const std::string& receiverName,
                           const std::string& sourceName, const std::string& title)
{
    // An entry without results still gets a full block, filled from the empty record. The record
    // is a named local because the reference below may refer to it until the block is written.
    const RDremoResult empty = MakeEmptyDremoResult();
    const RDremoResult& first = entry.Results.empty() ? empty : entry.Results.front();
    WriteLockedBlock(fileNames, values, first, &entry.Name, receiverName, sourceName, title);
}

// Differs from WriteInternalRow only in the array type; both end in the same template, so the
// layout of the blocks is the same.
void WriteInternalRowD(const CFileNameProcessingQuarvel& fileNames,
                       const RInternalRowValues<AReal>& values, const RDremoResult& result,
                       const std::string& receiverName, const std::string& sourceName,
                       const std::string& title)
{
    WriteLockedBlock(fileNames, values, result, nullptr, receiverName, sourceName, title);
}
