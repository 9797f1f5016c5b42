#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>

#include "framework/Runtime/Core/QorValue.h"
#include "framework/Runtime/Data/QorDataHelper.h"

namespace GameTests {

// A field of a record as its file on the device holds it (read back from disk, not the copy in
// memory), by its stored name; none when the file or the field is missing.
template <class V, class Record>
std::optional<V> Stored(std::string_view field) {
    std::unique_ptr<Record> stored = QorFramework::QorDataHelper::LoadFromDevice<Record>();
    std::optional<V> found;
    if (!stored) return found;
    auto read = [&](std::string_view name, auto& value) {
        using T = std::decay_t<decltype(value)>;
        if (name != field) return;
        if constexpr (std::is_same_v<T, V>) {
            found = value;
        } else if constexpr (std::is_same_v<T, std::unique_ptr<QorFramework::QorValue<V>>>) {
            if (value) found = value->value();
        }
    };
    stored->Fields(read);
    return found;
}

}  // namespace GameTests
