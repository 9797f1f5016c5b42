/*
 * Keeps a stack of destinations per configuration in one static map, where the back of the vector
 * is the current landing target. Destinations push themselves when enabled and pop themselves when
 * disabled, and QorCollectHelper asks Get for the top. The entry points that touch the map call
 * Prepare first, so that Reset is registered before there is anything to clear.
 */
#include "framework/Runtime/Ultilities/QorCollect/QorCollectDestinationHelper.h"

#include "framework/Runtime/Core/QorStatics.h"
#include "framework/Runtime/Diagnostics/QorDebug.h"

namespace QorFramework {

void QorCollectDestinationHelper::Push(QorCollectDestination* destination) {
    if (!destination) return;
    Push(destination->config(), destination);
}

// Looks under the configuration the destination holds now, which must still be the one it was
// pushed for.
void QorCollectDestinationHelper::Pop(QorCollectDestination* destination) {
    if (!destination) return;
    Pop(destination->config(), destination);
}

QorCollectDestination* QorCollectDestinationHelper::Get(const QorCollectConfig* config) {
    Prepare();
    auto it = s_stacks.find(config);
    if (it == s_stacks.end() || it->second.empty()) return nullptr;
    return it->second.back().get();
}

void QorCollectDestinationHelper::Push(const QorCollectConfig* config, QorCollectDestination* destination) {
    Prepare();
    if (!config) {
        QOR_LOG_WARNING("QorCollectDestinationHelper",
                        "a destination without a configuration is never a target");
        return;
    }
    // Duplicates are kept: a destination pushed twice has two entries and needs two pops.
    s_stacks[config].emplace_back(destination);
}

// The destination's own latest entry goes, not whatever is on top: a destination disabled
// under a newer one must not take the newer one's place away.
void QorCollectDestinationHelper::Pop(const QorCollectConfig* config, QorCollectDestination* destination) {
    Prepare();
    auto it = s_stacks.find(config);
    if (it == s_stacks.end()) return;
    std::vector<Engine::Ptr<QorCollectDestination>>& stack = it->second;
    for (auto entry = stack.rbegin(); entry != stack.rend(); ++entry) {
        if (entry->address() == destination) {
            // base() of a reverse iterator points one element further on, so stepping once more
            // first gives the entry itself: for the last of three, index 2 and not end().
            stack.erase(std::next(entry).base());
            break;
        }
    }
    // Entries whose destination has gone are swept out as well, so they do not cover a live one
    // below.
    std::erase_if(stack, [](const Engine::Ptr<QorCollectDestination>& d) { return !d; });
}

void QorCollectDestinationHelper::Prepare() {
    // The function-local static makes the registration happen once, on the first call.
    static const bool registered = (QorStatics::Register(&Reset), true);
    (void)registered;
}

void QorCollectDestinationHelper::Reset() {
    s_stacks.clear();
}

}  // namespace QorFramework
