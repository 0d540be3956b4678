/*
 * Holds the one installed dialog factory and supplies the dialog's default caption and modal
 * result.
 */
#include "gui/dataentry/QelDb.h"

#include "gui/dataentry/QtText.h"

namespace {

TQelDbDialogFactory& Factory()
{
    // Built on first call, so even static initialisers can register.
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

void CQelDbDialog::SetCaption(const std::string& caption)
{
    setWindowTitle(ToQString(caption));
}

int32_t CQelDbDialog::ShowModal()
{
    const int result = exec();
    // Qt's 0 for a rejected dialog becomes 2.
    return result == 1 || result == 7 ? result : 2;
}
