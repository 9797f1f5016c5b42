/*
 * Fills four records by hand, serializes each and writes the bytes to a file named after it in the
 * given folder. The exit code is 2 for wrong usage, 1 at the first record that cannot be
 * serialized or written, with earlier files left in place, and 0 otherwise.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "framework/Runtime/Data/QorBinarySerializer.h"
#include "fuzz/StorageFuzzRecord.h"

// Writes the seed corpus of storage_fuzz: a few small files as the serializer makes them.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
        return 2;
    }
    using StorageFuzz::Record;
    std::vector<std::pair<const char*, Record>> seeds;

    seeds.emplace_back("defaults", Record{});

    Record progress;
    progress.index._value = 12;
    // Gives variants 0, 1, 2, 0 and difficults 0, 2, 4, 6.
    for (int i = 0; i < 4; ++i) progress.levels.push_back({{i % 3}, {i * 2}});
    progress.configVersion = 3;
    progress.mode = StorageFuzz::Mode::Hard;
    progress.unlocked = {true, false, true};
    // Record holds a unique_ptr and so cannot be copied, only moved.
    seeds.emplace_back("progress", std::move(progress));

    Record settings;
    settings.playerName = "player";
    settings.vibration = false;
    settings.soundVolume = 0.25f;
    settings.ratio = -1.5;
    settings.tags = {"", "ads"};
    settings.config = {{"adsInterTimeStart", "30"}, {"levelConfigURL", "https://example.org/s"}};
    settings.stamp = 1700000000;
    seeds.emplace_back("settings", std::move(settings));

    Record nested;
    // An empty row between filled ones; the tree below is three levels deep, down to an unnamed
    // grandchild.
    nested.grid = {{1, 2}, {}, {3}};
    nested.extra = std::make_unique<StorageFuzz::LevelData>();
    nested.extra->variant._value = 7;
    nested.tree.name = "root";
    nested.tree.children.resize(2);
    nested.tree.children[0].name = "a";
    nested.tree.children[0].children.resize(1);
    seeds.emplace_back("nested", std::move(nested));

    for (const auto& [name, record] : seeds) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        if (!QorFramework::QorBinarySerializer::Serialize(record, bytes, error)) {
            std::fprintf(stderr, "%s: %s\n", name, error.c_str());
            return 1;
        }
        const std::string path = std::string(argv[1]) + "/" + name;
        // The folder has to exist, as fopen creates none. Binary mode keeps newline bytes from
        // being translated on Windows.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        // fclose is checked too, because buffered bytes may fail to reach the disk only then.
        if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
