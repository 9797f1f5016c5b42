#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "framework/Runtime/Ultilities/Config/QorEnumRange.h"

namespace QorFramework {

class QorCollectItem;

// One authored piece of a flying item's animation: it adds itself to the item's sequence.
// Configuration files write a step as an object naming its kind and its fields:
//   {"type": "QorCollectStepActionScale", "_duration": 0.2, "_value": {"x": 1.2, "y": 1.2, "z": 1}}
class QorCollectStep {
public:
    enum class AddType : int {
        Append = 0,
        Join = 1,
        Insert = 2,
    };

    QorCollectStep() = default;
    QorCollectStep(const QorCollectStep&) = delete;
    QorCollectStep& operator=(const QorCollectStep&) = delete;
    virtual ~QorCollectStep() = default;

    virtual std::string displayName() const = 0;
    virtual void Apply(QorCollectItem& item) const = 0;

    // A step of the named kind, or null (logged) for a name that is no step.
    static std::unique_ptr<QorCollectStep> Create(std::string_view typeName);
    // A step from its object in a configuration file; null (logged) when it names no kind.
    static std::unique_ptr<QorCollectStep> FromJson(const nlohmann::json& json, const std::string& source);

protected:
    // Fills the step's fields; values out of range are logged and keep their defaults.
    virtual void Read(const nlohmann::json& json, const std::string& source) = 0;
};

template <>
struct QorEnumRange<QorCollectStep::AddType>
    : QorEnumSpan<QorCollectStep::AddType, QorCollectStep::AddType::Append, QorCollectStep::AddType::Insert> {};

}  // namespace QorFramework
