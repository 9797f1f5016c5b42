/*
 * Reads an effect's settings from JSON and works out how many items should stand for an amount.
 * Parse first reads the plain fields, then Resolve turns them into usable ones: a template name
 * into a registered prefab, sample points into vectors and step entries into step objects.
 * GetSpawnCount interpolates between two parallel tables, and MakeSamplePositions scatters points
 * over a disc.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectConfig.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/PrefabRegistry.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Extensions/Collections/ExtensionsList.h"
#include "framework/Runtime/Ultilities/Config/QorConfigAsset.h"
#include "framework/Runtime/Ultilities/Config/QorJsonReader.h"
#include "framework/Runtime/Ultilities/QorCollect/QorUtilsHaltonSequence.h"

namespace QorFramework {

const QorCollectConfig* QorCollectConfig::Load(const std::string& path) {
    return QorConfigAsset<QorCollectConfig>::Load(path);
}

std::unique_ptr<QorCollectConfig> QorCollectConfig::Parse(const nlohmann::json& json,
                                                          const std::string& source) {
    auto config = std::make_unique<QorCollectConfig>();
    QorJsonReader reader(json, source);
    // A failed read gives null, while problems met later in Resolve are only logged and the
    // configuration is still returned. Resolve must come second because it works on the fields
    // filled here.
    if (!reader.Read(*config)) return nullptr;
    config->Resolve(json, source);
    return config;
}

void QorCollectConfig::Resolve(const nlohmann::json& json, const std::string& path) {
    _name = std::filesystem::path(path).filename().string();
    if (!_spawnPrefabName.empty()) {
        // An unknown name leaves the prefab null; the effect then logs an error at each release
        // and spawns nothing.
        _spawnPrefab = Engine::PrefabRegistry::Find(_spawnPrefabName);
        if (!_spawnPrefab)
            QOR_LOG_WARNING(path,
                            "field '_spawnPrefab': no template is registered as '" + _spawnPrefabName + "'");
    }
    _spawnPositions.clear();
    for (const QorJsonVector& p : _spawnSamplePositions) _spawnPositions.push_back(p.ToVector3());
    if (_spawnCountInput.size() != _spawnCountOutput.size())
        QOR_LOG_WARNING(path, "'_spawnCountInput' and '_spawnCountOutput' differ in length");

    _steps.clear();
    auto steps = json.find("_steps");
    // Having no steps is accepted silently, whereas a value of another type is logged; both leave
    // the list empty.
    if (steps == json.end()) return;
    if (!steps->is_array()) {
        QOR_LOG_WARNING(path, "field '_steps': expected an array");
        return;
    }
    for (size_t i = 0; i < steps->size(); ++i) {
        // The source names the entry, as in "path._steps[2]", so messages can point to it. An
        // entry that yields no step is skipped and the rest keep their order.
        std::string source = path;
        source.append("._steps[").append(std::to_string(i)).append("]");
        if (std::unique_ptr<QorCollectStep> step = QorCollectStep::FromJson((*steps)[i], source))
            _steps.push_back(std::move(step));
    }
}

// With inputs 1, 10, 100 and outputs 1, 5, 20, an amount of 55 lies halfway between 10 and 100, so
// the result is 5 + 15 * 0.5 = 12.5, rounded to 12. The inputs must ascend, since the first one
// that reaches the amount is taken as the upper end.
int QorCollectConfig::GetSpawnCount(int inputCount) const {
    const std::vector<int>& in = _spawnCountInput;
    const std::vector<int>& out = _spawnCountOutput;
    if (inputCount < 1 || in.empty() || out.empty()) return 0;
    // Kept when the amount exceeds every input: in the same tables 200 uses the last pair, t is
    // clamped to 1 and the result stays at 20.
    int index = static_cast<int>(out.size()) - 1;
    for (int i = 0; i < static_cast<int>(in.size()); ++i) {
        if (in[static_cast<size_t>(i)] >= inputCount) {
            index = i;
            break;
        }
    }
    const int a = ExtensionsList::GetClamp(in, index - 1);
    const int b = ExtensionsList::GetClamp(in, index);
    const int c = ExtensionsList::GetClamp(out, index - 1);
    const int d = ExtensionsList::GetClamp(out, index);
    // Equal inputs leave no range to interpolate over and would divide by zero below.
    if (a >= b) return d;
    const float t = std::clamp(static_cast<float>(inputCount - a) / static_cast<float>(b - a), 0.0f, 1.0f);
    // Halves go to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<float>(c) + static_cast<float>(d - c) * t));
}

std::vector<Engine::Vector3> QorCollectConfig::MakeSamplePositions(int count, float radius) {
    std::vector<Engine::Vector3> positions;
    if (count <= 0) return positions;
    // The sequence is static, shared state. Resetting it first makes the same count and radius
    // give the same points, and the reset at the end leaves no progress behind for the next user.
    QorUtilsHaltonSequence::Reset();
    constexpr float kTau = 6.2831853f;
    for (int i = 0; i < count; ++i) {
        QorUtilsHaltonSequence::Increment(true, true, false);
        // x sets the distance and y the angle: an x of 0.25 gives half the radius, which encloses
        // a quarter of the disc's area.
        const Engine::Vector3 h = QorUtilsHaltonSequence::currentPosition;
        // The square root spreads the points evenly over the disc's area.
        const float r = radius * std::sqrt(h.x);
        const float angle = kTau * h.y;
        positions.push_back({r * std::cos(angle), r * std::sin(angle), 0});
    }
    QorUtilsHaltonSequence::Reset();
    return positions;
}

}  // namespace QorFramework
