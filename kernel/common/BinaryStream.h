// Little-endian, packed binary fields of the kernel's result files, written and read byte by
// byte (never a struct dump), so the layout is the same on every machine: unsigned bytes,
// 16-, 32- and 64-bit integers, single and double reals and the 81-byte text field. Used from
// one thread at a time.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// Width of a text field: 80 characters and at least one terminating zero byte.
inline constexpr int cTextFieldSize = 81;

// Writes fields to a stream, or appends them to a byte buffer that goes to the stream in one
// piece. A failed write leaves the stream's fail state set; Good tells.
class CBinWriter {
public:
    explicit CBinWriter(std::ostream& out) : mOut(&out) {}
    explicit CBinWriter(std::string& buffer) : mBuffer(&buffer) {}

    void U8(uint8_t value);
    void I16(int16_t value);
    void I32(int32_t value);
    void I64(int64_t value);
    void Single(float value);
    void Double(double value);
    // The Windows-1252 text as held, followed by zero bytes up to 81. A text of more than 80
    // characters is cut to its first 80 and warned about (msg1282, a remaining warning).
    void Text81(const std::string& text);

    // No write has failed so far.
    bool Good() const;

private:
    void Bytes(const unsigned char* bytes, int count);
    std::ostream* mOut = nullptr;
    std::string* mBuffer = nullptr;
};

// Reads fields from a stream. Each read returns false when the stream ends before the field
// is complete (the value is then unchanged).
class CBinReader {
public:
    explicit CBinReader(std::istream& in) : mIn(in) {}

    bool U8(uint8_t& value);
    bool I16(int16_t& value);
    bool I32(int32_t& value);
    bool I64(int64_t& value);
    bool Single(float& value);
    bool Double(double& value);
    // The 81 bytes of a text field; the text is the bytes up to the first zero byte.
    bool Text81(std::string& text);

    // Bytes this reader has taken from the stream so far: a reader that must know its
    // position after every field counts instead of asking the stream, which costs a system
    // call each time.
    int64_t Consumed() const { return mConsumed; }

private:
    bool Bytes(unsigned char* bytes, int count);
    std::istream& mIn;
    int64_t mConsumed = 0;
};
