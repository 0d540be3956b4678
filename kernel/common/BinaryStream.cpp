// Little-endian binary fields.
#include "kernel/common/BinaryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <istream>
#include <ostream>

#include "acoustics/RunLog.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/Globals.h"

namespace {

// Shifts the value instead of copying its memory, so the result does not depend on the byte order
// of the machine: 0x1234 gives 34 12.
template <class Unsigned>
void ToLittleEndian(Unsigned value, unsigned char* bytes)
{
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
}

template <class Unsigned>
Unsigned FromLittleEndian(const unsigned char* bytes)
{
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i) {
        // The byte is widened before the shift; as a plain int it could not be moved by the up to
        // 56 bits that a 64-bit value needs.
        value = static_cast<Unsigned>(value | static_cast<Unsigned>(bytes[i]) << (8 * i));
    }
    return value;
}

} // namespace

// Every field passes through here. A buffer, when there is one, takes the bytes and the stream is
// not touched.
void CBinWriter::Bytes(const unsigned char* bytes, int count)
{
    if (mBuffer != nullptr) {
        mBuffer->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
        return;
    }
    mOut->write(reinterpret_cast<const char*>(bytes), count);
}

void CBinWriter::U8(uint8_t value)
{
    Bytes(&value, 1);
}

void CBinWriter::I16(int16_t value)
{
    unsigned char bytes[2];
    // The conversion to unsigned is modular, so negative numbers are stored in two's complement:
    // -2 becomes 0xFFFE and is written as FE FF.
    ToLittleEndian(static_cast<uint16_t>(value), bytes);
    Bytes(bytes, 2);
}

void CBinWriter::I32(int32_t value)
{
    unsigned char bytes[4];
    ToLittleEndian(static_cast<uint32_t>(value), bytes);
    Bytes(bytes, 4);
}

void CBinWriter::I64(int64_t value)
{
    unsigned char bytes[8];
    ToLittleEndian(static_cast<uint64_t>(value), bytes);
    Bytes(bytes, 8);
}

void CBinWriter::Single(float value)
{
    unsigned char bytes[4];
    // Takes over the bit pattern, not the numeric value: 1.0f is 0x3F800000 and is written as 00
    // 00 80 3F.
    ToLittleEndian(std::bit_cast<uint32_t>(value), bytes);
    Bytes(bytes, 4);
}

void CBinWriter::Double(double value)
{
    unsigned char bytes[8];
    ToLittleEndian(std::bit_cast<uint64_t>(value), bytes);
    Bytes(bytes, 8);
}

// Writes a field of fixed size whatever the length of the text. A longer text is logged and cut,
// counted in bytes; the zeroed rest leaves at least one terminating zero.
void CBinWriter::Text81(const std::string& text)
{
    constexpr std::size_t cMost = cTextFieldSize - 1;
    if (text.size() > cMost) {
        RunLogWarning(gWarnCountRemaining,
                      Format(msg1282, {text, static_cast<int64_t>(cMost)}));
    }
    unsigned char field[cTextFieldSize] = {};
    std::memcpy(field, text.data(), std::min(text.size(), cMost));
    Bytes(field, cTextFieldSize);
}

// Appending to a buffer has no stream state to ask, so that mode reports true.
bool CBinWriter::Good() const
{
    return mBuffer != nullptr || mOut->good();
}

bool CBinReader::Bytes(unsigned char* bytes, int count)
{
    mIn.read(reinterpret_cast<char*>(bytes), count);
    // Counts what really arrived, so a short read that returns false still moves the count on.
    mConsumed += mIn.gcount();
    return mIn.gcount() == count;
}

bool CBinReader::U8(uint8_t& value)
{
    return Bytes(&value, 1);
}

bool CBinReader::I16(int16_t& value)
{
    unsigned char bytes[2];
    // On a short read the caller's value stays as it was; the wider readers below do the same.
    if (!Bytes(bytes, 2)) {
        return false;
    }
    value = static_cast<int16_t>(FromLittleEndian<uint16_t>(bytes));
    return true;
}

bool CBinReader::I32(int32_t& value)
{
    unsigned char bytes[4];
    if (!Bytes(bytes, 4)) {
        return false;
    }
    value = static_cast<int32_t>(FromLittleEndian<uint32_t>(bytes));
    return true;
}

bool CBinReader::I64(int64_t& value)
{
    unsigned char bytes[8];
    if (!Bytes(bytes, 8)) {
        return false;
    }
    value = static_cast<int64_t>(FromLittleEndian<uint64_t>(bytes));
    return true;
}

bool CBinReader::Single(float& value)
{
    unsigned char bytes[4];
    if (!Bytes(bytes, 4)) {
        return false;
    }
    value = std::bit_cast<float>(FromLittleEndian<uint32_t>(bytes));
    return true;
}

bool CBinReader::Double(double& value)
{
    unsigned char bytes[8];
    if (!Bytes(bytes, 8)) {
        return false;
    }
    value = std::bit_cast<double>(FromLittleEndian<uint64_t>(bytes));
    return true;
}

bool CBinReader::Text81(std::string& text)
{
    unsigned char field[cTextFieldSize];
    if (!Bytes(field, cTextFieldSize)) {
        return false;
    }
    // The text ends at the first zero, so a zero byte inside a written text shortens it on
    // reading. A field without any zero is taken whole, which is one byte more than Text81 of the
    // writer stores.
    const auto* end = static_cast<const unsigned char*>(std::memchr(field, 0, cTextFieldSize));
    const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - field)
                                              : static_cast<std::size_t>(cTextFieldSize);
    text.assign(reinterpret_cast<const char*>(field), length);
    return true;
}
