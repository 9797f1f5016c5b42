#pragma once

namespace Engine {

// Where the persistent data folder's files really live. On the desktop they are files that
// fsync has made durable already. In the browser (web/) the folder is a copy in memory of the
// site's IndexedDB store: Commit copies what changed there, every change in one transaction, so
// a reload or a killed browser finds either the old files or the new ones.
class PersistentStorage {
public:
    // Call after each completed change under the folder (a save, a rename, a removal). Returns at
    // once; in the browser the copy finishes moments later, one copy at a time.
    static void Commit();
};

}  // namespace Engine
