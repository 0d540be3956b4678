// The accessor registries: small numbered tables through which the map view and the
// projectile-path plot reach the current value of one control of the browser form (a
// coordinate, a file or element name) or a database implementation, without knowing pages,
// groups or elements. The form's design numbers the controls; 0 means not registered.
// No Qt here: the entries are interfaces the controls implement.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/core/base_b.h"

// The slot type a field installs on a text-valued control: fills the text, answers whether
// there is one.
using CAnsiStringEvent = std::function<bool(std::string&)>;
// The slot type a coordinate field installs: fills x, y (and h), answers whether valid.
using CDoubleVecEvent = std::function<bool(std::vector<double>&)>;

// A control that answers a coordinate: x, y and, for three-dimensional fields, h.
class CDoubleVecSource {
public:
    // False (the vector untouched) when no field has been shown on the control; otherwise
    // the shown field's answer.
    virtual bool GetCur(std::vector<double>& out) = 0;

protected:
    ~CDoubleVecSource() = default;
};

// A control that answers a text (a file name, an element name).
class CAnsiStringSource {
public:
    // False (the text untouched) when no field has been shown on the control; otherwise the
    // shown field's answer.
    virtual bool GetCur(std::string& out) = 0;

protected:
    ~CAnsiStringSource() = default;
};

class CQelDb;

// A registry: entries by index; an entry is set or empty (the null pointer). Entries are
// compared by identity.
template <typename T>
class CGlobFuns {
public:
    // Stores value at index (the table grows with empty entries). CErrCode 889 when another
    // value is there already, 57 for a negative index; the same value again is accepted.
    void Set(int32_t index, T value)
    {
        if (index < 0)
            ThrowCode(cCodeAccessorIndex);
        const auto at = static_cast<std::size_t>(index);
        if (at >= mEntries.size())
            mEntries.resize(at + 1, T{});
        if (mEntries[at] != T{} && mEntries[at] != value)
            ThrowCode(cCodeAccessorTaken);
        mEntries[at] = value;
    }

    // Empties the entry at index when it holds value: a control that goes away takes its
    // entry along, so that nothing asks a destroyed control and a new form may register
    // there. Any other entry, and an index outside the table, stay untouched.
    void Remove(int32_t index, T value)
    {
        if (index >= 0 && static_cast<std::size_t>(index) < mEntries.size() &&
            mEntries[static_cast<std::size_t>(index)] == value)
            mEntries[static_cast<std::size_t>(index)] = T{};
    }

    // The entry at index: CErrCode 57 when the index is outside the table (negative ones
    // included), 45 when the entry is empty.
    T Get(int32_t index) const
    {
        if (index < 0 || static_cast<std::size_t>(index) >= mEntries.size())
            ThrowCode(cCodeAccessorIndex);
        const T entry = mEntries[static_cast<std::size_t>(index)];
        if (entry == T{})
            ThrowCode(cCodeAccessorEmpty);
        return entry;
    }

    std::size_t Count() const { return mEntries.size(); }

private:
    std::vector<T> mEntries;
};

// The three registries of the program.
extern CGlobFuns<CDoubleVecSource*> gKoorFuns;
extern CGlobFuns<CAnsiStringSource*> gStringFuns;
extern CGlobFuns<CQelDb*> gQelDbFuns;

// Asks the registered coordinate control at index (codes 57 and 45 as Get).
bool GetCurKoor(int32_t index, std::vector<double>& out);
// Asks the registered text control at index (codes 57 and 45 as Get).
bool GetCurString(int32_t index, std::string& out);
