/*
 * Decodes a tagged binary payload straight into the members of a record. ReadRoot wants a record
 * tag first, then ReadRecord collects names, types and member addresses from the record's own
 * Fields and matches the stored fields by name; ReadMember and ReadValue go down through arrays,
 * maps and nested records. The whole descent shares one cursor, _at, so an unwanted value must
 * still be consumed. A fault fills _error and ends the loops; false with ok() still true is a type
 * mismatch, and reading goes on.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/Runtime/Data/QorBinaryFormat.h"
#include "framework/Runtime/Data/QorBinaryTraits.h"

namespace QorFramework {

// Reads one save payload into a record. Any structural fault (a short read, an unknown tag, a
// length beyond the bytes left or the limits, nesting too deep) stops the read with an error;
// every length is checked against the bytes left before anything is allocated. A stored field
// the record does not declare is skipped; a declared field the file lacks keeps its value; a
// field stored with another type keeps its value too and is noted.
class QorBinaryReader {
public:
    explicit QorBinaryReader(std::span<const std::uint8_t> payload) : _data(payload) {}

    template <QorRecord T>
    bool ReadRoot(T& record) {
        QorBinaryFormat::Type tag;
        if (!GetTag(tag)) return false;
        if (tag != QorBinaryFormat::Type::Record) {
            Fail(std::string("the file holds a ") + QorBinaryFormat::Name(tag) + ", not a record");
            return false;
        }
        ReadRecord(record);
        if (ok() && _at != _data.size())
            Fail(std::to_string(_data.size() - _at) + " stray bytes after the record");
        return ok();
    }

    bool ok() const { return _error.empty(); }
    const std::string& error() const { return _error; }
    // Fields that were stored with a type other than the declared one, and so kept their value.
    const std::vector<std::string>& notes() const { return _notes; }

private:
    using Type = QorBinaryFormat::Type;
    using ReadFn = bool (*)(QorBinaryReader&, void*, Type);

    // One declared field of the record being read. The member pointer leads into that record, so a
    // binding is of use only while the record stays where it is.
    struct Binding {
        std::string_view name;
        Type type;
        void* member;
        ReadFn read;
    };

    class Binder {
    public:
        explicit Binder(std::vector<Binding>& out) : _out(out) {}
        template <class U>
        void operator()(const char* name, U& member) {
            // For an optional member QorBinaryTypeOf gives the inner type, so an optional
            // std::int32_t is bound as Int32, while ReadMember is still instantiated for the whole
            // optional.
            _out.push_back(Binding{name, QorBinaryTypeOf<U>(), &member, &ReadMember<U>});
        }

    private:
        std::vector<Binding>& _out;
    };

    template <class U>
    static bool ReadMember(QorBinaryReader& reader, void* member, Type stored) {
        U& field = *static_cast<U*>(member);
        if constexpr (QorIsOptional<U>::value) {
            using Inner = typename QorIsOptional<U>::Inner;
            if constexpr (std::is_same_v<U, std::optional<Inner>>) {
                // Read into a local first: if the inner value does not match, the optional stays
                // as it was instead of being set to a default.
                Inner value{};
                if (!reader.ReadValue(value, stored)) return false;
                field = std::move(value);
            } else {
                auto value = std::make_unique<Inner>();
                if (!reader.ReadValue(*value, stored)) return false;
                field = std::move(value);
            }
            return true;
        } else {
            return reader.ReadValue(field, stored);
        }
    }

    template <class T>
    void ReadRecord(T& record) {
        if (!Enter()) return;
        std::uint32_t count;
        // A stored field needs at least 3 bytes before its value: one for the name's length, one
        // for a name of a single character, one for the tag. With 30 bytes left, a count of 11 is
        // therefore impossible.
        if (GetCount(3, count)) {
            std::vector<Binding> bindings;
            Binder binder(bindings);
            record.Fields(binder);
            for (std::uint32_t i = 0; i < count && ok(); ++i) {
                std::string_view name;
                Type tag;
                if (!GetName(name) || !GetTag(tag)) break;
                // A name may occur twice in the data; each occurrence is matched anew, so the last
                // readable one wins.
                const Binding* binding = Find(bindings, name);
                if (!binding) {
                    // The value's bytes must be passed over, or its content would be taken for the
                    // next field's name.
                    Skip(tag);
                } else if (!QorBinaryFormat::Accepts(binding->type, tag)) {
                    Note(name, binding->type, tag);
                    Skip(tag);
                } else if (!binding->read(*this, binding->member, tag) && ok()) {
                    Note(name, binding->type, tag);
                }
            }
        }
        Leave();
    }

    // Reads a value stored as `stored` (which the caller has checked T accepts) into `out`.
    // Returns false, with the value skipped and `out` unchanged, when something inside does
    // not match T; a structural fault sets the error.
    template <class T>
    bool ReadValue(T& out, Type stored) {
        static_assert(!QorIsOptional<T>::value, "optional values can only be record fields");
        if constexpr (std::is_same_v<T, bool>) {
            return GetBool(out);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return GetI32(out);
        } else if constexpr (std::is_same_v<T, std::int64_t>) {
            // An Int32 in the file takes 4 bytes, so it is read as such and widened; reading 8
            // would swallow 4 bytes of whatever follows.
            if (stored == Type::Int32) {
                std::int32_t narrow;
                if (!GetI32(narrow)) return false;
                out = narrow;
                return true;
            }
            return GetI64(out);
        } else if constexpr (std::is_same_v<T, float>) {
            return GetF32(out);
        } else if constexpr (std::is_same_v<T, double>) {
            if (stored == Type::Float) {
                float narrow;
                if (!GetF32(narrow)) return false;
                out = narrow;
                return true;
            }
            return GetF64(out);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return GetString(out);
        } else if constexpr (std::is_enum_v<T>) {
            using Underlying = std::underlying_type_t<T>;
            std::int64_t wide;
            if (!ReadValue(wide, stored)) return false;
            // The number is already consumed here, so rejecting it keeps the cursor right. For an
            // enum over std::uint8_t a stored 300 is refused, where the cast alone would give 44.
            if (!std::in_range<Underlying>(wide)) return false;
            out = static_cast<T>(static_cast<Underlying>(wide));
            return true;
        } else if constexpr (QorIsVector<T>::value) {
            return ReadArray(out);
        } else if constexpr (QorIsStringMap<T>::value) {
            return ReadMap(out);
        } else {
            // A nested record deals with its own mismatched fields and notes them, so only a fault
            // makes it fail as a whole.
            ReadRecord(out);
            return ok();
        }
    }

    template <class V>
    bool ReadArray(V& out) {
        using Element = typename V::value_type;
        if (!Enter()) return false;
        Type elementTag;
        std::uint32_t count;
        bool matched = false;
        if (GetTag(elementTag) && GetCount(QorBinaryFormat::MinSize(elementTag), count)) {
            matched = QorBinaryFormat::Accepts(QorBinaryTypeOf<Element>(), elementTag);
            V values;
            std::uint32_t i = 0;
            for (; matched && i < count && ok(); ++i) {
                Element element{};
                matched = ReadValue(element, elementTag);
                if (matched) values.push_back(std::move(element));
            }
            // Consumes what is left after a mismatch. With 5 elements and a mismatch at index 2,
            // the first loop ends with i at 3, so elements 3 and 4 are skipped and the cursor
            // stands after the array.
            for (; i < count && ok(); ++i) Skip(elementTag);
            if (matched && ok()) out = std::move(values);
        }
        Leave();
        return matched && ok();
    }

    template <class M>
    bool ReadMap(M& out) {
        using Mapped = typename M::mapped_type;
        if (!Enter()) return false;
        Type valueTag;
        std::uint32_t count;
        bool matched = false;
        if (GetTag(valueTag) && GetCount(4 + QorBinaryFormat::MinSize(valueTag), count)) {
            matched = QorBinaryFormat::Accepts(QorBinaryTypeOf<Mapped>(), valueTag);
            M values;
            std::string key;
            for (std::uint32_t i = 0; i < count && ok(); ++i) {
                // An entry is a key followed by a value, so the key is read even when the values
                // are being skipped.
                if (!GetString(key)) break;
                if (!matched) {
                    Skip(valueTag);
                    continue;
                }
                Mapped value{};
                matched = ReadValue(value, valueTag);
                if (matched) values.insert_or_assign(key, std::move(value));
            }
            if (matched && ok()) out = std::move(values);
        }
        Leave();
        return matched && ok();
    }

    static const Binding* Find(const std::vector<Binding>& bindings, std::string_view name);
    void Note(std::string_view name, Type declared, Type stored);

    bool Skip(Type type);
    bool Enter();
    // Pairs with an Enter that returned true; callers return without it when Enter fails.
    void Leave() { --_depth; }
    bool Take(std::size_t n, const std::uint8_t*& p);
    bool GetTag(Type& type);
    bool GetBool(bool& v);
    bool GetU32(std::uint32_t& v);
    bool GetI32(std::int32_t& v);
    bool GetI64(std::int64_t& v);
    bool GetF32(float& v);
    bool GetF64(double& v);
    bool GetString(std::string& s);
    bool GetName(std::string_view& name);
    // A count of items each taking at least `minSize` bytes, checked against the bytes left.
    bool GetCount(std::size_t minSize, std::uint32_t& count);
    void Fail(std::string message);

    // Borrowed: the payload's bytes must outlive the reader.
    std::span<const std::uint8_t> _data;
    std::size_t _at = 0;
    int _depth = 0;
    std::string _error;
    std::vector<std::string> _notes;
};

}  // namespace QorFramework
