#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/math/Vector3.h"
#include "framework/Runtime/Ultilities/Config/QorJsonVector.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStep.h"

namespace QorFramework {

// What one kind of collect effect looks like: the flying item's template (carrying a
// QorCollectItem and a UI rectangle), how long the items take to come out, where around the
// start point they appear, how many items an amount shows, and the steps every item performs.
// As a file (the template named by its registered name):
//   {"_spawnPrefab": "CollectCoin", "_spawnDuration": 0.5,
//    "_spawnSamplePositions": [{"x": 0, "y": 40}, ...], "_spawnSampleCount": 10,
//    "_spawnSampleRadius": 100, "_spawnCountInput": [1, 10, 100], "_spawnCountOutput": [1, 5, 20],
//    "_steps": [{"type": "QorCollectStepActionMoveStraight", "_journey": 1, ...}, ...]}
// Like every configuration asset it lives for the rest of the run once made: destinations and
// effects know it by its address.
class QorCollectConfig {
public:
    QorCollectConfig() = default;
    QorCollectConfig(const QorCollectConfig&) = delete;
    QorCollectConfig& operator=(const QorCollectConfig&) = delete;

    // The asset at `path` inside the assets folder, shared by every caller; null (logged) when
    // the file is missing or unreadable.
    static const QorCollectConfig* Load(const std::string& path);
    // A config from JSON already in hand (content built in code, tests); `source` names it in
    // the log and is its name. Null (logged) when the JSON is not an object.
    static std::unique_ptr<QorCollectConfig> Parse(const nlohmann::json& json, const std::string& source);

    // The file's name without folder and extension; the effect objects are named after it.
    const std::string& name() const { return _name; }
    const Engine::Prefab* spawnPrefab() const { return _spawnPrefab; }
    // For templates that are not registered by name.
    void spawnPrefab(const Engine::Prefab* value) { _spawnPrefab = value; }
    float spawnDuration() const { return _spawnDuration; }
    const std::vector<Engine::Vector3>& spawnPositions() const { return _spawnPositions; }
    float spawnSampleRadius() const { return _spawnSampleRadius; }
    const std::vector<int>& spawnCountInput() const { return _spawnCountInput; }
    const std::vector<int>& spawnCountOutput() const { return _spawnCountOutput; }
    const std::vector<std::unique_ptr<QorCollectStep>>& steps() const { return _steps; }

    // How many items show an amount: piecewise linear in the input-output table, rounded half
    // to even; 0 below 1 or without a table.
    int GetSpawnCount(int inputCount) const;

    // Sample positions for authoring: `count` points of the Halton sequence spread evenly over
    // a disc of `radius` around the centre (z = 0).
    static std::vector<Engine::Vector3> MakeSamplePositions(int count, float radius);

    template <class A>
    void Fields(A& a) {
        a("_spawnPrefab", _spawnPrefabName);
        a("_spawnDuration", _spawnDuration);
        a("_spawnSamplePositions", _spawnSamplePositions);
        a("_spawnSampleCount", _spawnSampleCount);
        a("_spawnSampleRadius", _spawnSampleRadius);
        a("_spawnCountInput", _spawnCountInput);
        a("_spawnCountOutput", _spawnCountOutput);
    }
    void Resolve(const nlohmann::json& json, const std::string& path);

private:
    std::string _name = "QorCollectConfig";
    const Engine::Prefab* _spawnPrefab = nullptr;
    float _spawnDuration = 0.5f;
    std::vector<QorJsonVector> _spawnSamplePositions;
    // Not read at run time: how many sample positions the authoring made.
    int _spawnSampleCount = 10;
    float _spawnSampleRadius = 100;
    std::vector<int> _spawnCountInput;
    std::vector<int> _spawnCountOutput;
    std::vector<std::unique_ptr<QorCollectStep>> _steps;

    std::string _spawnPrefabName;
    std::vector<Engine::Vector3> _spawnPositions;
};

}  // namespace QorFramework
