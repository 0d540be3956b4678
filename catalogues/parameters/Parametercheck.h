// What the parameter check dialog shows and does, without its widgets: the list of keys of a
// parameter file against the catalogue, the details of a selected key, the warning about
// doubled and missing keys, and writing the default parameter file. The front end's form
// holds one CParameterCheck and puts its texts on the controls. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/parameters/LanguageCommonParameter.h"

class CFileValues;

// The text and caption of a message box.
struct RBoxText {
    std::string Text;
    std::string Caption;
};

// Outcome of writing the default parameter file from the dialog.
struct RCreateResult {
    bool Written = false;
    // The memo text: msgParamFcreated or msgWriteErr followed by the file name.
    std::string MemoText;
};

class CParameterCheck {
public:
    // Takes the file name, makes a new catalogue in place of the old one, loads the file
    // into it and checks it.
    void Init(const std::string& fileName);
    // Takes a file already read: its name, a new catalogue that owns the file from then on.
    // The file is not checked.
    void Init(std::unique_ptr<CFileValues> rawParams);
    // Loads and checks the file of the last Init again (after the user has edited it).
    void Recheck();

    const std::string& FileName() const { return mFileName; }
    // The catalogue; null before the first Init or ForceWriteStandardParams.
    const CLanguageCommonParams* Catalogue() const { return mCatalogue.get(); }
    // True when the file exists (looked up like every input file).
    bool FileExists() const;
    // The catalogue's verdict for the check on loading a project: no shooting-noise key
    // missing and none doubled. False without a catalogue.
    bool QuarvelParamsOK() const;

    // The lines of the key list. Without a loaded file the list is empty. Catalogue entries
    // pass when they deviate (shooting default not met, or count not 1) if `onlyDeviations`,
    // and when the shooting-noise product uses them if `onlyTesk`; unknown keys of the file
    // always follow. An otherwise empty list holds the single line msg8591.
    std::vector<std::string> ListLines(bool onlyDeviations, bool onlyTesk) const;

    // The memo lines for a selected list line: the products that use the key, its state and
    // its help text in the current language, one line per text line. Nothing (no value) when
    // the line names no key of the check list; the memo then keeps its text.
    std::optional<std::vector<std::string>> MemoLines(const std::string& listLine) const;

    // The warning shown after the list is filled: a missing file, or the first doubled key
    // and the first missing shooting-noise key; nothing when all is well.
    std::optional<RBoxText> DuplicatesLackingMessage() const;

    // The create button: makes the file's folder when missing, writes the default file of
    // the shooting-noise product, and on success loads and checks it anew. A write that
    // fails part-way counts as failed, like a file that cannot be created.
    RCreateResult CreateParameterFile();

    // Writes the default parameter file of the shooting-noise product to `fileName` (over
    // an existing file too), making its folder first when the file does not exist. False
    // when the folder cannot be made or the file cannot be written, so that the caller can
    // tell the user: `failure` (when given) then names the file and the cause.
    bool ForceWriteStandardParams(const std::string& fileName, std::string* failure = nullptr);

private:
    std::unique_ptr<CLanguageCommonParams> mCatalogue;
    std::string mFileName;
};

// The help text cut into lines: every CR ends a line, an LF is skipped, and the text after
// the last line end is the last line when it is not empty.
std::vector<std::string> HelpLines(const std::string& help);
