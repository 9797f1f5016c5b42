#pragma once

#include <functional>
#include <string>

namespace Engine {

// Where the persistent data folder's files really live. On the desktop they are files that
// fsync has made durable already. In the browser (web/) the folder is a copy in memory of the
// site's IndexedDB store: Commit copies what changed there, every change in one transaction, so
// a reload or a killed browser finds either the old files or the new ones.
class PersistentStorage {
public:
    using FailureHook = std::function<void(const std::string& why)>;

    // Call after each completed change under the folder (a save, a rename, a removal). Returns at
    // once; in the browser the copy finishes moments later, one copy at a time, and the page
    // reports a change saved only once the transaction that holds it has completed.
    static void Commit();

    // Told (on the main thread) when changes could not be made durable: they stay in memory
    // only, and go with the next change's copy. Never called on the desktop.
    static void OnFailure(FailureHook hook);
    // Delivers `why` to the hook, or logs it when there is none.
    static void ReportFailure(const std::string& why);
};

}  // namespace Engine
