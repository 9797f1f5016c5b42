/*
 * Wraps a payload into a save file and unwraps it again, and holds the type rules for the values
 * inside. Frame writes the header, copies the payload and ends with a checksum over both; Unframe
 * undoes this, checking size, magic, version, length and checksum in that order before it hands
 * out the payload. Both go through the same CRC table, which is built at compile time, and fix the
 * byte order by shifting, so the machine's own order does not matter.
 */
#include "framework/Runtime/Data/QorBinaryFormat.h"

#include <array>
#include <cstring>

namespace QorFramework {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        // One step per bit, lowest bit first, with the bit-reversed CRC-32 polynomial; the table
        // then lets Crc32 take a whole byte at a time.
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

void PutU16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::uint8_t* p, std::uint32_t v) {
    // Lowest byte first: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
           std::uint32_t{p[3]} << 24;
}

}  // namespace

const char* QorBinaryFormat::Name(Type type) {
    switch (type) {
        case Type::Bool:
            return "bool";
        case Type::Int32:
            return "int32";
        case Type::Int64:
            return "int64";
        case Type::Float:
            return "float";
        case Type::Double:
            return "double";
        case Type::String:
            return "string";
        case Type::Array:
            return "array";
        case Type::Record:
            return "record";
        case Type::Map:
            return "map";
    }
    return "unknown";
}

std::size_t QorBinaryFormat::MinSize(Type type) {
    switch (type) {
        case Type::Bool:
            return 1;
        case Type::Int32:
            return 4;
        case Type::Int64:
            return 8;
        case Type::Float:
            return 4;
        case Type::Double:
            return 8;
        case Type::String:
            return 4;
        case Type::Array:
            // One byte of element tag and four of count, which is all an empty array takes; a
            // map's value tag and count add up the same way.
            return 5;
        case Type::Record:
            return 4;
        case Type::Map:
            return 5;
    }
    return 1;
}

// Only widening within a kind passes. An int64 is refused for an int32 field because it might not
// fit, and an int32 is refused for a double.
bool QorBinaryFormat::Accepts(Type wanted, Type stored) {
    if (wanted == stored) return true;
    if (wanted == Type::Int64 && stored == Type::Int32) return true;
    if (wanted == Type::Double && stored == Type::Float) return true;
    return false;
}

// Starts from all ones and inverts the result, as standard CRC-32 does: the ASCII text "123456789"
// gives 0xCBF43926, and empty input gives 0.
std::uint32_t QorBinaryFormat::Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> QorBinaryFormat::Frame(std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> out(kHeaderSize + payload.size() + kTrailerSize);
    std::uint8_t* p = out.data();
    std::memcpy(p, kMagic, sizeof kMagic);
    PutU16(p + 4, kVersion);
    PutU32(p + 6, static_cast<std::uint32_t>(payload.size()));
    if (!payload.empty()) std::memcpy(p + kHeaderSize, payload.data(), payload.size());
    const std::size_t crcAt = kHeaderSize + payload.size();
    // The checksum covers the header as well as the payload. With a 20-byte payload it is taken
    // over bytes 0 to 29 and stored at 30, in a file of 34 bytes.
    PutU32(p + crcAt, Crc32(std::span(out).first(crcAt)));
    return out;
}

bool QorBinaryFormat::Unframe(std::span<const std::uint8_t> file, std::span<const std::uint8_t>& payload,
                              std::string& error) {
    // Must come first: the fixed-offset reads and the subtraction for the payload size below rely
    // on at least 14 bytes.
    if (file.size() < kHeaderSize + kTrailerSize) {
        error = "file is truncated (" + std::to_string(file.size()) + " bytes)";
        return false;
    }
    if (file.size() > kMaxFileSize) {
        error = "file is too large (" + std::to_string(file.size()) + " bytes)";
        return false;
    }
    if (std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a save file (bad magic)";
        return false;
    }
    const std::uint16_t version = static_cast<std::uint16_t>(file[4] | file[5] << 8);
    // Only the exact version is read, and it is checked before the length, since another version
    // could lay out the rest differently.
    if (version != kVersion) {
        error = "unsupported format version " + std::to_string(version);
        return false;
    }
    const std::size_t length = GetU32(file.data() + 6);
    const std::size_t actual = file.size() - kHeaderSize - kTrailerSize;
    // The length must match exactly, so both a cut file and one with extra bytes are refused. A
    // 34-byte file has to state 20.
    if (length != actual) {
        error = length > actual ? "file is truncated (payload of " + std::to_string(length) + " bytes, " +
                                      std::to_string(actual) + " present)"
                                : "file has " + std::to_string(actual - length) + " trailing bytes";
        return false;
    }
    const std::size_t crcAt = file.size() - kTrailerSize;
    if (GetU32(file.data() + crcAt) != Crc32(file.first(crcAt))) {
        error = "checksum mismatch";
        return false;
    }
    // A view into the file, not a copy, so the file's bytes must outlive it. On failure the
    // caller's span is left as it was.
    payload = file.subspan(kHeaderSize, length);
    return true;
}

}  // namespace QorFramework
