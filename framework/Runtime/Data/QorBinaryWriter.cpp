/*
 * Appends the primitive pieces of a payload to the output buffer and enforces the limits on
 * lengths, counts and nesting for the templates in the header.
 */
#include "framework/Runtime/Data/QorBinaryWriter.h"

namespace QorFramework {

// Lowest byte first on any machine: 0x01020304 becomes 04 03 02 01.
void QorBinaryWriter::PutU32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void QorBinaryWriter::PutU64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) _out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Overwrites four bytes that must already exist, in PutU32's byte order.
void QorBinaryWriter::PatchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) _out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void QorBinaryWriter::PutString(std::string_view s) {
    if (s.size() > QorBinaryFormat::kMaxStringLength) {
        Fail("a string of " + std::to_string(s.size()) + " bytes is longer than a save file may hold");
        return;
    }
    PutU32(static_cast<std::uint32_t>(s.size()));
    _out.insert(_out.end(), s.begin(), s.end());
}

bool QorBinaryWriter::PutName(std::string_view name) {
    if (name.empty() || name.size() > QorBinaryFormat::kMaxNameLength) {
        Fail("field name \"" + std::string(name.substr(0, 32)) + "\" is empty or longer than " +
             std::to_string(QorBinaryFormat::kMaxNameLength) + " bytes");
        return false;
    }
    // The length takes a single byte, so kMaxNameLength must not go above 255.
    PutU8(static_cast<std::uint8_t>(name.size()));
    _out.insert(_out.end(), name.begin(), name.end());
    return true;
}

bool QorBinaryWriter::PutCount(std::size_t count) {
    if (count > QorBinaryFormat::kMaxElements) {
        Fail("a list of " + std::to_string(count) + " elements is longer than a save file may hold");
        return false;
    }
    PutU32(static_cast<std::uint32_t>(count));
    return true;
}

bool QorBinaryWriter::Enter() {
    if (++_depth > QorBinaryFormat::kMaxDepth) {
        // The level is taken back because callers skip Leave when Enter fails.
        --_depth;
        Fail("data nested deeper than " + std::to_string(QorBinaryFormat::kMaxDepth) + " levels");
        return false;
    }
    return true;
}

void QorBinaryWriter::Fail(std::string message) {
    // The first error is kept, as later ones may only follow from it.
    if (_error.empty()) _error = std::move(message);
}

}  // namespace QorFramework
