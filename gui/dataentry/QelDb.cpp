#include "gui/dataentry/QelDb.h"

namespace {

TQelDbDialogFactory& Factory()
{
    static TQelDbDialogFactory factory;
    return factory;
}

} // namespace

void SetQelDbDialogFactory(TQelDbDialogFactory factory)
{
    Factory() = std::move(factory);
}

CQelDbDialog* NewQelDbDialog()
{
    return Factory() ? Factory()() : nullptr;
}
