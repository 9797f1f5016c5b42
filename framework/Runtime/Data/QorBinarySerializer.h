#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/Runtime/Data/QorBinaryFormat.h"
#include "framework/Runtime/Data/QorBinaryReader.h"
#include "framework/Runtime/Data/QorBinaryTraits.h"
#include "framework/Runtime/Data/QorBinaryWriter.h"

namespace QorFramework {

// A record to the bytes of a save file and back (layout in QorBinaryFormat.h).
class QorBinarySerializer {
public:
    template <QorRecord T>
    static bool Serialize(const T& record, std::vector<std::uint8_t>& file, std::string& error) {
        QorBinaryWriter writer;
        writer.WriteRoot(record);
        if (!writer.ok()) {
            error = writer.error();
            return false;
        }
        file = QorBinaryFormat::Frame(writer.bytes());
        return true;
    }

    // A new T with the stored fields filled in and the others at T's defaults, or none with the
    // reason in `error`. `notes` receives the fields skipped for a type mismatch.
    template <QorRecord T>
    static std::unique_ptr<T> Deserialize(std::span<const std::uint8_t> file, std::string& error,
                                          std::vector<std::string>* notes = nullptr) {
        static_assert(std::is_default_constructible_v<T>, "a stored record needs a default constructor");
        std::span<const std::uint8_t> payload;
        if (!QorBinaryFormat::Unframe(file, payload, error)) return nullptr;
        auto record = std::make_unique<T>();
        QorBinaryReader reader(payload);
        if (!reader.ReadRoot(*record)) {
            error = reader.error();
            return nullptr;
        }
        if (notes) *notes = reader.notes();
        return record;
    }
};

}  // namespace QorFramework
