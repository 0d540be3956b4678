// The line of a run that ran out of memory or threads.
#include "kernel/common/ResourceFailure.h"

#include <new>
#include <system_error>

#include "catalogues/Language.h"
#include "catalogues/LanguageTesk.h"

namespace {

// Written and read by the main thread only.
std::string gRunStage;

bool IsThreadStartFailure(const std::exception& error)
{
    const auto* system = dynamic_cast<const std::system_error*>(&error);
    return system != nullptr && system->code() == std::errc::resource_unavailable_try_again;
}

} // namespace

bool IsResourceFailure(const std::exception& error)
{
    return dynamic_cast<const std::bad_alloc*>(&error) != nullptr || IsThreadStartFailure(error);
}

std::string FailureText(const std::exception& error, const std::string& doing)
{
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return msg4137a.Text() + doing;
    if (IsThreadStartFailure(error))
        return msg4137b.Text() + doing;
    return error.what();
}

void SetRunStage(const std::string& stage)
{
    gRunStage = stage;
}

const std::string& RunStage()
{
    return gRunStage;
}
