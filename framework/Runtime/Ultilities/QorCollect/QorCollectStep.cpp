/*
 * Turns a step's JSON object into a filled step object. FromJson checks the shape and reads the
 * kind, Create picks the class for it, and the new step's own Read takes its fields from the same
 * object. A failure in the first two logs a warning and yields null.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStep.h"

#include "framework/Runtime/Diagnostics/QorDebug.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionMovePath.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionMoveStraight.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepActionScale.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepAudio.h"
#include "framework/Runtime/Ultilities/QorCollect/QorCollectStepInterval.h"

namespace QorFramework {

// The match is exact and case-sensitive; a new kind of step needs its own line here before files
// can name it.
std::unique_ptr<QorCollectStep> QorCollectStep::Create(std::string_view typeName) {
    if (typeName == "QorCollectStepActionMoveStraight")
        return std::make_unique<QorCollectStepActionMoveStraight>();
    if (typeName == "QorCollectStepActionMovePath") return std::make_unique<QorCollectStepActionMovePath>();
    if (typeName == "QorCollectStepActionScale") return std::make_unique<QorCollectStepActionScale>();
    if (typeName == "QorCollectStepAudio") return std::make_unique<QorCollectStepAudio>();
    if (typeName == "QorCollectStepInterval") return std::make_unique<QorCollectStepInterval>();
    QOR_LOG_WARNING("QorCollectStep", std::string(1, '\'').append(typeName).append("' is no step kind"));
    return nullptr;
}

std::unique_ptr<QorCollectStep> QorCollectStep::FromJson(const nlohmann::json& json,
                                                         const std::string& source) {
    if (!json.is_object()) {
        QOR_LOG_WARNING(source, std::string("a step must be an object, found ") + json.type_name());
        return nullptr;
    }
    auto kind = json.find("type");
    // The end test must come first, as the iterator may not be dereferenced there; a kind that is
    // not a string would make the get below throw.
    if (kind == json.end() || !kind->is_string()) {
        QOR_LOG_WARNING(source, "a step needs its kind as a string under \"type\"");
        return nullptr;
    }
    // An unknown name has already been logged by Create, so null is simply passed on.
    std::unique_ptr<QorCollectStep> step = Create(kind->get<std::string>());
    if (step) step->Read(json, source);
    return step;
}

}  // namespace QorFramework
