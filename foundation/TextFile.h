// The library's text-file variable: a buffered 8-bit file bound to a name, opened for
// reading, writing or appending through OpenRead/OpenWrite/OpenAppend/OpenGeneral (Log.h).
// Lines are written with CR LF; ReadLn ends a line at CR LF, LF or CR. Offsets are 64-bit.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

class TextFile {
public:
    enum class Mode { Read, Write, Append };

    TextFile() = default;
    ~TextFile();
    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&& other) noexcept;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Opens the named file (a Windows-1252 name, converted for the operating system).
    // False on any failure; the variable is then closed.
    bool Open(const std::string& name, Mode mode);
    bool IsOpen() const { return mFile != nullptr; }
    void Close();
    const std::string& Name() const { return mName; }

    // Writes text unchanged / with CR LF appended. Throw EInOutError on a write error.
    void Write(std::string_view text);
    void WriteLn(std::string_view text = {});
    void Flush();

    // Reads the next line without its line end; false at the end of the file.
    bool ReadLn(std::string& line);
    bool Eof();

private:
    std::FILE* mFile = nullptr;
    std::string mName;
    Mode mMode = Mode::Read;
};
