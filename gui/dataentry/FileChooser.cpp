// Keyboard habits of the front end's file choosers: the preset name selected on opening, the
// completion list closed by Return.
#include "gui/dataentry/FileChooser.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTimer>

#include "catalogues/LanguageCommon.h"
#include "foundation/PathRefusal.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/QtText.h"

namespace {

// Puts the focus into the name field and selects its text each time the chooser is shown:
// the kept chooser would else open with the focus where it was left (in the file list after
// a click there), and keys typed for a name would go elsewhere.
class CSelectNameOnShow : public QObject {
public:
    explicit CSelectNameOnShow(QFileDialog& dialog) : QObject(&dialog), mDialog(dialog)
    {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // After the dialog's own showing is done: it puts the name into the field again,
        // unselected, where the focus was elsewhere.
        if (watched == &mDialog && event->type() == QEvent::Show)
            if (QLineEdit* edit = FileNameEdit(mDialog))
                QTimer::singleShot(0, edit, [edit] {
                    edit->setFocus(Qt::OtherFocusReason);
                    edit->selectAll();
                });
        return QObject::eventFilter(watched, event);
    }

private:
    QFileDialog& mDialog;
};

void HideCompletionList(QLineEdit& edit)
{
    if (QCompleter* completer = edit.completer(); completer != nullptr && completer->popup() != nullptr)
        completer->popup()->hide();
}

} // namespace

QLineEdit* FileNameEdit(QFileDialog& dialog)
{
    // Qt's name for the field of its own dialog.
    return dialog.findChild<QLineEdit*>("fileNameEdit");
}

void FitFileChooser(QFileDialog& dialog)
{
    new CSelectNameOnShow(dialog);
    QLineEdit* edit = FileNameEdit(dialog);
    if (edit == nullptr)
        return;
    // Connected after the dialog's own handler of Return: the chooser has accepted the name
    // (or opened the folder) when the list closes. The list belongs to the field, so it also
    // closes when the chooser closes in another way.
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [edit] { HideCompletionList(*edit); });
    QObject::connect(&dialog, &QDialog::finished, edit, [edit] { HideCompletionList(*edit); });
}

void StartChooserAt(QFileDialog& dialog, const std::string& fieldFile, const std::string& folder)
{
    const QFileInfo file(ToQString(fieldFile));
    if (!fieldFile.empty() && file.isFile()) {
        dialog.setDirectory(file.absolutePath());
        dialog.selectFile(file.fileName());
        return;
    }
    if (!folder.empty())
        dialog.setDirectory(ToQString(folder));
    if (QLineEdit* edit = FileNameEdit(dialog))
        edit->clear();
    // A file marked in the list is the chosen one while the field is empty; emptying the
    // field marks the folder itself. So the marks go after the name. Qt's names for the two
    // views of its own dialog.
    for (const char* view : {"listView", "treeView"})
        if (auto* items = dialog.findChild<QAbstractItemView*>(view); items != nullptr && items->selectionModel())
            items->selectionModel()->clearSelection();
}

bool RefuseUnholdablePath(const QString& path, std::size_t derivedSuffix)
{
    // The box names the path with its own letters, not with "?" for those Windows-1252 lacks.
    const std::string refusal = Utf8PathRefusalAsGiven(path.toStdString(), derivedSuffix);
    if (refusal.empty())
        return false;
    BoxOKGiven(refusal, msgError.Text());
    return true;
}

bool ChosenFile(QFileDialog& dialog, std::string& chosen, std::size_t derivedSuffix)
{
    if (dialog.result() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString answer = dialog.selectedFiles().first();
    if (RefuseUnholdablePath(answer, derivedSuffix))
        return false;
    chosen = FromQString(answer);
    return true;
}
