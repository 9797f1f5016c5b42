#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace QorFramework {

namespace LabelTextDetail {

// Enumerators from kMinValue to kMaxValue - 1 are found by name; others are written as numbers.
inline constexpr int kMinValue = -32;
inline constexpr int kMaxValue = 128;

// The compiler spells the value in its own function signature: "[with auto V = Ns::E::Idle; ...]" (g++)
// or "[V = Ns::E::Idle]" (clang); a value with no enumerator reads as a cast, "(Ns::E)7", which
// leaves no identifier after the last "::".
template <auto V>
constexpr std::string_view Signature() {
    return __PRETTY_FUNCTION__;
}

constexpr bool IsIdentifier(std::string_view text) {
    if (text.empty() || (text.front() >= '0' && text.front() <= '9')) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

constexpr std::string_view EnumeratorName(std::string_view signature) {
    size_t at = signature.find("V = ");
    if (at == std::string_view::npos) return {};
    signature.remove_prefix(at + 4);
    signature = signature.substr(0, signature.find_first_of(";]"));
    size_t colon = signature.rfind("::");
    if (colon != std::string_view::npos) signature.remove_prefix(colon + 2);
    return IsIdentifier(signature) ? signature : std::string_view{};
}

// Only enumerations with a fixed underlying type take every value of the range safely.
template <class E>
concept FixedEnum = std::is_enum_v<E> && requires {
    E{std::underlying_type_t<E>{}};
};

template <class E, int... I>
constexpr auto NameTable(std::integer_sequence<int, I...>) {
    return std::array<std::string_view, sizeof...(I)>{EnumeratorName(
        Signature<static_cast<E>(static_cast<std::underlying_type_t<E>>(I + kMinValue))>())...};
}

template <class E>
inline constexpr auto kNames = NameTable<E>(std::make_integer_sequence<int, kMaxValue - kMinValue>{});

template <class T>
concept Streamable = requires(std::ostream& os, const T& v) {
    os << v;
};

}  // namespace LabelTextDetail

// A label as text: an enumerator's name, a string as it is, a number in decimal, or whatever the
// type writes to a stream; other types have no text of their own.
template <class T>
std::string LabelText(const T& label) {
    using namespace LabelTextDetail;
    if constexpr (std::is_enum_v<T>) {
        auto value = static_cast<long long>(static_cast<std::underlying_type_t<T>>(label));
        if constexpr (FixedEnum<T>) {
            long long index = value - kMinValue;
            if (index >= 0 && index < static_cast<long long>(kNames<T>.size()) && !kNames<T>[index].empty())
                return std::string(kNames<T>[index]);
        }
        return std::to_string(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(label));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(label);
    } else if constexpr (Streamable<T>) {
        std::ostringstream out;
        out << label;
        return out.str();
    } else {
        return "(a label with no text form)";
    }
}

}  // namespace QorFramework
