// The exception kinds of the whole system. Messages are Windows-1252 text, usually a
// catalogue message formatted with the offending value; every program's main catches
// std::exception and turns it into its exit code.
#pragma once

#include <stdexcept>
#include <string>

// Implausible values and sizes, list and array indices out of range.
class ERangeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arithmetic faults the original trapped (division by zero, invalid operation,
// overflow) and length mismatches of array arithmetic ("jstd", "Normalize_").
class EMathError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Files: missing, unreadable, failed writes.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A template whose arguments do not fit it, a text that is not a number.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A string-list index out of range.
class EListError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The calculation library's own exception for everything else.
class CAkuErr : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The front end's error object: a numeric code with the source file and line that raised it.
class CErr : public std::runtime_error {
public:
    CErr(int code, std::string sourceFile, int line, const std::string& text = std::string())
        : std::runtime_error(text), mCode(code), mSourceFile(std::move(sourceFile)), mLine(line) {}
    int Code() const { return mCode; }
    const std::string& SourceFile() const { return mSourceFile; }
    int Line() const { return mLine; }

private:
    int mCode;
    std::string mSourceFile;
    int mLine;
};
