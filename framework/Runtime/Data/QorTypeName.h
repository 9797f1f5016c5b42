#pragma once

#include <string_view>
#include <type_traits>

namespace QorFramework {

// A type's full name, namespace and class joined by a dot ("Game.DataLevel"), as the save files
// and asset paths know it. A type states it as `static constexpr std::string_view FullName`;
// a type that cannot be edited gets a specialisation of this trait instead. Never derived from
// the compiler's RTTI names, which differ between compilers and builds.
template <class T>
struct QorTypeName {
    static constexpr std::string_view value = T::FullName;
};

template <class T>
concept QorNamedType = requires {
    { QorTypeName<T>::value } -> std::convertible_to<std::string_view>;
};

template <QorNamedType T>
constexpr std::string_view QorFullName() {
    return QorTypeName<T>::value;
}

// A full name that is safe to use as a file name inside one folder.
constexpr bool QorIsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

}  // namespace QorFramework
