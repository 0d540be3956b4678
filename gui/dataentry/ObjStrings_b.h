// Database elements bound to the rows of a list widget: element rows carry a copy of their
// element, group headings and blank rows carry none. The list widget owns the rows (and so
// the elements they carry).
#pragma once

#include <QListWidgetItem>

#include <cstdint>
#include <string>

class QListWidget;

// One element of a database behind a database-element field.
struct CMiniDbEl {
    int32_t group = 0;     // the element's group number
    std::string ident;     // identification: the text of its row and the field's value
    std::string name;      // name, for the database's own dialog
    std::string groupName; // caption of its group
    std::string comment;   // comment, for the database's own dialog
};

template <typename T>
class CObjStrings {
public:
    // A row carrying an element.
    class CObj : public QListWidgetItem {
    public:
        static constexpr int cType = QListWidgetItem::UserType + 1;
        CObj(const QString& text, const T& element) : QListWidgetItem(text, nullptr, cType), mElement(element) {}
        const T& Element() const { return mElement; }

    private:
        T mElement;
    };

    // The rows the list works on (not owned); nullptr unbinds it.
    void Bind(QListWidget* rows) { mRows = rows; }
    QListWidget* Rows() const { return mRows; }

    // Removes every row with what it carries; nothing when not bound.
    void Clear();
    // A row without element, after a blank row when the list already has rows. Not bound:
    // CErr -9999.
    void AddText(const std::string& text);
    // A row with a copy of the element. Not bound: CErr -9999.
    void AddObject(const std::string& text, const T& element);
    // A copy of the element of the row; false for a row without element or an index outside
    // the rows. Not bound, or a row carrying something else: CErr -9999.
    bool GetAt(int32_t index, T& element) const;

private:
    QListWidget* mRows = nullptr;
};

extern template class CObjStrings<CMiniDbEl>;
