// Test support: dBASE tables built byte by byte, so that a test can give a table a header
// that lies about its records (a damaged or hostile file), which no dBASE writer does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace raw_dbf {

struct RawField {
    std::string Name; // at most 10 characters
    char Type;        // 'C', 'N', ...
    int Width;
};

// The 32-byte file header, one 32-byte descriptor per field and the terminator 0x0D;
// `records` is the count the header announces, whatever follows. Record length: the
// deletion flag and the field widths.
inline std::string Header(uint32_t records, const std::vector<RawField>& fields)
{
    const auto put16 = [](std::string& bytes, size_t at, uint32_t value) {
        bytes[at] = static_cast<char>(value & 0xFF);
        bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
    };
    std::string bytes(32, '\0');
    bytes[0] = 0x03;
    bytes[1] = 126; // 2026
    bytes[2] = 12;
    bytes[3] = 15;
    put16(bytes, 4, records & 0xFFFF);
    put16(bytes, 6, records >> 16);
    int recordLength = 1;
    for (const RawField& f : fields)
        recordLength += f.Width;
    put16(bytes, 8, static_cast<uint32_t>(32 + 32 * fields.size() + 1));
    put16(bytes, 10, static_cast<uint32_t>(recordLength));
    for (const RawField& f : fields) {
        std::string descriptor(32, '\0');
        descriptor.replace(0, f.Name.size(), f.Name);
        descriptor[11] = f.Type;
        descriptor[16] = static_cast<char>(f.Width);
        bytes += descriptor;
    }
    bytes += '\x0D';
    return bytes;
}

} // namespace raw_dbf
