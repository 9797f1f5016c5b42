/*
 * Decodes the tagged payload from front to back with one cursor, checking every length before it
 * is used. The Get methods all draw their bytes through Take, which moves the cursor only when
 * enough bytes are left. Skip walks over a value of any type by the same methods, so a value
 * nobody wants is still checked. Damaged data ends the read through Fail, which keeps the first
 * message, while a mere type mismatch is recorded by Note and does not count as an error.
 */
#include "framework/Runtime/Data/QorBinaryReader.h"

#include <cstdio>
#include <cstring>

namespace QorFramework {

// A linear search in which the first binding of that name wins; null means the name is not bound.
// The pointer leads into the vector, so it lasts only while that is unchanged.
const QorBinaryReader::Binding* QorBinaryReader::Find(const std::vector<Binding>& bindings,
                                                      std::string_view name) {
    for (const Binding& binding : bindings)
        if (binding.name == name) return &binding;
    return nullptr;
}

void QorBinaryReader::Note(std::string_view name, Type declared, Type stored) {
    // A hostile file could repeat a mismatch endlessly; a few notes tell the story.
    if (_notes.size() >= 16) return;
    const std::string field = "field \"" + std::string(name) + "\" ";
    // Here the outer types agree, so the mismatch lies in the elements, as with an array of
    // strings stored for an array of int32. Naming both types would only print "array" twice.
    if (declared == stored || QorBinaryFormat::Accepts(declared, stored))
        _notes.push_back(field + "holds elements of another type; it keeps its value");
    else
        _notes.push_back(field + "is stored as " + QorBinaryFormat::Name(stored) + " where " +
                         QorBinaryFormat::Name(declared) + " is expected; it keeps its value");
}

// Moves the cursor past one untagged value, whose tag the caller has already read. The length of a
// value is not stored as such, so containers have to be walked element by element to find their
// end.
bool QorBinaryReader::Skip(Type type) {
    switch (type) {
        case Type::Bool: {
            bool ignored;
            return GetBool(ignored);
        }
        case Type::Int32:
        case Type::Float:
        case Type::Int64:
        case Type::Double: {
            const std::uint8_t* p;
            // These four have a fixed size, so their smallest size is also their exact one, and
            // any bit pattern is acceptable.
            return Take(QorBinaryFormat::MinSize(type), p);
        }
        case Type::String: {
            std::uint32_t length;
            const std::uint8_t* p;
            if (!GetCount(1, length)) return false;
            if (length > QorBinaryFormat::kMaxStringLength) {
                Fail("a string of " + std::to_string(length) + " bytes is over the limit");
                return false;
            }
            return Take(length, p);
        }
        case Type::Array: {
            if (!Enter()) return false;
            Type elementTag;
            std::uint32_t count;
            // The element tag is stored once, ahead of the count, and applies to every element.
            // The loop needs no body, since its condition does the skipping and stops at the first
            // failure.
            if (GetTag(elementTag) && GetCount(QorBinaryFormat::MinSize(elementTag), count))
                for (std::uint32_t i = 0; i < count && Skip(elementTag); ++i) {
                }
            Leave();
            return ok();
        }
        case Type::Record: {
            if (!Enter()) return false;
            std::uint32_t count;
            // Three bytes is a lower bound for a field: name length, one name character and tag.
            // It is enough to keep the count in proportion to the bytes left.
            if (GetCount(3, count)) {
                for (std::uint32_t i = 0; i < count && ok(); ++i) {
                    std::string_view name;
                    Type tag;
                    if (GetName(name) && GetTag(tag)) Skip(tag);
                }
            }
            Leave();
            return ok();
        }
        case Type::Map: {
            if (!Enter()) return false;
            Type valueTag;
            std::uint32_t count;
            // Each pair takes at least the key's four length bytes plus the smallest value, so 8
            // bytes for a map of int32.
            if (GetTag(valueTag) && GetCount(4 + QorBinaryFormat::MinSize(valueTag), count))
                for (std::uint32_t i = 0; i < count && Skip(Type::String) && Skip(valueTag); ++i) {
                }
            Leave();
            return ok();
        }
    }
    Fail("unknown type");
    return false;
}

// Bounds the recursion, so deeply nested input cannot exhaust the stack: depth 32 passes, 33
// fails.
bool QorBinaryReader::Enter() {
    if (++_depth > QorBinaryFormat::kMaxDepth) {
        Fail("data nested deeper than " + std::to_string(QorBinaryFormat::kMaxDepth) + " levels");
        return false;
    }
    return true;
}

bool QorBinaryReader::Take(std::size_t n, const std::uint8_t*& p) {
    if (!ok()) return false;
    // Compared with what is left rather than as _at + n, which could wrap for a huge n. It relies
    // on the cursor never being past the end.
    if (n > _data.size() - _at) {
        Fail("unexpected end of data at byte " + std::to_string(_at) + " (" + std::to_string(n) +
             " more needed)");
        return false;
    }
    p = _data.data() + _at;
    _at += n;
    return true;
}

bool QorBinaryReader::GetTag(Type& type) {
    const std::uint8_t* p;
    if (!Take(1, p)) return false;
    if (!QorBinaryFormat::IsValid(*p)) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02x", *p);
        // Take has already moved past the tag, so its own position is one back.
        Fail(std::string("unknown type tag ") + hex + " at byte " + std::to_string(_at - 1));
        return false;
    }
    type = static_cast<Type>(*p);
    return true;
}

bool QorBinaryReader::GetBool(bool& v) {
    const std::uint8_t* p;
    if (!Take(1, p)) return false;
    // Only 0 and 1 are valid, so any other byte is taken as damage rather than as true.
    if (*p > 1) {
        Fail("bool byte " + std::to_string(*p) + " at byte " + std::to_string(_at - 1));
        return false;
    }
    v = *p == 1;
    return true;
}

bool QorBinaryReader::GetU32(std::uint32_t& v) {
    const std::uint8_t* p;
    if (!Take(4, p)) return false;
    v = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 |
        std::uint32_t{p[3]} << 24;
    return true;
}

bool QorBinaryReader::GetI32(std::int32_t& v) {
    std::uint32_t bits;
    if (!GetU32(bits)) return false;
    v = static_cast<std::int32_t>(bits);
    return true;
}

bool QorBinaryReader::GetI64(std::int64_t& v) {
    std::uint32_t low, high;
    // The low half is stored first, and the two reads must stay in this order; || guarantees it.
    if (!GetU32(low) || !GetU32(high)) return false;
    v = static_cast<std::int64_t>(std::uint64_t{high} << 32 | low);
    return true;
}

bool QorBinaryReader::GetF32(float& v) {
    std::uint32_t bits;
    if (!GetU32(bits)) return false;
    // Copies the bit pattern unchanged, which keeps NaN payloads and negative zero and avoids
    // reading an integer through a float pointer.
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool QorBinaryReader::GetF64(double& v) {
    std::int64_t bits;
    if (!GetI64(bits)) return false;
    std::memcpy(&v, &bits, sizeof v);
    return true;
}

bool QorBinaryReader::GetString(std::string& s) {
    std::uint32_t length;
    const std::uint8_t* p;
    if (!GetCount(1, length)) return false;
    if (length > QorBinaryFormat::kMaxStringLength) {
        Fail("a string of " + std::to_string(length) + " bytes is over the limit");
        return false;
    }
    if (!Take(length, p)) return false;
    // Copies exactly length bytes, embedded zeros included. Until here s is untouched, so a failed
    // read leaves the caller's string alone.
    s.assign(reinterpret_cast<const char*>(p), length);
    return true;
}

bool QorBinaryReader::GetName(std::string_view& name) {
    const std::uint8_t* p;
    if (!Take(1, p)) return false;
    const std::size_t length = *p;
    if (length == 0) {
        Fail("empty field name at byte " + std::to_string(_at - 1));
        return false;
    }
    if (!Take(length, p)) return false;
    // Points into the input instead of copying, so the name must not be kept longer than those
    // bytes.
    name = std::string_view(reinterpret_cast<const char*>(p), length);
    return true;
}

// Reads a count and refuses one that the remaining bytes cannot hold, given at least minSize bytes
// per element. With 300 bytes left, 100 int32 elements would need 400 and fail, so a false count
// is caught before anything is sized or looped by it.
bool QorBinaryReader::GetCount(std::size_t minSize, std::uint32_t& count) {
    const std::size_t at = _at;
    if (!GetU32(count)) return false;
    const std::size_t left = _data.size() - _at;
    if (count > QorBinaryFormat::kMaxElements || std::uint64_t{count} * minSize > left) {
        Fail("length " + std::to_string(count) + " at byte " + std::to_string(at) + " exceeds the " +
             std::to_string(left) + " bytes left");
        return false;
    }
    return true;
}

void QorBinaryReader::Fail(std::string message) {
    // Later failures are often just a result of the first one, so the first message stays.
    if (!_error.empty()) return;
    _error = std::move(message);
    // Moving to the end leaves no bytes for any further read.
    _at = _data.size();
}

}  // namespace QorFramework
