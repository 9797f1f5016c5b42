/*
 * Encodes a record into a growing byte buffer. WriteRoot puts the record tag and calls
 * WriteRecord, which hands the writer itself to the record's Fields; that calls back operator()
 * for its members, and WriteValue recurses through lists, maps and nested records. The first
 * failure makes ok() false, after which further fields are ignored, so the caller can check ok()
 * once at the end before using bytes().
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/Runtime/Data/QorBinaryFormat.h"
#include "framework/Runtime/Data/QorBinaryTraits.h"

namespace QorFramework {

// Writes one record as a save payload. It refuses what the reader would refuse (over-long
// strings, too many elements, too deep nesting), so that a save can always be loaded back.
class QorBinaryWriter {
public:
    template <QorRecord T>
    void WriteRoot(const T& record) {
        PutTag(QorBinaryFormat::Type::Record);
        WriteRecord(record);
        // The payload shares the file's size limit with the header and the trailer, so their sizes
        // come off first.
        if (ok() && _out.size() > QorBinaryFormat::kMaxFileSize - QorBinaryFormat::kHeaderSize -
                                      QorBinaryFormat::kTrailerSize)
            Fail("record takes " + std::to_string(_out.size()) + " bytes, more than a save file may hold");
    }

    // Visited by a record's Fields().
    template <class U>
    void operator()(const char* name, const U& member) {
        if (!ok()) return;
        if constexpr (QorIsOptional<U>::value) {
            // An unset optional leaves no trace: no name, no tag and no increase of the field
            // count.
            if (member) (*this)(name, *member);
        } else {
            if (!PutName(name)) return;
            PutTag(QorBinaryTypeOf<U>());
            WriteValue(member);
            ++_fieldCount;
        }
    }

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }
    // Holds only a partial payload if a write failed part-way, so ok() comes first.
    std::vector<std::uint8_t>& bytes() { return _out; }

private:
    template <class T>
    void WriteRecord(const T& record) {
        if (!Enter()) return;
        const std::size_t countAt = _out.size();
        // The number of fields is known only after Fields has run, since empty optionals drop out,
        // so four bytes are reserved here and patched afterwards.
        PutU32(0);
        // Nested records share the counter. If the outer record has written 2 fields and the third
        // is a record of 5, the 5 is patched in for the inner record, the counter returns to 2,
        // and operator() then makes it 3.
        const std::uint32_t outer = _fieldCount;
        _fieldCount = 0;
        // Fields() is one visitor for reading and writing, hence not const; writing only reads.
        const_cast<T&>(record).Fields(*this);
        PatchU32(countAt, _fieldCount);
        _fieldCount = outer;
        Leave();
    }

    template <class T>
    void WriteValue(const T& value) {
        static_assert(!QorIsOptional<T>::value, "optional values can only be record fields");
        using Type = QorBinaryFormat::Type;
        if constexpr (std::is_same_v<T, bool>) {
            PutU8(value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            PutU32(static_cast<std::uint32_t>(value));
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            PutU64(static_cast<std::uint64_t>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            std::uint32_t bits;
            // Copies the bit pattern; a numeric conversion would lose the fraction.
            std::memcpy(&bits, &value, sizeof bits);
            PutU32(bits);
        } else if constexpr (std::is_same_v<T, double>) {
            std::uint64_t bits;
            std::memcpy(&bits, &value, sizeof bits);
            PutU64(bits);
        } else if constexpr (std::is_same_v<T, std::string>) {
            PutString(value);
        } else if constexpr (std::is_enum_v<T>) {
            if constexpr (QorBinaryTypeOf<T>() == Type::Int32)
                WriteValue(static_cast<std::int32_t>(value));
            else
                WriteValue(static_cast<std::int64_t>(value));
        } else if constexpr (QorIsVector<T>::value) {
            using Element = typename T::value_type;
            if (!Enter()) return;
            // The element type is written once, even for an empty list, because the reader asks
            // for it before the count.
            PutTag(QorBinaryTypeOf<Element>());
            if (PutCount(value.size())) {
                for (const auto& element : value) {
                    if (!ok()) break;
                    // The cast gives WriteValue a real Element even where iteration yields a
                    // proxy, as a vector of bool may.
                    WriteValue(static_cast<const Element&>(element));
                }
            }
            Leave();
        } else if constexpr (QorIsStringMap<T>::value) {
            using Mapped = typename T::mapped_type;
            if (!Enter()) return;
            PutTag(QorBinaryTypeOf<Mapped>());
            if (PutCount(value.size())) {
                for (const auto& [key, mapped] : value) {
                    if (!ok()) break;
                    PutString(key);
                    WriteValue(mapped);
                }
            }
            Leave();
        } else {
            static_assert(QorBinaryTypeOf<T>() == Type::Record);
            WriteRecord(value);
        }
    }

    void PutU8(std::uint8_t v) { _out.push_back(v); }
    void PutTag(QorBinaryFormat::Type type) { PutU8(static_cast<std::uint8_t>(type)); }
    void PutU32(std::uint32_t v);
    void PutU64(std::uint64_t v);
    void PatchU32(std::size_t at, std::uint32_t v);
    void PutString(std::string_view s);
    bool PutName(std::string_view name);
    bool PutCount(std::size_t count);
    bool Enter();
    void Leave() { --_depth; }
    void Fail(std::string message);

    std::vector<std::uint8_t> _out;
    std::string _error;
    // Fields written so far in the innermost record under way.
    std::uint32_t _fieldCount = 0;
    int _depth = 0;
};

}  // namespace QorFramework
