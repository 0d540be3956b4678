/*
 * Holds the values behind the controls of an element's form: texts, numbers, coordinates, point
 * lists, file names, and names of a database and its elements. A field's Visit exchanges its value
 * with a visitor under the key its control names, Show puts the value into the control and
 * ReadControl takes it back, Clone and Assign copy it between fields. Copies share one control, so
 * the field that last bound the control's slots is noted as their owner. Coordinates and polygons
 * can also be edited on the map, through gMapEditState and the temporary entries of gTmpMenu. A
 * coordinate field needs Init before Show, since Init fetches its companion edits.
 */
#include "gui/dataentry/qel_sub4_b.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <new>
#include <typeinfo>

#include "base/TextRules.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/procs.h"
#include "gui/core/CheckedMath.h"
#include "gui/core/base_b.h"
#include "gui/dataentry/BoxGuard.h"
#include "gui/dataentry/GlobFuns.h"
#include "gui/dataentry/MapEditState.h"
#include "gui/dataentry/ProjectFolder.h"
#include "gui/dataentry/QelHost.h"
#include "gui/dataentry/QtCursors.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/TmpMenu.h"
#include "formats/ProjectText.h"
#include "foundation/UiServices.h"
#include "platform/Paths.h"

#include <QListWidget>

namespace {

// Coordinates are shown with two decimals; the precision lets every digit of a national
// grid coordinate through.
constexpr TFloatFormat cKoorFormat = ffFixed;
constexpr int cKoorPrecision = 15;
constexpr int cKoorDigits = 2;

// What a number field shows for a value that is no valid number.
constexpr const char* cInvalidMark = "###";

// The tolerance of the insertion rule along a segment and the shortest segment that takes
// a point, in metres.
constexpr double cInsertTolerance = 5.0;

// The press pixel of a move on the map; one for all polygon fields.
int gMovePressX = 0;
int gMovePressY = 0;

// Copies through the field's own copy constructor, so what that constructor leaves out is missing
// in the clone too. Running out of memory leaves here as cCodeCopyOrCount and not as bad_alloc.
template <typename Kind>
std::unique_ptr<CQelSub> CloneOf(const Kind& field)
{
    try {
        return std::make_unique<Kind>(field);
    } catch (const std::bad_alloc&) {
        ThrowCode(cCodeCopyOrCount);
    }
}

// Guards the Assign methods: a field takes a value from its own kind, and another kind ends in
// cCodeFieldAssign before the null pointer could be dereferenced.
template <typename Kind>
const Kind& SameKind(const CQelSub& other)
{
    const auto* same = dynamic_cast<const Kind*>(&other);
    if (same == nullptr)
        ThrowCode(cCodeFieldAssign);
    return *same;
}

// Every component the invalid number.
void InvalidV2(CV2& out)
{
    out = CV2{InvalidNumber(), InvalidNumber()};
}
void InvalidV3(CV3& out)
{
    out = CV3{InvalidNumber(), InvalidNumber(), InvalidNumber()};
}
void InvalidV4(CV4& out)
{
    out = CV4{InvalidNumber(), InvalidNumber(), InvalidNumber(), InvalidNumber()};
}

// Nearest decimetre, halves upward (never to even): the map sets points on a 0.1 m step.
double ToDecimetre(double v)
{
    // 12.34 gives floor(123.9) = 123 and so 12.3; 0.25 gives floor(3.0) and so 0.3, while -0.25
    // gives floor(-2.0) and so -0.2, since halves go up and not away from zero.
    return std::floor(v * 10 + 0.5) * 0.1;
}

// Takes a control's slots back from a field that is going away.
template <typename Control>
bool OwnedBy(const QPointer<Control>& control, const void* field)
{
    // The slots hold lambdas that capture the field, so a field that goes away must empty them. It
    // may do so only while it is still their owner: a clone shares the control, and if the clone
    // was shown later the slots are the clone's. The QPointer is null once the control itself is
    // deleted, which makes the answer false.
    return control && control->SlotOwner() == field;
}

} // namespace

double InvalidNumber()
{
    // A quiet NaN given by its bits, so the same pattern comes out each time. NaN is unequal to
    // itself, so test for it with std::isnan and not with ==.
    return std::bit_cast<double>(UINT64_C(0xFFF8000000000000));
}

std::string InvalidText()
{
    return msg8435.Text();
}

// Yields the squared distance, not the distance, rounded up to a step of about 0.714. For p (0, 0)
// and s (1, 1) the square 2 becomes ceil(2.8) = 3 and then about 2.143. The HitTest methods
// compare this result with ==, so the distance handed to them must come from this same formula;
// points that fall into one step count as equally far.
double QuantisedDistance(const CV2& p, const CV2& s)
{
    const double dx = p.x - s.x;
    const double dy = p.y - s.y;
    return std::ceil((dx * dx + dy * dy) * 1.4) * 0.7142857143;
}

// ---------------------------------------------------------------------------------------
// CQelSub

void CQelSub::SetString(const std::string& /*text*/) {}
// These setters of the base drop what they are given, so a field that does not override one keeps
// its value when it is handed that kind.
void CQelSub::SetReal(double /*value*/) {}
void CQelSub::SetV2(const CV2& /*value*/) {}
void CQelSub::SetV3(const CV3& /*value*/) {}
void CQelSub::SetV4(const CV4& /*value*/) {}
void CQelSub::SetPoly(const AV4& /*points*/) {}

void CQelSub::GetString(std::string& out)
{
    out = InvalidText();
}

void CQelSub::GetReal(double& out)
{
    out = InvalidNumber();
}

void CQelSub::GetV2(CV2& out)
{
    InvalidV2(out);
}

void CQelSub::GetV3(CV3& out)
{
    InvalidV3(out);
}

void CQelSub::GetV4(CV4& out)
{
    InvalidV4(out);
}

// Leaves the caller's list as it is, unlike the getters above, which overwrite their result with
// the invalid value. A caller that reuses a list must empty it first.
void CQelSub::GetPoly(AV4& /*out*/) {}

// The overrides append to the list, so one list can gather the points of many fields; a field
// without a place on the map adds nothing.
void CQelSub::AddMapPoints(AV2& /*points*/) const {}

void CQelSub::AddMapPoints4(AV4& /*points*/) const {}

// A field that cannot be edited on the map reports an error here, as it does in EndMapEdit; the
// kinds that can be edited override both.
void CQelSub::BeginMapEdit()
{
    ThrowCode(cCodeMapBegin);
}

void CQelSub::EndMapEdit()
{
    ThrowCode(cCodeMapCallback);
}

bool CQelSub::HitTest(const CV2& /*p*/, double /*d*/, CV2& /*out*/)
{
    return false;
}

// Does nothing while another field is being edited, so deleting a clone does not stop the edit of
// its original. The destructors of the map fields call it themselves: in the base's destructor a
// virtual call would no longer reach their EndMapEdit but the base's, which throws.
void CQelSub::EndMapEditIfEditing()
{
    if (gMapEditState.Field() == this)
        gMapEditState.End();
}

// ---------------------------------------------------------------------------------------
// Number display

bool ScreenTextToFloat(const std::string& text, double& value)
{
    // The screen takes a number as the file does: what a user may write in the project may
    // be typed into its field (a decimal comma included).
    double parsed = 0;
    // The number is read into a local first, so `value` keeps its old content when the text is
    // refused. Infinities and NaN are refused as well, even where the project reader takes them as
    // numbers.
    if (ReadProjectNumber(text, parsed) != EProjectNumber::Number || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// A valid number is written in its format. For an invalid one `markInvalid` decides: when true, a
// stored 0 shows as blank and anything else, NaN included, as the mark; when false the text in the
// edit stays as it is. Whatever non-blank text then stands there for an invalid value turns red.
void ShowRealValue(TQelEdit& control, double value, bool valid, bool markInvalid, TFloatFormat format,
                   int precision, int digits)
{
    // The colour is reset before the branches, or a field that was red would stay red after a
    // valid number was entered.
    control.SetFontColor(clWindowText);
    if (valid) {
        control.SetText(FloatToStrF(value, format, precision, digits));
        return;
    }
    if (markInvalid)
        control.SetText(value == 0 ? std::string() : std::string(cInvalidMark));
    if (!Trim(control.Text()).empty())
        control.SetFontColor(clRed);
}

// NaN passes the test against 0, so an invalid number answers to its mark. An invalid 0 is a
// number not given and shows blank, so "###" in such a field was typed by the user.
bool ShowsInvalidMark(const std::string& text, double value, bool valid)
{
    return !valid && value != 0 && Trim(text) == cInvalidMark;
}

// Without a valid value or a mark, ShowRealValue wrote nothing, so the text in the edit does not
// stand for the field's value. No text is remembered then, and ReadRealValue will parse what it
// finds.
std::optional<std::string> ShownText(const TQelEdit& control, bool valid, bool markInvalid)
{
    if (valid || markInvalid)
        return control.Text();
    return std::nullopt;
}

// Takes the edit's text into `value` and `valid` and returns false only for a text that is no
// number. With two decimals a stored 1234.567 shows as 1234.57; if the user leaves that text alone
// it equals `shown` and 1234.567 stays. Blanks around the text do not count as a change.
bool ReadRealValue(TQelEdit& control, double& value, bool& valid, TFloatFormat format, int precision,
                   int digits, std::optional<std::string>& shown)
{
    const std::string t = Trim(control.Text());
    // The edit shows a number in the field's format (two decimals, six digits): taking that
    // text back would round a value the user only looked at, and a save would write it so.
    if (shown.has_value() && Trim(*shown) == t)
        return true;
    bool readable = true;
    if (t.empty()) {
        // An emptied edit means a number not given, which is 0 together with invalid; IsEmpty and
        // ShowRealValue rely on that pair.
        value = 0;
        valid = false;
        ShowRealValue(control, value, valid, false, format, precision, digits);
    } else if (ScreenTextToFloat(t, value)) {
        valid = true;
        // Shows the number again in the field's format: "12" typed into a field with two decimals
        // becomes 12.00, while `value` keeps all the digits that were typed.
        ShowRealValue(control, value, valid, false, format, precision, digits);
    } else if (ShowsInvalidMark(t, value, valid)) {
        // The field's own mark of a value that is no valid number (ShowRealValue), left as
        // it was: nothing was typed, and the value stays as quietly as it came.
        ShowRealValue(control, value, valid, true, format, precision, digits);
    } else {
        // Taking the text as an invalid number lost what the user had: the field turned
        // red, showed "###" on its next showing and was written as NaN, a coordinate with
        // all three of its numbers. The previous value stays and shows again instead.
        ShowRealValue(control, value, valid, true, format, precision, digits);
        readable = false;
    }
    // Remembers the text as it stands after the reformatting. If 1.239 was typed and shows as
    // 1.24, the next exit finds 1.24 unchanged and does not round the value to it.
    shown = control.Text();
    return readable;
}

// ---------------------------------------------------------------------------------------
// CQelSubString

CQelSubString::CQelSubString(TQelString_b* control) : mControl(control) {}

// The clone shares the control but not its slots: these go on calling the field that bound them
// until the clone's own Show.
CQelSubString::CQelSubString(const CQelSubString& other) : CQelSub(), mValue(other.mValue), mControl(other.mControl) {}

CQelSubString::~CQelSubString()
{
    if (OwnedBy(mControl, this)) {
        mControl->OnExit = nullptr;
        mControl->nGetCur = nullptr;
        mControl->SetSlotOwner(nullptr);
    }
}

void CQelSubString::Init() {}

std::unique_ptr<CQelSub> CQelSubString::Clone() const
{
    return CloneOf(*this);
}

void CQelSubString::Visit(CDvisit& v)
{
    // Only the project writer and reader know comment lines; other visitors see a text.
    if (mControl->nComment && (typeid(v) == typeid(CDvisitRead) || typeid(v) == typeid(CDvisitWrite)))
        v.MarkComment();
    // The visitor works on a copy, so a visitor that throws leaves the field's value as it was.
    std::string s = mValue;
    v.VisitString(GetKey(), s);
    mValue = s;
}

std::string CQelSubString::GetKey() const
{
    return mControl->nDanKey;
}

void CQelSubString::SetString(const std::string& text)
{
    mValue = text;
}

// A text field given a value of another kind takes the catalogue's text for an invalid value as
// its content, which from then on is shown and saved like a typed text.
void CQelSubString::SetReal(double /*value*/)
{
    mValue = InvalidText();
}

void CQelSubString::SetV2(const CV2& /*value*/)
{
    mValue = InvalidText();
}

void CQelSubString::SetV3(const CV3& /*value*/)
{
    mValue = InvalidText();
}

void CQelSubString::SetV4(const CV4& /*value*/)
{
    mValue = InvalidText();
}

void CQelSubString::SetPoly(const AV4& /*points*/)
{
    mValue = InvalidText();
}

void CQelSubString::GetString(std::string& out)
{
    out = mValue;
}

// `bind` makes no difference here: the slots are bound on each showing. nGetCur hands out the
// value last taken from the edit, not a text still being typed, and returns false for a blank one
// although `out` is set.
void CQelSubString::Show(bool /*bind*/)
{
    mControl->SetText(mValue);
    mControl->OnExit = [this] { ReadControl(); };
    mControl->nGetCur = [this](std::string& out) {
        out = mValue;
        return !IsEmpty();
    };
    mControl->SetSlotOwner(this);
}

// The trimmed text goes back into the edit so that both agree: "  A1 " becomes "A1" in each. A
// text that came through SetString or Visit keeps its blanks until this runs.
void CQelSubString::ReadControl()
{
    mValue = Trim(mControl->Text());
    mControl->SetText(mValue);
}

void CQelSubString::ClearControl()
{
    mControl->SetText(std::string());
}

void CQelSubString::Clear()
{
    mValue.clear();
}

void CQelSubString::Assign(const CQelSub& other)
{
    mValue = SameKind<CQelSubString>(other).mValue;
}

// A text of blanks alone counts as empty, so GetListText shows it as "*" as well.
bool CQelSubString::IsEmpty() const
{
    return TrimmedView(mValue).empty();
}

std::string CQelSubString::GetListText() const
{
    return IsEmpty() ? std::string("*") : mValue;
}

// ---------------------------------------------------------------------------------------
// CQelSubReal

CQelSubReal::CQelSubReal(TQelReal_b* control) : mControl(control) {}

// mShown is left out, for it tells what this field itself wrote into the control. A clone that
// reads the control before it has shown its value therefore parses the text, which may round the
// number to the digits on the screen.
CQelSubReal::CQelSubReal(const CQelSubReal& other)
    : CQelSub(), mValue(other.mValue), mValid(other.mValid), mBlank(other.mBlank), mControl(other.mControl)
{
}

CQelSubReal::~CQelSubReal()
{
    if (OwnedBy(mControl, this)) {
        mControl->OnExit = nullptr;
        mControl->SetSlotOwner(nullptr);
    }
}

void CQelSubReal::Init() {}

std::unique_ptr<CQelSub> CQelSubReal::Clone() const
{
    return CloneOf(*this);
}

// Three states pass through here: a number, a line left blank, and NaN for an invalid number. The
// result is taken back after writing too, so an invalid NaN in memory becomes 0 with mValid false,
// which then shows as blank and not as the mark.
void CQelSubReal::Visit(CDvisit& v)
{
    double n = mValid ? mValue : InvalidNumber();
    // ReadControl does not touch mBlank, so a field read as blank still has it set after a number
    // is typed; mValid must overrule it or the number would be written as blank.
    bool blank = mBlank && !mValid;
    // A number that cannot be read leaves the field empty; it never ends the load. A field
    // line the element lacks, or a file that ends here, refused the project with its one
    // box: the load ends.
    try {
        v.VisitRealOrBlank(GetKey(), n, blank);
    } catch (const CErrProjectRefused&) {
        throw;
    } catch (...) {
        // The visitor may have changed both before it threw, so both are set again.
        n = InvalidNumber();
        blank = false;
    }
    // A line with no value is a number not given (the calculation reads it so): the field
    // stays empty, not 0.
    mBlank = blank;
    if (blank)
        n = InvalidNumber();
    mValid = !std::isnan(n);
    mValue = mValid ? n : 0;
}

std::string CQelSubReal::GetKey() const
{
    return mControl->nDanKey;
}

// NaN and not 0 is stored, which keeps the field from counting as empty and makes it show its
// mark. Clear stores 0 instead, the state of a number not given.
void CQelSubReal::MakeInvalid()
{
    mValue = InvalidNumber();
    mValid = false;
    mBlank = false;
}

void CQelSubReal::SetString(const std::string& /*text*/)
{
    MakeInvalid();
}

void CQelSubReal::SetReal(double value)
{
    mValue = value;
    mValid = true;
    mBlank = false;
}

void CQelSubReal::SetV2(const CV2& /*value*/)
{
    MakeInvalid();
}

void CQelSubReal::SetV3(const CV3& /*value*/)
{
    MakeInvalid();
}

void CQelSubReal::SetV4(const CV4& /*value*/)
{
    MakeInvalid();
}

void CQelSubReal::SetPoly(const AV4& /*points*/)
{
    MakeInvalid();
}

// Hands out the stored number whatever its validity: 0 for a number not given, NaN after
// MakeInvalid. A caller that must tell a missing number from a real 0 has to ask IsEmpty.
void CQelSubReal::GetReal(double& out)
{
    out = mValue;
}

// The slots are bound in either case; `bind` only decides whether an invalid value writes its mark
// or blank over the text in the edit. mShown must be taken after the value is shown, since it
// records the text that resulted.
void CQelSubReal::Show(bool bind)
{
    mControl->OnExit = [this] { ReadControl(); };
    mControl->SetSlotOwner(this);
    ShowRealValue(*mControl, mValue, mValid, bind, mControl->nFormat, mControl->nPrecision, mControl->nDigits);
    mShown = ShownText(*mControl, mValid, bind);
}

void CQelSubReal::ReadControl()
{
    if (!ReadRealValue(*mControl, mValue, mValid, mControl->nFormat, mControl->nPrecision, mControl->nDigits,
                       mShown))
        NoNumberBox();
}

// False when no shown text is remembered, as after ClearControl, or when the control is gone; the
// field cannot vouch for the text then.
bool CQelSubReal::ControlUntouched() const
{
    return mControl && mShown.has_value() && Trim(*mShown) == Trim(mControl->Text());
}

void CQelSubReal::ClearControl()
{
    mControl->SetText(std::string());
    mShown.reset();
}

void CQelSubReal::Clear()
{
    mValue = 0;
    mValid = false;
    mBlank = false;
}

// Copies the number with its flags. mShown stays, as it describes the text in this field's own
// control, so call Show to bring the new value onto the screen.
void CQelSubReal::Assign(const CQelSub& other)
{
    const CQelSubReal& same = SameKind<CQelSubReal>(other);
    mValue = same.mValue;
    mValid = same.mValid;
    mBlank = same.mBlank;
}

// NaN is not equal to 0, so a field holding an invalid number is not empty, and neither is a valid
// 0.
bool CQelSubReal::IsEmpty() const
{
    return mValue == 0 && !mValid;
}

// ---------------------------------------------------------------------------------------
// CQelSubKoor

CQelSubKoor::CQelSubKoor(TQelKoor_b* control) : mControl(control) {}

CQelSubKoor::CQelSubKoor(const CQelSubKoor& other)
    : CQelSub(),
      mX(other.mX),
      mY(other.mY),
      mH(other.mH),
      mValidX(other.mValidX),
      mValidY(other.mValidY),
      mValidH(other.mValidH),
      mHasZ(other.mHasZ),
      mControl(other.mControl),
      mEditY(other.mEditY),
      mEditH(other.mEditH)
{
}

CQelSubKoor::~CQelSubKoor()
{
    // Comes first, while the field is still whole: the map edit refers to this object, and its map
    // tool was given a pointer to it.
    EndMapEditIfEditing();
    if (OwnedBy(mControl, this)) {
        mControl->OnExit = nullptr;
        mControl->OnMouseDown = nullptr;
        mControl->nGetCur = nullptr;
        mControl->SetSlotOwner(nullptr);
    }
    if (OwnedBy(mEditY, this)) {
        mEditY->OnExit = nullptr;
        mEditY->OnMouseDown = nullptr;
        mEditY->SetSlotOwner(nullptr);
    }
    if (OwnedBy(mEditH, this)) {
        mEditH->OnExit = nullptr;
        mEditH->SetSlotOwner(nullptr);
    }
}

// Must run before Show, which uses the companion edits without a check. mEditH is used only where
// mHasZ is set. What goes to gKoorFuns is the control, not the field, so the entry does not depend
// on which clone is bound at the moment.
void CQelSubKoor::Init()
{
    TQelEdit* editY = nullptr;
    TQelEdit* editH = nullptr;
    mControl->GetCtrls(editY, editH);
    mEditY = editY;
    mEditH = editH;
    mHasZ = mControl->nHasZ;
    mH = 0;
    if (mControl->nSetVals > 0)
        gKoorFuns.Set(mControl->nSetVals, mControl.data());
}

std::unique_ptr<CQelSub> CQelSubKoor::Clone() const
{
    return CloneOf(*this);
}

namespace {

// A component as written: no value where it was not given.
double Written(double value, bool valid)
{
    return valid ? value : InvalidNumber();
}

// A component as read: NaN is a component not given (an empty value, or "NaN").
void TakeRead(double read, double& value, bool& valid)
{
    valid = !std::isnan(read);
    value = valid ? read : 0;
}

} // namespace

// Validity travels per component: x = 100 with y not given is passed as (100, NaN) and comes back
// with only y invalid. A field without a height uses the two-component form and resets its height,
// so nothing left in mH can keep IsEmpty from being true.
void CQelSubKoor::Visit(CDvisit& v)
{
    if (mHasZ) {
        CV3 c{Written(mX, mValidX), Written(mY, mValidY), Written(mH, mValidH)};
        v.VisitV3(GetKey(), c);
        TakeRead(c.x, mX, mValidX);
        TakeRead(c.y, mY, mValidY);
        TakeRead(c.z, mH, mValidH);
    } else {
        CV2 c{Written(mX, mValidX), Written(mY, mValidY)};
        v.VisitV2(GetKey(), c);
        TakeRead(c.x, mX, mValidX);
        TakeRead(c.y, mY, mValidY);
        mH = 0;
        mValidH = false;
    }
}

std::string CQelSubKoor::GetKey() const
{
    return mControl->nDanKey;
}

void CQelSubKoor::InvalidateAll()
{
    mX = mY = mH = InvalidNumber();
    SetAllValid(false);
}

void CQelSubKoor::SetAllValid(bool valid)
{
    mValidX = mValidY = mValidH = valid;
}

void CQelSubKoor::SetString(const std::string& /*text*/)
{
    InvalidateAll();
}

void CQelSubKoor::SetReal(double /*value*/)
{
    InvalidateAll();
}

void CQelSubKoor::SetV2(const CV2& value)
{
    mX = value.x;
    mY = value.y;
    SetAllValid(true);
}

void CQelSubKoor::SetV3(const CV3& value)
{
    mX = value.x;
    mY = value.y;
    mH = value.z;
    SetAllValid(true);
}

// The height sits in the fourth component and z is ignored: (10, 20, 5, 7) gives x 10, y 20 and
// height 7, and GetV4 returns (10, 20, 0, 7).
void CQelSubKoor::SetV4(const CV4& value)
{
    mX = value.x;
    mY = value.y;
    mH = value.w;
    SetAllValid(true);
}

void CQelSubKoor::SetPoly(const AV4& /*points*/)
{
    SetAllValid(false);
}

void CQelSubKoor::GetV2(CV2& out)
{
    out = CV2{mX, mY};
}

void CQelSubKoor::GetV3(CV3& out)
{
    out = CV3{mX, mY, mH};
}

void CQelSubKoor::GetV4(CV4& out)
{
    out = CV4{mX, mY, 0, mH};
}

// With `bind` false only the numbers are shown again: the slots stay with whoever has them, and
// the text of an invalid component is not replaced. SetPoint uses this form after a click on the
// map.
void CQelSubKoor::Show(bool bind)
{
    ShowRealValue(*mControl, mX, mValidX, bind, cKoorFormat, cKoorPrecision, cKoorDigits);
    mShownX = ShownText(*mControl, mValidX, bind);
    ShowRealValue(*mEditY, mY, mValidY, bind, cKoorFormat, cKoorPrecision, cKoorDigits);
    mShownY = ShownText(*mEditY, mValidY, bind);
    if (mHasZ) {
        ShowRealValue(*mEditH, mH, mValidH, bind, cKoorFormat, cKoorPrecision, cKoorDigits);
        mShownH = ShownText(*mEditH, mValidH, bind);
    }
    if (!bind)
        return;
    auto follow = [this] { ReadAndFollow(); };
    auto start = [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool doubleClick) {
        StartOnClick(button, modifiers, doubleClick);
    };
    // Leaving x or y moves the point, so these two redraw the map and restart a running edit; the
    // height has no effect on the position and is only read back.
    mControl->OnExit = follow;
    mEditY->OnExit = follow;
    mControl->OnMouseDown = start;
    mEditY->OnMouseDown = start;
    mControl->SetSlotOwner(this);
    mEditY->SetSlotOwner(this);
    if (mHasZ) {
        mEditH->OnExit = [this] { ReadControl(); };
        mEditH->SetSlotOwner(this);
    }
    // The order is x, y and then the height where there is one. `out` is filled even when the
    // result is false, so the caller must heed the result before using the numbers.
    mControl->nGetCur = [this](std::vector<double>& out) {
        out.clear();
        out.push_back(mX);
        out.push_back(mY);
        if (mHasZ)
            out.push_back(mH);
        return Valid();
    };
}

void CQelSubKoor::ReadControl()
{
    // An edit whose text is no number keeps its component and that component's validity as
    // they were; one box however many edits held such a text.
    bool readable = ReadRealValue(*mControl, mX, mValidX, cKoorFormat, cKoorPrecision, cKoorDigits, mShownX);
    // The call stands left of && on purpose: the other way round, an unreadable x would skip the
    // reading of y and h, and what was typed there would not be taken over.
    readable = ReadRealValue(*mEditY, mY, mValidY, cKoorFormat, cKoorPrecision, cKoorDigits, mShownY) && readable;
    if (mHasZ)
        readable = ReadRealValue(*mEditH, mH, mValidH, cKoorFormat, cKoorPrecision, cKoorDigits, mShownH) && readable;
    if (!readable)
        NoNumberBox();
}

void CQelSubKoor::ClearControl()
{
    mControl->SetText(std::string());
    mEditY->SetText(std::string());
    if (mHasZ)
        mEditH->SetText(std::string());
    mShownX.reset();
    mShownY.reset();
    mShownH.reset();
}

void CQelSubKoor::Clear()
{
    mX = mY = mH = 0;
    SetAllValid(false);
}

void CQelSubKoor::Assign(const CQelSub& other)
{
    const CQelSubKoor& same = SameKind<CQelSubKoor>(other);
    mX = same.mX;
    mY = same.mY;
    mH = same.mH;
    mValidX = same.mValidX;
    mValidY = same.mValidY;
    mValidH = same.mValidH;
}

// One given component is enough to make the field non-empty, and so is a NaN left by
// InvalidateAll.
bool CQelSubKoor::IsEmpty() const
{
    return mX == 0 && mY == 0 && mH == 0 && !mValidX && !mValidY && !mValidH;
}

void CQelSubKoor::AddMapPoints(AV2& points) const
{
    if (Valid())
        points.push_back(CV2{mX, mY});
}

// `out` receives the field's position even when the test fails. `d` has to be a result of
// QuantisedDistance for the same `p`, as the comparison is exact.
bool CQelSubKoor::HitTest(const CV2& p, double d, CV2& out)
{
    out = CV2{mX, mY};
    return Valid() && QuantisedDistance(p, out) == d;
}

// Only a plain single left click starts the edit, which leaves double clicks and clicks with a
// modifier key to the edit itself. The text is read first, because BeginMapEdit hands the stored
// numbers to the map.
void CQelSubKoor::StartOnClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool doubleClick)
{
    if (button != Qt::LeftButton || modifiers != Qt::NoModifier || doubleClick)
        return;
    ReadControl();
    MapRedraw();
    BeginMapEdit();
}

void CQelSubKoor::ReadAndFollow()
{
    ReadControl();
    MapRedraw();
    // The background colour serves as the sign that this coordinate is being edited on the map:
    // BeginMapEdit sets it and EndMapEdit takes it back. Such an edit is begun again so that it
    // takes up the new position; otherwise leaving the edit starts nothing.
    if (mControl->Color() == clInfoBk)
        BeginMapEdit();
}

void CQelSubKoor::BeginMapEdit()
{
    gMapEditState.Begin(this, CV2{mX, mY}, Valid());
    gMapEditState.SetHeight(mH);
    mControl->SetColor(clInfoBk);
    mEditY->SetColor(clInfoBk);
    gTmpMenu.AddTempItem([this] { SelectSetPoint(); }, msg8436.Text());
}

// The edits may be deleted before the field is, and the destructor can lead here, hence the null
// checks. The menu entry goes in any case, as its action refers to this field.
void CQelSubKoor::EndMapEdit()
{
    if (mControl)
        mControl->SetColor(clWindow);
    if (mEditY)
        mEditY->SetColor(clWindow);
    gTmpMenu.RemoveItems();
}

// The map gets a plain function and a raw pointer to this field, so the field must end its edit
// before it dies; the destructor sees to that.
void CQelSubKoor::SelectSetPoint()
{
    gTmpMenu.Select(msg8436.Text(), crDrag, &CQelSubKoor::SetPointHandler, this);
}

void CQelSubKoor::SetPointHandler(void* data, int x, int y, bool release)
{
    static_cast<CQelSubKoor*>(data)->SetPoint(x, y, release);
}

// The press sets the point and the release is ignored. A world x of 1234.56 is stored as 1234.6,
// so clicked coordinates lie on the 0.1 m grid while typed ones keep their digits.
void CQelSubKoor::SetPoint(int px, int py, bool release)
{
    if (!MapSwitchOn())
        ThrowCode(cCodeMapCallback);
    if (release)
        return;
    const CV2 w = MapPixelToWorld(px, py);
    mX = ToDecimetre(w.x);
    mY = ToDecimetre(w.y);
    SetAllValid(true);
    // Show writes the new numbers and remembers their text, so the ReadControl that follows finds
    // the edits untouched and keeps the values as they are.
    Show(false);
    ReadControl();
    MapRedraw();
    // The edit is begun again at the new position, and then the tool is selected again so that the
    // next click can set the point once more.
    BeginMapEdit();
    SelectSetPoint();
}

// ---------------------------------------------------------------------------------------
// CQelSubPoly

namespace {

// Caption and cursor of one map tool. The caption points to the catalogue entry, and its text is
// fetched at each use.
struct CPolyMode {
    const Alangu* caption;
    TCursor cursor;
};

} // namespace

CQelSubPoly::CQelSubPoly(TQelPoly_b* control) : mControl(control) {}

// The selected point is not copied, though Assign does copy it: a clone starts without a
// selection.
CQelSubPoly::CQelSubPoly(const CQelSubPoly& other)
    : CQelSub(),
      mPoints(other.mPoints),
      mHasZ(other.mHasZ),
      mHasH(other.mHasH),
      mRW(other.mRW),
      mReadOnly(other.mReadOnly),
      mControl(other.mControl)
{
}

CQelSubPoly::~CQelSubPoly()
{
    EndMapEditIfEditing();
    if (OwnedBy(mControl, this)) {
        mControl->OnClick = nullptr;
        mControl->SetSlotOwner(nullptr);
    }
}

// The button answers to the field that bound it last. Init binds at once, so the heights dialog
// opens even before the first Show.
void CQelSubPoly::BindControl()
{
    mControl->OnClick = [this] { OpenHeightsDialog(); };
    mControl->SetSlotOwner(this);
}

void CQelSubPoly::Init()
{
    mHasZ = mControl->nHasZ;
    mHasH = mControl->nHasH;
    mRW = mControl->nRW;
    mReadOnly = mControl->nRonly;
    BindControl();
}

std::unique_ptr<CQelSub> CQelSubPoly::Clone() const
{
    return CloneOf(*this);
}

// A field with mRW false has no line in the project and leaves the visitor alone. With mHasZ but
// not mHasH a point (1, 2, 3, 4) passes as (1, 2, 3) and is rebuilt as (1, 2, 3, 0).
void CQelSubPoly::Visit(CDvisit& v)
{
    if (!mRW)
        return;
    const std::string key = GetKey();
    if (mHasZ && mHasH) {
        v.VisitV4Vec(key, mPoints);
        return;
    }
    // The components the file form lacks become 0 in memory too, after writing as well as
    // after reading.
    if (mHasZ) {
        AV3 list;
        list.reserve(mPoints.size());
        for (const CV4& p : mPoints)
            list.push_back(CV3{p.x, p.y, p.z});
        v.VisitV3Vec(key, list);
        mPoints.clear();
        for (const CV3& p : list)
            mPoints.push_back(CV4{p.x, p.y, p.z, 0});
    } else {
        AV2 list;
        list.reserve(mPoints.size());
        for (const CV4& p : mPoints)
            list.push_back(CV2{p.x, p.y});
        v.VisitV2Vec(key, list);
        mPoints.clear();
        for (const CV2& p : list)
            mPoints.push_back(CV4{p.x, p.y, 0, 0});
    }
}

std::string CQelSubPoly::GetKey() const
{
    return mControl->nDanKey;
}

// Adds one point to the end of the list, whereas SetPoly replaces the whole list.
void CQelSubPoly::SetV4(const CV4& value)
{
    mPoints.push_back(value);
}

void CQelSubPoly::SetPoly(const AV4& points)
{
    mPoints = points;
}

void CQelSubPoly::GetPoly(AV4& out)
{
    out = mPoints;
}

// The button shows no value of the points, so without `bind` there is nothing to do. With it the
// map edit begins at once; a coordinate waits for a click into its edits.
void CQelSubPoly::Show(bool bind)
{
    if (!bind)
        return;
    BeginMapEdit();
    BindControl();
}

void CQelSubPoly::ReadControl() {}

void CQelSubPoly::ClearControl() {}

void CQelSubPoly::Clear()
{
    mPoints.clear();
}

void CQelSubPoly::Assign(const CQelSub& other)
{
    const CQelSubPoly& same = SameKind<CQelSubPoly>(other);
    mPoints = same.mPoints;
    mSelected = same.mSelected;
    mHasSelection = same.mHasSelection;
}

bool CQelSubPoly::IsEmpty() const
{
    return mPoints.empty();
}

void CQelSubPoly::AddMapPoints(AV2& points) const
{
    for (const CV4& p : mPoints)
        points.push_back(CV2{p.x, p.y});
}

void CQelSubPoly::AddMapPoints4(AV4& points) const
{
    points.insert(points.end(), mPoints.begin(), mPoints.end());
}

// Takes the first point in list order whose step matches, so of two points in the same step the
// earlier one wins. A hit also becomes the selected point, which the next BeginMapEdit hands to
// the map; a miss leaves both the selection and `out` alone.
bool CQelSubPoly::HitTest(const CV2& p, double d, CV2& out)
{
    for (const CV4& s : mPoints) {
        const CV2 point{s.x, s.y};
        if (QuantisedDistance(p, point) == d) {
            out = point;
            mSelected = point;
            mHasSelection = true;
            return true;
        }
    }
    return false;
}

namespace {

const CPolyMode& ModeOf(int mode)
{
    // Append, insert, move, delete.
    static const CPolyMode modes[] = {
        {&msg8440, crMultiDrag},
        {&msg8439, crDrag},
        {&msg8438, crHSplit},
        {&msg8437, crNoDrop},
    };
    // Indexed by the value of EMode without a range check. This table and the handlers in
    // SelectMode must keep the same order, or a caption would start the wrong tool.
    return modes[mode];
}

} // namespace

void CQelSubPoly::BeginMapEdit()
{
    CV2 shown;
    if (mHasSelection)
        shown = mSelected;
    else if (!mPoints.empty())
        shown = CV2{mPoints.front().x, mPoints.front().y};
    // The position is the selected point, else the first one. For an empty list the flag is false,
    // which marks the position as meaningless.
    gMapEditState.Begin(this, shown, !mPoints.empty());
    // A read-only or hidden polygon still becomes the field of the map edit; it just adds no tools
    // to the menu.
    if (!OffersMapTools())
        return;
    // Each entry goes on top of the previous: the menu then reads append, insert, move,
    // delete.
    for (EMode mode : {EMode::Delete, EMode::Move, EMode::Insert, EMode::Append})
        gTmpMenu.AddTempItem([this, mode] { SelectMode(mode); },
                             ModeOf(static_cast<int>(mode)).caption->Text());
}

bool CQelSubPoly::OffersMapTools() const
{
    if (mReadOnly)
        return false;
    // isVisibleTo asks whether the button would show if its parent did, so the answer is right
    // even before the form is on the screen; isVisible would be false then. Without a parent, or
    // without a control, the tools are offered.
    const QWidget* parent = mControl != nullptr ? mControl->parentWidget() : nullptr;
    return parent == nullptr || mControl->isVisibleTo(parent);
}

void CQelSubPoly::EndMapEdit()
{
    gTmpMenu.RemoveItems();
}

void CQelSubPoly::SelectMode(EMode mode)
{
    static const TMapMouseHandler handlers[] = {&CQelSubPoly::AppendHandler, &CQelSubPoly::InsertHandler,
                                                &CQelSubPoly::MoveHandler, &CQelSubPoly::DeleteHandler};
    const int index = static_cast<int>(mode);
    const CPolyMode& m = ModeOf(index);
    gTmpMenu.Select(m.caption->Text(), m.cursor, handlers[index], this);
}

// BeginMapEdit puts the tool entries up afresh, so the tool is selected last and stays in use: the
// user can append or delete several points in a row.
void CQelSubPoly::Refresh(EMode mode)
{
    Show(false);
    MapRedraw();
    BeginMapEdit();
    SelectMode(mode);
}

// The map takes a plain function with a data pointer, which has no room for the mode, so each mode
// has a function of its own leading to OnMap.
void CQelSubPoly::AppendHandler(void* data, int x, int y, bool release)
{
    static_cast<CQelSubPoly*>(data)->OnMap(EMode::Append, x, y, release);
}

void CQelSubPoly::InsertHandler(void* data, int x, int y, bool release)
{
    static_cast<CQelSubPoly*>(data)->OnMap(EMode::Insert, x, y, release);
}

void CQelSubPoly::MoveHandler(void* data, int x, int y, bool release)
{
    static_cast<CQelSubPoly*>(data)->OnMap(EMode::Move, x, y, release);
}

void CQelSubPoly::DeleteHandler(void* data, int x, int y, bool release)
{
    static_cast<CQelSubPoly*>(data)->OnMap(EMode::Delete, x, y, release);
}

// Append, insert and delete act on the press, move on the release. Points are stored exactly where
// the map puts them, without the rounding to decimetres that a coordinate field applies.
void CQelSubPoly::OnMap(EMode mode, int px, int py, bool release)
{
    if (!MapSwitchOn())
        ThrowCode(cCodeMapCallback);
    if (mode == EMode::Move) {
        // Press and release arrive as two calls, so the press pixel is kept between them. Both
        // pixels are turned into world coordinates at the release, by the map view of that moment.
        if (!release) {
            gMovePressX = px;
            gMovePressY = py;
            return;
        }
        // NearestIndex gives -1 for an empty list, which would be an index far out of range below.
        if (mPoints.empty())
            return;
        const CV2 from = MapPixelToWorld(gMovePressX, gMovePressY);
        const CV2 w = MapPixelToWorld(px, py);
        // The point nearest to the press is moved, however far away it lies. Only x and y change;
        // its z and height stay.
        CV4& moved = mPoints[static_cast<std::size_t>(NearestIndex(mPoints, from))];
        moved.x = w.x;
        moved.y = w.y;
        mSelected = w;
        mHasSelection = true;
        Refresh(mode);
        return;
    }
    if (release)
        return;
    const CV2 w = MapPixelToWorld(px, py);
    switch (mode) {
    case EMode::Append:
        mHasSelection = true;
        mSelected = w;
        mPoints.push_back(CV4{w.x, w.y, 0, 0});
        break;
    case EMode::Insert: {
        // -1 means that no segment takes the point: the list and the selection stay, and the tool
        // remains selected for another try.
        const int at = InsertionIndex(mPoints, w);
        if (at >= 0) {
            mPoints.insert(mPoints.begin() + at, CV4{w.x, w.y, 0, 0});
            mHasSelection = true;
            mSelected = w;
        }
        break;
    }
    case EMode::Delete: {
        // As with a move, the nearest point is taken at any distance. The selection passes to the
        // point before it: after deleting index 3 index 2 is selected, after deleting index 0 the
        // new first point, and none once the list is empty.
        const int at = NearestIndex(mPoints, w);
        if (at >= 0)
            mPoints.erase(mPoints.begin() + at);
        mHasSelection = !mPoints.empty();
        if (mHasSelection) {
            const CV4& next = mPoints[at > 0 ? static_cast<std::size_t>(at - 1) : 0];
            mSelected = CV2{next.x, next.y};
        }
        break;
    }
    case EMode::Move:
        break;
    }
    Refresh(mode);
}

// Returns -1 for an empty list. The comparison is strict, so of equally near points the first one
// is taken.
int CQelSubPoly::NearestIndex(const AV4& points, const CV2& t)
{
    int best = -1;
    double bestDistance = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double dx = points[i].x - t.x;
        const double dy = points[i].y - t.y;
        const double distance = checked::Sqrt(dx * dx + dy * dy);
        if (best < 0 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    return best;
}

// Returns the index the new point gets, or -1. Up to two points need no search: the point becomes
// the first, the second, or goes between the two. For (0,0), (100,0), (100,100) and t (60,10) the
// first segment has along 60 and across 10, the second along 10 and across 40, so the result is 1.
// The line from the last point back to the first is not considered.
int CQelSubPoly::InsertionIndex(const AV4& points, const CV2& t)
{
    const std::size_t n = points.size();
    if (n <= 1)
        return static_cast<int>(n);
    if (n == 2)
        return 1;
    int best = -1;
    double bestDistance = 0;
    for (std::size_t i = 1; i < n; ++i) {
        const double vx = points[i].x - points[i - 1].x;
        const double vy = points[i].y - points[i - 1].y;
        const double ux = t.x - points[i - 1].x;
        const double uy = t.y - points[i - 1].y;
        const double length = checked::Sqrt(vx * vx + vy * vy);
        // Skipping short segments also keeps the divisions below from meeting a length of zero.
        if (length < cInsertTolerance)
            continue;
        // The projection of t onto the segment, measured from its start. With a tolerance of 5 a
        // foot at -3 still belongs to the segment, one at -6 does not.
        const double along = (vx * ux + vy * uy) / length;
        if (along < -cInsertTolerance || along > length + cInsertTolerance)
            continue;
        // The cross product over the length is the distance from the segment's line. It has no
        // upper limit, so a click far to the side still finds the segment whose line is nearest.
        const double across = std::fabs(vx * uy - ux * vy) / length;
        if (best < 0 || across < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = across;
        }
    }
    return best;
}

void CQelSubPoly::OpenHeightsDialog()
{
    CPolyHeightsHost& dialog = PolyHeightsDialog();
    dialog.SetEditZShown(mHasZ);
    dialog.SetEditHShown(mHasH);
    dialog.SetSetShown(!mReadOnly);
    // The callback passes the row chosen in the dialog on to the map, so the selected point
    // follows it there.
    dialog.ShowPoints(mReadOnly, mPoints, [this](int index) { OnDialogSelect(index); });
}

void CQelSubPoly::OnDialogSelect(int index)
{
    // The sign is tested before the cast, since -1 would turn into a huge index. An index outside
    // the list drops the selection and leaves the map edit as it is.
    mHasSelection = index >= 0 && static_cast<std::size_t>(index) < mPoints.size();
    if (!mHasSelection)
        return;
    const CV4& p = mPoints[static_cast<std::size_t>(index)];
    mSelected = CV2{p.x, p.y};
    BeginMapEdit();
}

// ---------------------------------------------------------------------------------------
// CQelSubFileN

CQelSubFileN::CQelSubFileN(TQelFileN_b* control) : mControl(control) {}

CQelSubFileN::CQelSubFileN(const CQelSubFileN& other) : CQelSub(), mValue(other.mValue), mControl(other.mControl) {}

CQelSubFileN::~CQelSubFileN()
{
    if (OwnedBy(mControl, this)) {
        mControl->OnClick = nullptr;
        mControl->nGetCur = nullptr;
        mControl->SetSlotOwner(nullptr);
    }
}

void CQelSubFileN::Init()
{
    mValue.clear();
    if (mControl->nSetString > 0)
        gStringFuns.Set(mControl->nSetString, mControl.data());
}

std::unique_ptr<CQelSub> CQelSubFileN::Clone() const
{
    return CloneOf(*this);
}

void CQelSubFileN::Visit(CDvisit& v)
{
    std::string s = mValue;
    v.VisitString(GetKey(), s);
    mValue = s;
}

std::string CQelSubFileN::GetKey() const
{
    return mControl->nDanKey;
}

void CQelSubFileN::Show(bool /*bind*/)
{
    mControl->SetCaption(mValue);
    mControl->SetHint(mValue);
    mControl->OnClick = [this] { ChooseFile(); };
    // Others get the name joined to the base folder, while the button shows it as stored. The slot
    // looks at mValue when it is called, so a file chosen later counts. For an empty name `out` is
    // not touched, unlike in a text field.
    mControl->nGetCur = [this](std::string& out) {
        if (mValue.empty())
            return false;
        out = platform::JoinPath(GetBaseFolder(false), mValue);
        return true;
    };
    mControl->SetSlotOwner(this);
}

// The caption is what gets read back, so after ClearControl a call of this empties the value too;
// call Show first to keep it.
void CQelSubFileN::ReadControl()
{
    mValue = mControl->Caption();
}

void CQelSubFileN::ClearControl()
{
    mControl->SetCaption(std::string());
    mControl->SetHint(std::string());
}

void CQelSubFileN::Clear()
{
    mValue.clear();
}

void CQelSubFileN::Assign(const CQelSub& other)
{
    mValue = SameKind<CQelSubFileN>(other).mValue;
}

bool CQelSubFileN::IsEmpty() const
{
    return mValue.empty();
}

void CQelSubFileN::ChooseFile()
{
    // The stored name serves as both start and result; caption and hint follow only when a choice
    // is reported.
    if (BrowseFileName(mControl->nExtension, mValue)) {
        mControl->SetCaption(mValue);
        mControl->SetHint(mValue);
    }
}

// ---------------------------------------------------------------------------------------
// CQelSubDbPath

CQelSubDbPath::CQelSubDbPath(TQelDbPath_b* control) : mControl(control) {}

CQelSubDbPath::CQelSubDbPath(const CQelSubDbPath& other)
    : CQelSub(), mValue(other.mValue), mRW(other.mRW), mControl(other.mControl)
{
}

CQelSubDbPath::~CQelSubDbPath()
{
    if (OwnedBy(mControl, this)) {
        mControl->OnClick = nullptr;
        mControl->nGetCur = nullptr;
        mControl->nSelectEl = nullptr;
        mControl->SetSlotOwner(nullptr);
    }
}

// Creates the element dialog and hands it to the control, which must not have one yet, so this may
// run once per control. A clone is not initialised again: it finds the same dialog through the
// shared control and gets mRW by copy.
void CQelSubDbPath::Init()
{
    if (mControl->ElementDialog() != nullptr)
        ThrowCode(cCodeMapCallback);
    CQelDbDialog* dialog = NewQelDbDialog();
    if (dialog == nullptr)
        ThrowCode(cCodeMapCallback);
    mControl->SetElementDialog(dialog);
    mValue.clear();
    if (mControl->nSetString > 0)
        gStringFuns.Set(mControl->nSetString, mControl.data());
    mRW = mControl->nRW;
}

std::unique_ptr<CQelSub> CQelSubDbPath::Clone() const
{
    return CloneOf(*this);
}

void CQelSubDbPath::Visit(CDvisit& v)
{
    if (!mRW)
        return;
    std::string s = mValue;
    v.VisitString(GetKey(), s);
    mValue = s;
}

std::string CQelSubDbPath::GetKey() const
{
    return mControl->nDanKey;
}

// Shows the new name at once, which also takes over the control's slots. GetString depends on
// this, as it answers from the caption and not from mValue.
void CQelSubDbPath::SetString(const std::string& text)
{
    mValue = text;
    Show(true);
}

void CQelSubDbPath::GetString(std::string& out)
{
    out = mControl->Caption();
}

// With a base path the stored name is relative to the base folder. An empty name would yield a
// path without a file, so callers test mValue itself.
std::string CQelSubDbPath::CurrentName() const
{
    return mControl->nHasBasePath ? platform::JoinPath(GetBaseFolder(false), mValue) : mValue;
}

void CQelSubDbPath::Show(bool /*bind*/)
{
    mControl->SetCaption(mValue);
    mControl->SetHint(mValue);
    mControl->OnClick = [this] { ChooseDatabase(); };
    mControl->nGetCur = [this](std::string& out) {
        out = CurrentName();
        return !mValue.empty();
    };
    // This slot is how an element field reaches the database: ChooseElement calls it on the path
    // control and needs to know nothing of this class.
    mControl->nSelectEl = [this](std::string& element) { return SelectElement(element); };
    mControl->SetSlotOwner(this);
}

void CQelSubDbPath::ReadControl()
{
    mValue = mControl->Caption();
}

void CQelSubDbPath::ClearControl()
{
    mControl->SetCaption(std::string());
    mControl->SetHint(std::string());
}

void CQelSubDbPath::Clear()
{
    mValue.clear();
}

void CQelSubDbPath::Assign(const CQelSub& other)
{
    mValue = SameKind<CQelSubDbPath>(other).mValue;
}

bool CQelSubDbPath::IsEmpty() const
{
    return mValue.empty();
}

CQelDb* CQelSubDbPath::Database() const
{
    return gQelDbFuns.Get(mControl->nGetQelDb);
}

// Null when the control has no dialog or one of another kind; the callers check for it before use.
CQelDbDialog* CQelSubDbPath::Dialog() const
{
    return dynamic_cast<CQelDbDialog*>(mControl->ElementDialog());
}

void CQelSubDbPath::ChooseDatabase()
{
    if (Dialog() == nullptr)
        ThrowCode(cCodeMapState);
    CQelDb* db = Database();
    const std::string ext = db->GetExt();
    // Browsing works on a copy, so a cancelled choice leaves mValue alone; LoadElements stores the
    // chosen name.
    std::string file = mValue;
    const bool chosen = mControl->nHasBasePath ? BrowseFileName(ext, file) : BrowseAbsoluteFile(ext, file);
    if (chosen) {
        LoadElements(file);
        mControl->SetCaption(mValue);
        mControl->SetHint(mValue);
    }
}

// Stores the name and fills the dialog's list from that database. An error while filling is caught
// here, so the caller sees an empty list and no exception. An empty name returns before the list
// is touched.
void CQelSubDbPath::LoadElements(const std::string& file)
{
    // Must come before CurrentName, which builds the full path from mValue.
    mValue = file;
    const std::string full = CurrentName();
    if (mValue.empty())
        return;
    CQelDbDialog* dialog = Dialog();
    try {
        if (dialog == nullptr)
            ThrowCode(cCodeMapState);
        dialog->Elements.Clear();
        CQelDb* db = Database();
        std::vector<std::string> idents, names, comments, groupNames;
        std::vector<int32_t> groups;
        if (!db->FillList(full, idents, names, groups, comments))
            ThrowCode(cCodeMapBegin);
        // The lists must come out parallel; a shorter one would be read past its end.
        if (names.size() != idents.size() || groups.size() != idents.size() || comments.size() != idents.size())
            ThrowCode(cCodeMapBegin);
        db->GetGroupNames(groupNames);
        int32_t last = -1;
        for (std::size_t i = 0; i < idents.size(); ++i) {
            const int32_t g = groups[i];
            // The group number comes from the database and is used as an index below, so it is
            // checked for each element.
            if (g < 0 || static_cast<std::size_t>(g) >= groupNames.size())
                ThrowErr(cErrNoStartMark, "qel_sub4_b", 319);
            // A heading goes in wherever the group changes, and -1 gives the first element one
            // too. Groups 0, 0, 1 yield heading, two elements, heading, one element; with 0, 1, 0
            // the first heading appears twice, so the database should deliver its elements sorted
            // by group.
            if (g != last) {
                dialog->Elements.AddText(groupNames[static_cast<std::size_t>(g)]);
                last = g;
            }
            dialog->Elements.AddObject(idents[i], CMiniDbEl{g, idents[i], names[i],
                                                            groupNames[static_cast<std::size_t>(g)], comments[i]});
        }
    } catch (...) {
        // The name stays (it was chosen or read with the project); only the list is emptied,
        // so a database that is missing now is still named when the project is saved.
        if (dialog != nullptr)
            dialog->Elements.Clear();
    }
}

// Returns true when `element` holds the user's decision: the chosen ident, or an empty text after
// mrNo. With any other outcome it returns false and `element` stays as it was.
bool CQelSubDbPath::SelectElement(std::string& element)
{
    CQelDb* db = Database();
    CQelDbDialog* dialog = Dialog();
    if (dialog == nullptr)
        ThrowCode(cCodeMapState);
    // The list is filled again at each call, so changes in the database since the last one show
    // up.
    LoadElements(mValue);
    dialog->SetCaption(db->GetTitle());
    int row = -1;
    if (!element.empty()) {
        QListWidget* rows = dialog->Rows();
        for (int i = 0; rows != nullptr && i < rows->count(); ++i) {
            if (FromQString(rows->item(i)->text()) == element) {
                row = i;
                break;
            }
        }
    }
    // Row -1 leaves the list without a current row, so an ident the database does not have selects
    // nothing.
    if (dialog->Rows() != nullptr)
        dialog->Rows()->setCurrentRow(row);
    const int32_t result = dialog->ShowModal();
    if (result == mrNo) {
        element.clear();
        return true;
    }
    if (result == mrOk) {
        CMiniDbEl chosen;
        const int current = dialog->Rows() != nullptr ? dialog->Rows()->currentRow() : -1;
        // When the current row yields no element, OK counts as no choice and the method ends with
        // false.
        if (dialog->Elements.GetAt(current, chosen)) {
            element = chosen.ident;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// CQelSubDbEl

CQelSubDbEl::CQelSubDbEl(TQelDbEl_b* control) : mControl(control) {}

CQelSubDbEl::CQelSubDbEl(const CQelSubDbEl& other) : CQelSub(), mValue(other.mValue), mControl(other.mControl) {}

CQelSubDbEl::~CQelSubDbEl()
{
    if (OwnedBy(mControl, this)) {
        mControl->OnClick = nullptr;
        mControl->nGetCur = nullptr;
        mControl->SetSlotOwner(nullptr);
    }
}

void CQelSubDbEl::Init()
{
    mValue.clear();
    if (mControl->nSetString > 0)
        gStringFuns.Set(mControl->nSetString, mControl.data());
}

std::unique_ptr<CQelSub> CQelSubDbEl::Clone() const
{
    return CloneOf(*this);
}

void CQelSubDbEl::Visit(CDvisit& v)
{
    std::string s = mValue;
    v.VisitString(GetKey(), s);
    mValue = s;
}

std::string CQelSubDbEl::GetKey() const
{
    return mControl->nDanKey;
}

void CQelSubDbEl::Show(bool /*bind*/)
{
    mControl->SetCaption(mValue);
    mControl->SetHint(mValue);
    mControl->OnClick = [this] { ChooseElement(); };
    mControl->nGetCur = [this](std::string& out) {
        out = mValue;
        return !mValue.empty();
    };
    mControl->SetSlotOwner(this);
}

void CQelSubDbEl::ReadControl()
{
    mValue = mControl->Caption();
}

void CQelSubDbEl::ClearControl()
{
    mControl->SetCaption(std::string());
    mControl->SetHint(std::string());
}

void CQelSubDbEl::Clear()
{
    mValue.clear();
}

void CQelSubDbEl::Assign(const CQelSub& other)
{
    mValue = SameKind<CQelSubDbEl>(other).mValue;
}

bool CQelSubDbEl::IsEmpty() const
{
    return mValue.empty();
}

// Does nothing until the path control has its slot, which the Show of its own field binds. The
// caption is read first so that the dialog can mark the present element; the button is refreshed
// only when the user decided something, which includes clearing the element.
void CQelSubDbEl::ChooseElement()
{
    TQelDbPath_b* path = mControl->nQelDbPath;
    if (path == nullptr || !path->nSelectEl)
        return;
    ReadControl();
    if (path->nSelectEl(mValue))
        Show(false);
}
