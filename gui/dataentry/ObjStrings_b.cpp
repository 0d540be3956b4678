/*
 * Fills a bound list widget with heading rows and element rows, and tells them apart again by the
 * item type when a row is read back.
 */
#include "gui/dataentry/ObjStrings_b.h"

#include <QListWidget>

#include "gui/core/base_b.h"
#include "gui/dataentry/QtText.h"

// The failure sites keep the numbers they are known by.
template <typename T>
void CObjStrings<T>::Clear()
{
    if (mRows != nullptr)
        mRows->clear();
}

template <typename T>
void CObjStrings<T>::AddText(const std::string& text)
{
    if (mRows == nullptr)
        ThrowErr(cErrNoStartMark, "ObjStrings_b", 31);
    // The blank row counts as a row too, so indexes passed to GetAt must include it.
    if (mRows->count() > 0)
        mRows->addItem(QString());
    mRows->addItem(ToQString(text));
}

template <typename T>
void CObjStrings<T>::AddObject(const std::string& text, const T& element)
{
    if (mRows == nullptr)
        ThrowErr(cErrNoStartMark, "ObjStrings_b", 23);
    mRows->addItem(new CObj(ToQString(text), element));
}

template <typename T>
bool CObjStrings<T>::GetAt(int32_t index, T& element) const
{
    if (mRows == nullptr)
        ThrowErr(cErrNoStartMark, "ObjStrings_b", 39);
    if (index < 0 || index >= mRows->count())
        return false;
    const QListWidgetItem* row = mRows->item(index);
    // Headings and blank rows have Qt's plain item type, below UserType, and answer false here;
    // only a row of a custom type that is not a CObj reaches the throw below.
    if (row->type() < QListWidgetItem::UserType)
        return false;
    const auto* object = dynamic_cast<const CObj*>(row);
    if (object == nullptr)
        ThrowErr(cErrNoStartMark, "ObjStrings_b", 47);
    element = object->Element();
    return true;
}

template class CObjStrings<CMiniDbEl>;
