#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "framework/Runtime/Data/QorBinaryFormat.h"
#include "framework/Runtime/Data/QorBinarySerializer.h"
#include "fuzz/StorageFuzzRecord.h"

namespace {

using QorFramework::QorBinaryFormat;
using QorFramework::QorBinarySerializer;

std::vector<std::uint8_t> Encode(const StorageFuzz::Record& record) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // Whatever the loader accepted must save again.
    if (!QorBinarySerializer::Serialize(record, bytes, error)) std::abort();
    return bytes;
}

void LoadAndCheck(std::span<const std::uint8_t> file) {
    std::string error;
    auto record = QorBinarySerializer::Deserialize<StorageFuzz::Record>(file, error);
    if (!record) {
        // A refusal always says why.
        if (error.empty()) std::abort();
        return;
    }
    // Saving what was loaded and loading it again gives the same bytes.
    const auto once = Encode(*record);
    auto again = QorBinarySerializer::Deserialize<StorageFuzz::Record>(once, error);
    if (!again || Encode(*again) != once) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    LoadAndCheck(input);

    // Nearly every mutation breaks the checksum; seal the payload again so that the parser
    // behind it sees the mutated bytes too.
    std::span<const std::uint8_t> payload = input;
    const std::size_t framing = QorBinaryFormat::kHeaderSize + QorBinaryFormat::kTrailerSize;
    if (size >= framing && std::memcmp(data, QorBinaryFormat::kMagic, sizeof QorBinaryFormat::kMagic) == 0)
        payload = input.subspan(QorBinaryFormat::kHeaderSize, size - framing);
    LoadAndCheck(QorBinaryFormat::Frame(payload));
    return 0;
}
