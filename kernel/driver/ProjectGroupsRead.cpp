// The project's groups read as the kernel's input stage reads them (see ProjectGroupsRead.h).
#include "kernel/driver/ProjectGroupsRead.h"

#include <exception>

#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"
#include "formats/TriFormInputs.h"
#include "runservices/OpModeQuarvel.h"

namespace {

// A group the kernel reads: its key and fields as the kernel's project reader gives them
// (project/Inputstriformcombined), the message with which the kernel stops when the group
// cannot be read, and whether this run reads it.
struct RKernelGroup {
    const char* Key;
    const char* Fields;
    const Alangu& Refusal;
    bool Read;
};

} // namespace

std::string KernelProjectRefusal(const std::string& projectFile, const COpModeQuarvel& modes)
{
    const RKernelGroup groups[] = {
        {"Quelle", "NAME KOOR ZIEL WAFFE", msg4152, true},
        {"Empfangspunkt", "NAME GEB\xE4UDE KOOR", msg4159, !modes.mRaster && modes.mPoint},
        {"L\xE4rmkarte", "NAME RASTER H\xFC" "BODEN KOOR", msg4188, modes.mRaster},
        {"Hindernis", "NAME OBERFLTYP KOOR", msg4163, true},
        {"Hochblende", "NAME OBERFLTYP KOOR", msg4199, true},
        {"Sch\xFCtzenhaus",
         "NAME BASEL BASER TIEFE FIRSTX FIRSTH BLENDELX BLENDELH BLENDERX BLENDERH "
         "OBERFLTYPHAUS OBERFLTYPBLENDEL OBERFLTYPBLENDER",
         msg4219, true},
        {"Meteosituation", "NAME METEOFILE WINDRICHTUNG HAEUF_TAG HAEUF_ABEND HAEUF_NACHT TEMP_10M RF_10M",
         msg4174, modes.mDoMeteo},
    };
    for (const RKernelGroup& group : groups) {
        if (!group.Read) {
            continue;
        }
        CTriFormInputs reader(group.Key);
        reader.SwitchLoggerOff();
        try {
            if (!reader.ReadInputs(projectFile, group.Fields)) {
                return group.Refusal.Text() + projectFile;
            }
        } catch (const std::exception& error) {
            return error.what();
        }
    }
    return std::string();
}
