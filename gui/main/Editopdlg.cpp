#include "gui/main/Editopdlg.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/BoxGuard.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/FileChooser.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/DialogPlacement.h"
#include "platform/Paths.h"

TEditOpDlg* EditOpDlg = nullptr;

// ---------------------------------------------------------------------------------------
// The grid's model.

CEditOpModel::CEditOpModel(CEditOpTable& table, QObject* parent) : QAbstractTableModel(parent), mTable(table) {}

int CEditOpModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mTable.RowCount();
}

int CEditOpModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mTable.ColCount();
}

QVariant CEditOpModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return ToQString(mTable.Cell(index.column(), index.row()));
}

bool CEditOpModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const std::string text = FromQString(value.toString());
    // A count the rating program would not read as written ("2x0000", "-1", "2.5" for shots
    // by day) is refused: the cell keeps what it had, and the file never gets the text.
    if (!mTable.CountAccepted(index.column(), index.row(), text)) {
        ++mRefusals;
        NoNumberBox(CountRefusal(index.column(), index.row()));
        if (mOnRefusal)
            mOnRefusal(index);
        return false;
    }
    mTable.SetCell(index.column(), index.row(), text);
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

std::string CEditOpModel::CountRefusal(int32_t col, int32_t row) const
{
    // "2.5" and "-1" are numbers: the box says what the cell needs and which cell it is.
    const CEditOpTable::RCountColumn column = mTable.CountColumn(col);
    const std::string source = Trim(mTable.Cell(0, row));
    return Format(column.Whole ? msg8619b : msg8619c,
                  {column.Heading, source.empty() ? std::to_string(row + 1) : source});
}

Qt::ItemFlags CEditOpModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

void CEditOpModel::Reload()
{
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------------
// The grid.

TEditOpGrid::TEditOpGrid(QWidget* parent) : QTableView(parent)
{
    // F2, a double click or any other key edits the current cell.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(75);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setMinimumSectionSize(1);
}

void TEditOpGrid::MoveDown()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || model() == nullptr)
        return;
    const QModelIndex below = model()->index(current.row() + 1, current.column());
    if (below.isValid())
        setCurrentIndex(below);
}

void TEditOpGrid::CommitOpenEditor()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget* editor = indexWidget(currentIndex());
    if (editor == nullptr)
        return;
    commitData(editor);
    // Closed without moving on: the cell stays the current one.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TEditOpGrid::keyPressEvent(QKeyEvent* event)
{
    if (state() != QAbstractItemView::EditingState &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        MoveDown();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TEditOpGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in the cell editor commits the text (the delegate's submit) and moves down.
    QTableView::closeEditor(editor, hint == QAbstractItemDelegate::SubmitModelCache ? QAbstractItemDelegate::NoHint : hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        MoveDown();
}

// ---------------------------------------------------------------------------------------
// The form.

TEditOpDlg::TEditOpDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditOpDlg");
    setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    resize(848, 542);
    mModel = new CEditOpModel(mTable, this);
    // After a refused count the focus goes back to its cell, so that the next keys correct
    // it; after the event that committed it (a click on a button or on another cell), which
    // would otherwise take the focus or the current cell.
    mModel->SetOnRefusal([this](const QModelIndex& index) {
        const QPersistentModelIndex cell(index);
        // The click that took the focus away committed the text: its save must not go on.
        QWidget* focus = focusWidget();
        if (focus != nullptr && focus != StringGridEditOp && !StringGridEditOp->isAncestorOf(focus))
            mRefusalPending = true;
        QMetaObject::invokeMethod(
            this,
            [this, cell] {
                mRefusalPending = false;
                if (!cell.isValid() || !isVisible())
                    return;
                StringGridEditOp->setCurrentIndex(cell);
                StringGridEditOp->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    });
    StringGridEditOp = new TEditOpGrid(this);
    StringGridEditOp->setObjectName("StringGridEditOp");
    StringGridEditOp->setModel(mModel);
    const auto button = [this](QPushButton*& b, const char* name) {
        b = new QPushButton(this);
        b->setObjectName(name);
        b->setAutoDefault(false);
    };
    button(ButtonCopy, "ButtonCopy");
    button(ButtonPaste, "ButtonPaste");
    button(ButtonInit, "ButtonInit");
    button(ButtonClear, "ButtonClear");
    button(ButtonDelRows, "ButtonDelRows");
    button(ButtonSaveAs, "ButtonSaveAs");
    button(ButtonSave, "ButtonSave");
    button(ButtonCancel, "ButtonCancel");
    LabelF2 = new QLabel(this);
    LabelF2->setObjectName("LabelF2");
    SaveDialog = NewFileDialog();
    // Owned by the editor, still a window of its own.
    SaveDialog->setParent(this, SaveDialog->windowFlags());
    SaveDialog->setObjectName("SaveDialog");
    SaveDialog->setOption(QFileDialog::DontConfirmOverwrite, true);
    SaveDialog->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog->setFileMode(QFileDialog::AnyFile);

    auto* edits = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(ButtonCopy), static_cast<QWidget*>(ButtonPaste),
                       static_cast<QWidget*>(ButtonInit), static_cast<QWidget*>(ButtonClear),
                       static_cast<QWidget*>(ButtonDelRows), static_cast<QWidget*>(LabelF2)})
        edits->addWidget(w);
    edits->addStretch();
    auto* ends = new QHBoxLayout;
    ends->addStretch();
    ends->addWidget(ButtonSaveAs);
    ends->addWidget(ButtonSave);
    ends->addWidget(ButtonCancel);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(edits);
    outer->addWidget(StringGridEditOp, 1);
    outer->addLayout(ends);

    connect(ButtonCopy, &QPushButton::clicked, this, [this] { ButtonCopyClick(); });
    connect(ButtonPaste, &QPushButton::clicked, this, [this] { ButtonPasteClick(); });
    connect(ButtonInit, &QPushButton::clicked, this, [this] { ButtonInitClick(); });
    connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
    connect(ButtonDelRows, &QPushButton::clicked, this, [this] { ButtonDelRowsClick(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(ButtonSaveAs, &QPushButton::clicked, this, [this] { ButtonSaveAsClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    ApplyTexts();
    ShowTable();
}

void TEditOpDlg::ApplyTexts()
{
    setWindowTitle(ToQString(msg8614.Text()));
    ButtonSave->setText(ToQString(msg8615.Text()));
    ButtonCancel->setText(ToQString(msg8228.Text()));
    ButtonInit->setText(ToQString(msg8616.Text()));
    ButtonPaste->setText(ToQString(msg8617.Text()));
    ButtonCopy->setText(ToQString(msg8618.Text()));
    ButtonClear->setText(ToQString(msg8620.Text()));
    ButtonDelRows->setText(ToQString(msg8621.Text()));
    LabelF2->setText(ToQString(msg8622.Text()));
    ButtonSaveAs->setText(ToQString(msg8640.Text()));
}

void TEditOpDlg::ShowTable()
{
    mModel->Reload();
    for (int c = 0; c < mTable.ColCount(); ++c)
        StringGridEditOp->setColumnWidth(c, c == 0 ? 340 : 75);
}

void TEditOpDlg::DoSet(const std::string& fileName, const std::vector<std::string>& sourceNames, bool annex9)
{
    mFileName = fileName;
    mSourceNames = sourceNames;
    mAnnex9 = annex9;
}

void TEditOpDlg::ClearAllFields()
{
    mTable.ClearAll();
    ShowTable();
}

void TEditOpDlg::InitFields()
{
    mTable.InitFields(mAnnex9, mSourceNames);
    ShowTable();
}

void TEditOpDlg::LoadFromFile()
{
    try {
        mTable.LoadFromFile(mFileName, mAnnex9, mSourceNames);
    } catch (...) {
        ShowTable();
        throw;
    }
    ShowTable();
}

bool TEditOpDlg::SaveToFile()
{
    return mTable.SaveToFile(mFileName, &mSaveError);
}

REditOpSelection TEditOpDlg::Selection() const
{
    REditOpSelection s;
    const QModelIndexList indexes = StringGridEditOp->selectionModel()->selectedIndexes();
    if (indexes.isEmpty()) {
        const QModelIndex current = StringGridEditOp->currentIndex();
        s.Left = s.Right = current.isValid() ? current.column() : 0;
        s.Top = s.Bottom = current.isValid() ? current.row() : 0;
        return s;
    }
    s.Left = s.Top = INT32_MAX;
    s.Right = s.Bottom = -1;
    for (const QModelIndex& i : indexes) {
        s.Left = std::min(s.Left, i.column());
        s.Right = std::max(s.Right, i.column());
        s.Top = std::min(s.Top, i.row());
        s.Bottom = std::max(s.Bottom, i.row());
    }
    return s;
}

void TEditOpDlg::ClearSelectedFields()
{
    mTable.ClearCells(Selection());
    ShowTable();
}

void TEditOpDlg::DeleteSelectedRows()
{
    mTable.DeleteRows(Selection());
    ShowTable();
}

void TEditOpDlg::ButtonCopyClick()
{
    QGuiApplication::clipboard()->setText(ToQString(mTable.CopyText(Selection())));
}

void TEditOpDlg::ButtonPasteClick()
{
    const REditOpSelection s = Selection();
    std::vector<std::pair<int32_t, int32_t>> refused;
    std::vector<CEditOpTable::RUnplacedCell> unplaced;
    mTable.Paste(FromQString(QGuiApplication::clipboard()->text()), s.Left, s.Top, &refused, &unplaced);
    ShowTable();
    if (refused.empty() && unplaced.empty())
        return;
    // One box for the whole paste, naming every refused cell as typing it would, then every
    // cell the file cannot hold (beyond the last column, on or below the "END" row), which
    // the paste left as it was instead of showing what the save would drop.
    std::string text;
    const auto line = [&text](const std::string& next) {
        if (!text.empty())
            text += '\n';
        text += next;
    };
    for (const auto& [col, row] : refused)
        line(mModel->CountRefusal(col, row));
    for (const CEditOpTable::RUnplacedCell& cell : unplaced) {
        const std::string heading = cell.Col < mTable.ColCount() ? mTable.CountColumn(cell.Col).Heading : std::string();
        const std::string source = Trim(mTable.Cell(0, cell.Row));
        line(Format(msg8619d, {heading.empty() ? std::to_string(cell.Col + 1) : heading,
                               source.empty() ? std::to_string(cell.Row + 1) : source, cell.Text}));
    }
    NoNumberBox(text);
}

void TEditOpDlg::ButtonInitClick()
{
    InitFields();
}

void TEditOpDlg::ButtonClearClick()
{
    ClearSelectedFields();
}

void TEditOpDlg::ButtonDelRowsClick()
{
    DeleteSelectedRows();
}

void TEditOpDlg::ReportWriteError(const std::string& file)
{
    BoxOK(FileFailureText(FileAction::Write, file, mSaveError), msgError.Text());
}

bool TEditOpDlg::TakeOpenCell()
{
    const int refusals = mModel->Refusals();
    StringGridEditOp->CommitOpenEditor();
    return mModel->Refusals() == refusals && !mRefusalPending;
}

void TEditOpDlg::ButtonSaveClick()
{
    // Return in a cell reaches the default button before the cell editor hands over its
    // text (that comes through the event loop): the open text is taken here, or the last
    // value typed would be missing from the file.
    if (!TakeOpenCell()) {
        mCloseFlag = false;
        return;
    }
    // A failed write keeps the old file and the editor: the caller must never take a file
    // that was not written.
    mCloseFlag = SaveToFile();
    if (!mCloseFlag) {
        ReportWriteError(mFileName);
        return;
    }
    done(mrOk);
}

void TEditOpDlg::ButtonSaveAsClick()
{
    if (!TakeOpenCell()) {
        mCloseFlag = false;
        return;
    }
    const std::string folder = platform::FolderPart(mFileName);
    if (!folder.empty())
        SaveDialog->setDirectory(ToQString(folder));
    SaveDialog->selectFile(ToQString(platform::NamePart(mFileName)));
    SaveDialog->exec();
    // A name the programs cannot hold is refused as a cancelled choice: with "?" for its
    // letters the table would be written under another name.
    std::string chosen;
    if (!ChosenFile(*SaveDialog, chosen)) {
        mCloseFlag = false;
        return;
    }
    if (!mTable.SaveToFile(chosen, &mSaveError)) {
        mCloseFlag = false;
        ReportWriteError(chosen);
        return;
    }
    mFileName = chosen;
    mCloseFlag = true;
    done(mrOk);
}

void TEditOpDlg::FormShow()
{
    mCloseFlag = true;
    ApplyTexts();
}

bool TEditOpDlg::FormCloseQuery(int result) const
{
    return mCloseFlag || result == mrCancel;
}

void TEditOpDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
    // Centred on the screen at every showing, as the rating dialog that opens it; on a
    // screen narrower than the editor it gives up width to keep its scroll bar and buttons.
    PlaceCentredOnScreen(*this);
    ShowInsideScreen(*this);
}

void TEditOpDlg::done(int result)
{
    if (FormCloseQuery(result))
        QDialog::done(result);
}

void TEditOpDlg::reject()
{
    done(mrCancel);
}
