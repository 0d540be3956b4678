// What the libraries need of a user interface: the question and notice boxes, the
// information window's lines and letting pending window events through. The front end
// installs its Qt implementation; console programs keep the default, which answers every
// question with No and writes boxes and lines to the console; tests install scripted answers.
// Texts are Windows-1252. Called from the thread that runs the user interface only.
#pragma once

#include <cstdint>
#include <string>

// Modal results of the boxes, with the numbers callers compare against.
inline constexpr int32_t mrOk = 1;
inline constexpr int32_t mrCancel = 2;
inline constexpr int32_t mrYes = 6;
inline constexpr int32_t mrNo = 7;
inline constexpr int32_t mrYesToAll = 10;

// The button rows of the boxes, left to right.
enum class EBoxKind {
    YesNoCancel, // Yes, No, Cancel: 6, 7 or 2
    YesAll,      // Yes to all, Yes, No: 10, 6 or 7
    YesNo,       // Yes, No: 6 or 7
    OK,          // one closing button; the answer is not used
};

// The interface an implementation provides. Closing a box without a button answers 2.
class CUiServices {
public:
    virtual ~CUiServices() = default;
    // Shows the text (word-wrapped) under the caption with the kind's buttons; returns
    // the modal result.
    virtual int32_t Box(EBoxKind kind, const std::string& text, const std::string& caption) = 0;
    // Box for a text in UTF-8 (the caption Windows-1252): a text that names a path with letters
    // Windows-1252 lacks shows them as the system has them. The default shows its
    // Windows-1252 form, "?" for each such letter.
    virtual int32_t BoxGiven(EBoxKind kind, const std::string& utf8Text, const std::string& caption);
    // The information window: remove every line, add one line at the end, show it.
    virtual void InfoClear() = 0;
    virtual void InfoAddLine(const std::string& line) = 0;
    virtual void InfoShow() = 0;
    // Lets pending window events through (repaints during long work); no user input.
    virtual void ProcessEvents() = 0;
};

// The console programs' implementation: every box answers 7 (No) after writing its caption
// and text to the console; information lines go to the console; processing events does
// nothing.
class CConsoleUiServices : public CUiServices {
public:
    int32_t Box(EBoxKind kind, const std::string& text, const std::string& caption) override;
    void InfoClear() override {}
    void InfoAddLine(const std::string& line) override;
    void InfoShow() override {}
    void ProcessEvents() override {}
};

// Installs an implementation (not owned; it must outlive its use); nullptr restores the
// console default.
void SetUiServices(CUiServices* services);
// The implementation in force.
CUiServices& UiServices();

// The boxes through the implementation in force.
int32_t BoxYesNoCancel(const std::string& text, const std::string& caption);
int32_t BoxYesAll(const std::string& text, const std::string& caption);
int32_t BoxYesNo(const std::string& text, const std::string& caption);
void BoxOK(const std::string& text, const std::string& caption);
// BoxOK for a text in UTF-8 (BoxGiven).
void BoxOKGiven(const std::string& utf8Text, const std::string& caption);

// True at once when no entry of exactly that name exists (an output name: no
// case-insensitive look-up); otherwise asks BoxYesNo with msgAskOverwrite formatted with
// the name without its folder, under that name as caption; true on Yes.
bool BoxAskFileOverwrite(const std::string& path);

// asked := false; false without a question when `skip` is set or the folder part of the
// path holds no file (DirEmpty). Otherwise asked := true and BoxYesNo with msgAskDelAll, a
// line feed, a carriage return and the folder part, under the folder part as caption; true
// on Yes.
bool BoxAskDelAllFiles(const std::string& path, bool skip, bool& asked);

// The information window through the implementation in force.
void InfoClear();
void InfoAddLine(const std::string& line);
void InfoShow();
// Lets one round of pending window events through.
void ProcessEvents();
