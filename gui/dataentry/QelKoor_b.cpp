/*
 * Splits the width of one edit among up to three: the companions are created as siblings in the
 * same parent, placed relative to this control, and deleted with it. The QPointers turn null if
 * the parent destroyed them earlier.
 */
#include "gui/dataentry/QelKoor_b.h"

#include "gui/core/base_b.h"

TQelKoor_b::TQelKoor_b(QWidget* parent) : TQelEdit(parent) {}

TQelKoor_b::~TQelKoor_b()
{
    // The companions sit in the parent but belong to this control.
    delete mEditY.data();
    delete mEditH.data();
}

bool TQelKoor_b::GetCur(std::vector<double>& out)
{
    return nGetCur ? nGetCur(out) : false;
}

TQelEdit* TQelKoor_b::MakeCompanion(const char* suffix, int width, int shift)
{
    auto* edit = new TQelEdit(parentWidget());
    edit->setObjectName(objectName() + QString::fromLatin1(suffix));
    edit->setGeometry(x() + shift, y(), width, height());
    // Qt keeps a child added to an already visible parent hidden until it is shown explicitly.
    if (isVisibleTo(parentWidget()))
        edit->show();
    return edit;
}

void TQelKoor_b::GetCtrls(TQelEdit*& editY, TQelEdit*& editH)
{
    if (mEditH && !mEditY)
        ThrowCode(cCodeMapCallback);
    if (!mEditY) {
        const int w = width();
        const int a = w <= 10 ? 0 : 2;
        // A width of 100 with height gives three edits of 29 at offsets 0, 32 and 64; without, two
        // of 48 at 0 and 51.
        if (nHasZ) {
            const int nw = w / 3 - 2 * a;
            resize(nw, height());
            mEditY = MakeCompanion("_y", nw, nw + a + 1);
            mEditH = MakeCompanion("_h", nw, 2 * (nw + a) + 2);
        } else {
            const int nw = w / 2 - a;
            resize(nw, height());
            mEditY = MakeCompanion("_y", nw, nw + a + 1);
        }
    }
    editY = mEditY.data();
    editH = mEditH.data();
}

TQelEdit* TQelKoor_b::GetCtrlY()
{
    if (!mEditY) {
        const int w = width();
        const int nw = w / 2 - (w > 10 ? 2 : 0);
        mEditY = MakeCompanion("_y", nw, nw + 2);
    }
    return mEditY.data();
}
