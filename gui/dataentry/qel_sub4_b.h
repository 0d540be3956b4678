// Field objects: the model behind each data-entry control of the element browser. A field
// holds its value, moves it into and out of its control, writes and reads it through the
// project text visitor, answers the typed get and set requests of other code and, for
// coordinates and polygons, takes part in editing on the map.
//
// Kinds here: text CQelSubString, number CQelSubReal, coordinate CQelSubKoor, polygon
// CQelSubPoly. Every field only points to its control (owned by the form); all clones of one
// prototype share that control.
#pragma once

#include <QPointer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Numbers.h"
#include "foundation/aku1.h"
#include "gui/core/dan_b.h"
#include "gui/dataentry/QelBase_b.h"
#include "gui/dataentry/QelKoor_b.h"
#include "gui/dataentry/QelPoly_b.h"
#include "gui/dataentry/QelReal_b.h"
#include "gui/dataentry/QelDb.h"
#include "gui/dataentry/QelDbEl_b.h"
#include "gui/dataentry/QelDbPath_b.h"
#include "gui/dataentry/QelFileN_b.h"
#include "gui/dataentry/QelString_b.h"

// The invalid number of a field: the quiet NaN with the sign bit (FFF8000000000000).
double InvalidNumber();
// The invalid text of a field: msg8435 ("Fehler") in the current language.
std::string InvalidText();

// The vertex measure shared by the browser's search and the fields' hit tests: the squared
// distance taken up to the next multiple of 1/1.4, ceil(d2 * 1.4) * 0.7142857143. Both
// sides compute it the same way, so a value found by one is recognised by the other.
double QuantisedDistance(const CV2& p, const CV2& s);

// The root of the field kinds.
class CQelSub {
public:
    virtual ~CQelSub() = default;

    // Set-up of the group's prototype field (clones are not initialised again).
    virtual void Init() = 0;
    // A new field of the same kind on the same control with a copy of the value; CErrCode
    // 66 when it cannot be made.
    virtual std::unique_ptr<CQelSub> Clone() const = 0;
    // Writes or reads the value through the project text visitor.
    virtual void Visit(CDvisit& v) = 0;
    // The control's field key.
    virtual std::string GetKey() const = 0;

    // The typed requests of other code. A request for a type the kind does not hold is
    // ignored (set) or answered with that type's invalid value (get: InvalidText,
    // InvalidNumber in every component, no points); a kind overrides what it holds and
    // where a foreign value invalidates its own.
    virtual void SetString(const std::string& text);
    virtual void SetReal(double value);
    virtual void SetV2(const CV2& value);
    virtual void SetV3(const CV3& value);
    virtual void SetV4(const CV4& value);
    virtual void SetPoly(const AV4& points);
    virtual void GetString(std::string& out);
    virtual void GetReal(double& out);
    virtual void GetV2(CV2& out);
    virtual void GetV3(CV3& out);
    virtual void GetV4(CV4& out);
    virtual void GetPoly(AV4& out);

    // The value into the control; with `bind` the control's slots are bound to this field.
    virtual void Show(bool bind) = 0;
    // The control's text into the value.
    virtual void ReadControl() = 0;
    // The control emptied, the value kept.
    virtual void ClearControl() = 0;
    // The value emptied, the control kept.
    virtual void Clear() = 0;
    // Copies the value of a field of the same kind; CErrCode 33 for another kind.
    virtual void Assign(const CQelSub& other) = 0;
    virtual bool IsEmpty() const = 0;

    // The field's points on the map (appended); none for kinds without map points.
    virtual void AddMapPoints(AV2& points) const;
    virtual void AddMapPoints4(AV4& points) const;
    // Map editing; kinds that do not edit on the map throw CErrCode 99 and 98.
    virtual void BeginMapEdit();
    virtual void EndMapEdit();
    // Whether the field has a map point at quantised distance d from p (out: that point).
    virtual bool HitTest(const CV2& p, double d, CV2& out);

protected:
    // Ends the map editing when this field is the one being edited. A kind that edits on
    // the map calls it from its own destructor, where its EndMapEdit is still its own.
    void EndMapEditIfEditing();
};

// Shows a number in an edit: the normal font colour, then the number in the field's format
// when valid; an invalid number with `markInvalid` shows empty (value 0) or "###"; without
// it the text stays. An invalid number whose edit holds text is shown red.
void ShowRealValue(TQelEdit& control, double value, bool valid, bool markInvalid, TFloatFormat format,
                   int precision, int digits);
// Whether an edit's text (blanks around allowed) is the mark ShowRealValue shows for this
// value: "###" for an invalid number other than 0.
bool ShowsInvalidMark(const std::string& text, double value, bool valid);
// The text a field left in its edit after ShowRealValue: the edit's text where the field
// wrote it (a valid number, or an invalid one with `markInvalid`), none where it left the
// text as it stood.
std::optional<std::string> ShownText(const TQelEdit& control, bool valid, bool markInvalid);
// Reads a number from an edit. `shown` is the text the field last left there (ShownText):
// an edit that still holds it was not typed into, and value and valid stay as they are, so
// that a number shown rounded is kept with every digit it was read with. Otherwise: empty
// gives 0 and not valid; a number (the project's one number rule, a decimal comma
// included) is kept as typed and shown again in the field's format. A text that is no number
// (a second point, letters) changes nothing: value and valid stay, the edit shows the
// previous value again (as ShowRealValue with markInvalid) and the answer is false, so that
// the caller shows the no-number box and nothing unreadable reaches the project. True for
// an empty edit, a number, and the "###" that marks an invalid value (which then stays as it
// was). `shown` becomes the text the edit holds afterwards.
bool ReadRealValue(TQelEdit& control, double& value, bool& valid, TFloatFormat format, int precision,
                   int digits, std::optional<std::string>& shown);
// A number as typed on the screen, by the project's one number rule (ReadProjectNumber):
// blanks around, sign, digits with "." or "," and an exponent; false for anything else, for
// a number not given ("NaN") and for values beyond the double range.
bool ScreenTextToFloat(const std::string& text, double& value);

// A text field on a TQelString_b.
class CQelSubString : public CQelSub {
public:
    explicit CQelSubString(TQelString_b* control);
    CQelSubString(const CQelSubString& other);
    ~CQelSubString() override;
    CQelSubString& operator=(const CQelSubString&) = delete;

    void Init() override;
    std::unique_ptr<CQelSub> Clone() const override;
    void Visit(CDvisit& v) override;
    std::string GetKey() const override;
    void SetString(const std::string& text) override;
    void SetReal(double value) override;
    void SetV2(const CV2& value) override;
    void SetV3(const CV3& value) override;
    void SetV4(const CV4& value) override;
    void SetPoly(const AV4& points) override;
    void GetString(std::string& out) override;
    void Show(bool bind) override;
    void ReadControl() override;
    void ClearControl() override;
    void Clear() override;
    void Assign(const CQelSub& other) override;
    bool IsEmpty() const override;

    // The element's caption in lists: "*" when empty, else the text.
    std::string GetListText() const;
    const std::string& Value() const { return mValue; }

private:
    std::string mValue;
    QPointer<TQelString_b> mControl;
};

// A number field on a TQelReal_b.
class CQelSubReal : public CQelSub {
public:
    explicit CQelSubReal(TQelReal_b* control);
    CQelSubReal(const CQelSubReal& other);
    ~CQelSubReal() override;
    CQelSubReal& operator=(const CQelSubReal&) = delete;

    void Init() override;
    std::unique_ptr<CQelSub> Clone() const override;
    void Visit(CDvisit& v) override;
    std::string GetKey() const override;
    void SetString(const std::string& text) override;
    void SetReal(double value) override;
    void SetV2(const CV2& value) override;
    void SetV3(const CV3& value) override;
    void SetV4(const CV4& value) override;
    void SetPoly(const AV4& points) override;
    void GetReal(double& out) override;
    void Show(bool bind) override;
    void ReadControl() override;
    void ClearControl() override;
    void Clear() override;
    void Assign(const CQelSub& other) override;
    bool IsEmpty() const override;

    double Value() const { return mValue; }
    bool Valid() const { return mValid; }
    // Whether the edit still holds the text this field left there: nothing was typed.
    bool ControlUntouched() const;

private:
    void MakeInvalid();

    double mValue = 0;
    bool mValid = false;
    // The project gave the key with no value: while the field holds no number it is written
    // so again, not as the invalid number, which would change what the file says.
    bool mBlank = false;
    // The text this field last left in its edit (ShownText); a clone has shown nothing yet.
    std::optional<std::string> mShown;
    QPointer<TQelReal_b> mControl;
};

// A map coordinate (x, y and, for three-dimensional fields, h) on a TQelKoor_b and its
// companion edits.
class CQelSubKoor : public CQelSub {
public:
    explicit CQelSubKoor(TQelKoor_b* control);
    CQelSubKoor(const CQelSubKoor& other);
    ~CQelSubKoor() override;
    CQelSubKoor& operator=(const CQelSubKoor&) = delete;

    void Init() override;
    std::unique_ptr<CQelSub> Clone() const override;
    void Visit(CDvisit& v) override;
    std::string GetKey() const override;
    void SetString(const std::string& text) override;
    void SetReal(double value) override;
    void SetV2(const CV2& value) override;
    void SetV3(const CV3& value) override;
    void SetV4(const CV4& value) override;
    void SetPoly(const AV4& points) override;
    void GetV2(CV2& out) override;
    void GetV3(CV3& out) override;
    void GetV4(CV4& out) override;
    void Show(bool bind) override;
    void ReadControl() override;
    void ClearControl() override;
    void Clear() override;
    void Assign(const CQelSub& other) override;
    bool IsEmpty() const override;
    void AddMapPoints(AV2& points) const override;
    void BeginMapEdit() override;
    void EndMapEdit() override;
    bool HitTest(const CV2& p, double d, CV2& out) override;

    double X() const { return mX; }
    double Y() const { return mY; }
    double H() const { return mH; }
    // Every component the field has is a number.
    bool Valid() const { return mValidX && mValidY && (mValidH || !mHasZ); }
    bool HasZ() const { return mHasZ; }

private:
    static void SetPointHandler(void* data, int x, int y, bool release);
    void SetPoint(int px, int py, bool release);
    void SelectSetPoint();
    void StartOnClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool doubleClick);
    void ReadAndFollow();
    void InvalidateAll();
    void SetAllValid(bool valid);

    double mX = 0;
    double mY = 0;
    double mH = 0;
    // Each component on its own: a point given in part keeps the part given (a receiver
    // whose height is still empty keeps its x and y in the file and on the page).
    bool mValidX = false;
    bool mValidY = false;
    bool mValidH = false;
    bool mHasZ = false;
    // The texts this field last left in its three edits (ShownText).
    std::optional<std::string> mShownX;
    std::optional<std::string> mShownY;
    std::optional<std::string> mShownH;
    QPointer<TQelKoor_b> mControl;
    QPointer<TQelEdit> mEditY;
    QPointer<TQelEdit> mEditH;
};

// A polyline or polygon of points (x, y, upper edge z, lower edge h) on a TQelPoly_b.
class CQelSubPoly : public CQelSub {
public:
    explicit CQelSubPoly(TQelPoly_b* control);
    CQelSubPoly(const CQelSubPoly& other);
    ~CQelSubPoly() override;
    CQelSubPoly& operator=(const CQelSubPoly&) = delete;

    void Init() override;
    std::unique_ptr<CQelSub> Clone() const override;
    void Visit(CDvisit& v) override;
    std::string GetKey() const override;
    void SetV4(const CV4& value) override;
    void SetPoly(const AV4& points) override;
    void GetPoly(AV4& out) override;
    void Show(bool bind) override;
    void ReadControl() override;
    void ClearControl() override;
    void Clear() override;
    void Assign(const CQelSub& other) override;
    bool IsEmpty() const override;
    void AddMapPoints(AV2& points) const override;
    void AddMapPoints4(AV4& points) const override;
    void BeginMapEdit() override;
    void EndMapEdit() override;
    bool HitTest(const CV2& p, double d, CV2& out) override;

    const AV4& Points() const { return mPoints; }
    const CV2& Selected() const { return mSelected; }
    bool HasSelection() const { return mHasSelection; }

    // Where the insertion rule puts a new point t: the index before which it goes, or -1
    // when no segment takes it.
    static int InsertionIndex(const AV4& points, const CV2& t);
    // The index of the point nearest to t (the first on ties), -1 for no points.
    static int NearestIndex(const AV4& points, const CV2& t);

private:
    enum class EMode { Append, Insert, Move, Delete };
    static void AppendHandler(void* data, int x, int y, bool release);
    static void InsertHandler(void* data, int x, int y, bool release);
    static void MoveHandler(void* data, int x, int y, bool release);
    static void DeleteHandler(void* data, int x, int y, bool release);
    void OnMap(EMode mode, int px, int py, bool release);
    void SelectMode(EMode mode);
    void Refresh(EMode mode);
    void OpenHeightsDialog();
    void OnDialogSelect(int index);
    void BindControl();
    // Whether the map offers the tools that edit the points: not for a read-only polygon,
    // nor for one whose control the form hides (the program draws it, as a shooting house's
    // outline or the weather dialog's area).
    bool OffersMapTools() const;

    AV4 mPoints;
    CV2 mSelected;
    bool mHasSelection = false;
    bool mHasZ = false;
    bool mHasH = false;
    bool mRW = false;
    bool mReadOnly = false;
    QPointer<TQelPoly_b> mControl;
};

// A file name on a TQelFileN_b, stored relative to the project folder.
class CQelSubFileN : public CQelSub {
public:
    explicit CQelSubFileN(TQelFileN_b* control);
    CQelSubFileN(const CQelSubFileN& other);
    ~CQelSubFileN() override;
    CQelSubFileN& operator=(const CQelSubFileN&) = delete;

    void Init() override;
    std::unique_ptr<CQelSub> Clone() const override;
    void Visit(CDvisit& v) override;
    std::string GetKey() const override;
    void Show(bool bind) override;
    void ReadControl() override;
    void ClearControl() override;
    void Clear() override;
    void Assign(const CQelSub& other) override;
    bool IsEmpty() const override;

    const std::string& Value() const { return mValue; }
    // The button's click: the open-file dialog for the control's extension.
    void ChooseFile();

private:
    std::string mValue;
    QPointer<TQelFileN_b> mControl;
};

// The file of a database on a TQelDbPath_b; the field loads the database's elements into the
// control's element dialog, from which the element fields of the database choose.
class CQelSubDbPath : public CQelSub {
public:
    explicit CQelSubDbPath(TQelDbPath_b* control);
    CQelSubDbPath(const CQelSubDbPath& other);
    ~CQelSubDbPath() override;
    CQelSubDbPath& operator=(const CQelSubDbPath&) = delete;

    // Makes the control's element dialog (CErrCode 98 when it has one or none can be made).
    void Init() override;
    std::unique_ptr<CQelSub> Clone() const override;
    void Visit(CDvisit& v) override;
    std::string GetKey() const override;
    void SetString(const std::string& text) override;
    void GetString(std::string& out) override;
    void Show(bool bind) override;
    void ReadControl() override;
    void ClearControl() override;
    void Clear() override;
    void Assign(const CQelSub& other) override;
    bool IsEmpty() const override;

    const std::string& Value() const { return mValue; }
    // The button's click: the database file chosen, its elements loaded.
    void ChooseDatabase();
    // Loads the elements of the database file into the element dialog. A file that cannot be
    // loaded leaves the list empty and the value as it was.
    void LoadElements(const std::string& file);
    // The element choice of the linked element fields: true when `element` changed.
    bool SelectElement(std::string& element);

private:
    CQelDb* Database() const;
    CQelDbDialog* Dialog() const;
    std::string CurrentName() const;

    std::string mValue;
    bool mRW = false;
    QPointer<TQelDbPath_b> mControl;
};

// One element of the database of the linked database-file control, on a TQelDbEl_b.
class CQelSubDbEl : public CQelSub {
public:
    explicit CQelSubDbEl(TQelDbEl_b* control);
    CQelSubDbEl(const CQelSubDbEl& other);
    ~CQelSubDbEl() override;
    CQelSubDbEl& operator=(const CQelSubDbEl&) = delete;

    void Init() override;
    std::unique_ptr<CQelSub> Clone() const override;
    void Visit(CDvisit& v) override;
    std::string GetKey() const override;
    void Show(bool bind) override;
    void ReadControl() override;
    void ClearControl() override;
    void Clear() override;
    void Assign(const CQelSub& other) override;
    bool IsEmpty() const override;

    const std::string& Value() const { return mValue; }
    // The button's click: the element chosen in the linked control's dialog.
    void ChooseElement();

private:
    std::string mValue;
    QPointer<TQelDbEl_b> mControl;
};
