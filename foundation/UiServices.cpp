// The default user interface of the console programs and the box helpers every caller
// shares. The console has nobody to answer a question, so the default answers No, which
// every caller takes as the careful choice (nothing overwritten, nothing deleted).
#include "foundation/UiServices.h"

#include <atomic>

#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Log.h"
#include "foundation/WriteLine.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"

namespace {

CConsoleUiServices gConsoleUi;

// Set by the front end or a test while no worker thread runs; atomic so that a reader
// never sees a torn pointer.
std::atomic<CUiServices*> gUi{nullptr};

} // namespace

int32_t CConsoleUiServices::Box(EBoxKind /*kind*/, const std::string& text,
                                const std::string& caption)
{
    if (!caption.empty())
        WriteLnOem(caption);
    WriteLnOem(text);
    return mrNo;
}

void CConsoleUiServices::InfoAddLine(const std::string& line)
{
    WriteLnOem(line);
}

void SetUiServices(CUiServices* services)
{
    gUi.store(services);
}

CUiServices& UiServices()
{
    CUiServices* ui = gUi.load();
    return ui != nullptr ? *ui : gConsoleUi;
}

int32_t BoxYesNoCancel(const std::string& text, const std::string& caption)
{
    return UiServices().Box(EBoxKind::YesNoCancel, text, caption);
}

int32_t BoxYesAll(const std::string& text, const std::string& caption)
{
    return UiServices().Box(EBoxKind::YesAll, text, caption);
}

int32_t BoxYesNo(const std::string& text, const std::string& caption)
{
    return UiServices().Box(EBoxKind::YesNo, text, caption);
}

void BoxOK(const std::string& text, const std::string& caption)
{
    UiServices().Box(EBoxKind::OK, text, caption);
}

int32_t CUiServices::BoxGiven(EBoxKind kind, const std::string& utf8Text, const std::string& caption)
{
    return Box(kind, platform::Utf8ToCp1252(utf8Text), caption);
}

void BoxOKGiven(const std::string& utf8Text, const std::string& caption)
{
    UiServices().BoxGiven(EBoxKind::OK, utf8Text, caption);
}

bool BoxAskFileOverwrite(const std::string& path)
{
    // Only a name under which nothing stands goes without the question; whatever else the
    // walk finds is asked about. What is written, and over what, the caller's write decides
    // through the platform unit when it puts the file in place.
    if (platform::NothingStandsAt(path))
        return true;
    const std::string name = platform::NamePart(path);
    return BoxYesNo(Format(msgAskOverwrite, {name}), name) == mrYes;
}

bool BoxAskDelAllFiles(const std::string& path, bool skip, bool& asked)
{
    asked = false;
    if (skip || DirEmpty(path))
        return false;
    asked = true;
    const std::string folder = platform::FolderPart(path);
    return BoxYesNo(msgAskDelAll.Text() + "\n\r" + folder, folder) == mrYes;
}

void InfoClear()
{
    UiServices().InfoClear();
}

void InfoAddLine(const std::string& line)
{
    UiServices().InfoAddLine(line);
}

void InfoShow()
{
    UiServices().InfoShow();
}

void ProcessEvents()
{
    UiServices().ProcessEvents();
}
