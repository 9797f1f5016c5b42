// Forced into every file of the browser build (cmake/Web.cmake): the two C++20 library pieces the
// game uses that Emscripten's older libc++ lacks, with the standard's meaning, so no source needs
// to know which library it is built against.
#pragma once

#ifdef __cplusplus
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
    requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}
#endif

namespace trio_compat {

// The general (plain or exponent) form only: an optional '-', then digits with an optional point
// and exponent, or inf, infinity, nan. No blanks, no '+', no hex, as from_chars reads them.
template <class T>
from_chars_result ParseFloating(const char* first, const char* last, T& value) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const size_t avail = static_cast<size_t>(last - p);
    auto startsWith = [&](const char* word) {
        const size_t n = strlen(word);
        if (avail < n) return false;
        for (size_t i = 0; i < n; ++i)
            if ((p[i] | 0x20) != word[i]) return false;
        return true;
    };
    const char* end = p;
    if (startsWith("infinity")) {
        end = p + 8;
    } else if (startsWith("inf") || startsWith("nan")) {
        end = p + 3;
    } else {
        bool digits = false;
        while (end != last && *end >= '0' && *end <= '9') ++end, digits = true;
        if (end != last && *end == '.') {
            ++end;
            while (end != last && *end >= '0' && *end <= '9') ++end, digits = true;
        }
        if (!digits) return {first, errc::invalid_argument};
        if (end != last && (*end == 'e' || *end == 'E')) {
            const char* e = end + 1;
            if (e != last && (*e == '+' || *e == '-')) ++e;
            if (e != last && *e >= '0' && *e <= '9') {
                while (e != last && *e >= '0' && *e <= '9') ++e;
                end = e;
            }
        }
    }
    char buffer[128];
    const size_t length = static_cast<size_t>(end - first);
    if (length >= sizeof buffer) return {first, errc::result_out_of_range};
    memcpy(buffer, first, length);
    buffer[length] = '\0';
    errno = 0;
    char* stop = nullptr;
    const T parsed = is_same_v<T, float> ? static_cast<T>(strtof(buffer, &stop)) : static_cast<T>(strtod(buffer, &stop));
    if (stop != buffer + length) return {first, errc::invalid_argument};
    if (errno == ERANGE) return {end, errc::result_out_of_range};
    value = parsed;
    return {end, errc{}};
}

}  // namespace trio_compat

// Only where the library has none (a desktop test compares ParseFloating with the real one).
#if defined(__EMSCRIPTEN__)
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
    return trio_compat::ParseFloating(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
    return trio_compat::ParseFloating(first, last, value);
}
#endif

}  // namespace std
#endif
