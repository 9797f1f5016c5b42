#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace QorFramework {

// The save file layout, shared by the writer and the reader:
//
//   "QORB" | version u16 | payload length u32 | payload | CRC-32 u32 of everything before it
//
// All numbers are little-endian. The payload is one tagged value, a record. Every value starts
// with its type tag; a record is a field count and, per field, a name (u8 length, bytes), a tag
// and the value; an array is its element tag, a count and the untagged elements; a map is its
// value tag, a count and (key string, untagged value) pairs; a string is a u32 length and bytes.
// Names and tags make the file self-describing, so fields can come and go between versions.
struct QorBinaryFormat {
    enum class Type : std::uint8_t {
        Bool = 1,
        Int32 = 2,
        Int64 = 3,
        Float = 4,
        Double = 5,
        String = 6,
        Array = 7,
        Record = 8,
        Map = 9,
    };

    static constexpr std::uint8_t kMagic[4] = {'Q', 'O', 'R', 'B'};
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kHeaderSize = 4 + 2 + 4;
    static constexpr std::size_t kTrailerSize = 4;

    // Limits shared by writer and reader, so that whatever is saved can be loaded again, and
    // a hostile file cannot make the loader allocate or recurse without bound.
    static constexpr std::size_t kMaxFileSize = 8u << 20;
    static constexpr std::size_t kMaxStringLength = 1u << 20;
    static constexpr std::size_t kMaxElements = 1u << 20;
    static constexpr std::size_t kMaxNameLength = 255;
    static constexpr int kMaxDepth = 32;

    static bool IsValid(std::uint8_t tag) { return tag >= 1 && tag <= 9; }
    static const char* Name(Type type);
    // The fewest payload bytes a value of this type takes; bounds counts by the bytes left.
    static std::size_t MinSize(Type type);
    // Whether a field declared as `wanted` can read a stored `stored`: the same type, or a
    // widening one (an int32 into an int64, a float into a double).
    static bool Accepts(Type wanted, Type stored);

    static std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

    // Wraps a payload in the header and checksum.
    static std::vector<std::uint8_t> Frame(std::span<const std::uint8_t> payload);
    // Checks the header and checksum and yields the payload; on failure says why.
    static bool Unframe(std::span<const std::uint8_t> file, std::span<const std::uint8_t>& payload,
                        std::string& error);
};

}  // namespace QorFramework
