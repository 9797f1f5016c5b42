// The browser's data folder is mounted from IndexedDB by the page before the game starts
// (web/shell.js); here each change is copied back.
#include "engine/platform/PersistentStorage.h"

#include <emscripten.h>

namespace Engine {

namespace {

// One copy at a time: a change made while one runs starts another when it ends. The page shows
// in Module.trioStorage whether one is running and what the last one reported.
EM_JS(void, trio_storage_commit, (), {
    const s = Module.trioStorage || (Module.trioStorage = {running: false, again: false, error: null, commits: 0});
    if (s.running) {
        s.again = true;
        return;
    }
    s.running = true;
    FS.syncfs(false, (error) => {
        s.running = false;
        s.commits++;
        s.error = error ? String(error) : null;
        if (error) err("PersistentStorage: the saves could not be copied to IndexedDB: " + error);
        if (s.again) {
            s.again = false;
            _trio_storage_again();
        }
    });
});

}  // namespace

void PersistentStorage::Commit() {
    trio_storage_commit();
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void trio_storage_again() {
    Engine::PersistentStorage::Commit();
}
