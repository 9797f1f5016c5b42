// The browser's data folder is mounted from IndexedDB by the page before the game starts
// (web/shell.js); here each change is copied back.
#include "engine/platform/PersistentStorage.h"

#include <emscripten.h>

namespace Engine {

namespace {

// One copy at a time: a change made while one runs starts another when it ends. The page keeps
// in Module.trioStorage the number of changes made (`changes`) and how many of them are saved
// (`saved`): a copy takes every change made before it starts, and they count as saved once its
// IndexedDB transaction has completed, never earlier.
EM_JS(void, trio_storage_commit, (), {
    const s = Module.trioStorage ||
              (Module.trioStorage = {changes: 0, saved: 0, running: false, again: false, error: null});
    s.changes++;
    if (s.running) {
        s.again = true;
        return;
    }
    const copy = () => {
        const upto = s.changes;
        s.running = true;
        s.again = false;
        FS.syncfs(false, (error) => {
            s.running = false;
            if (!error) {
                s.saved = Math.max(s.saved, upto);
                s.error = null;
            } else if (s.changes === upto) {
                // A change made while the copy ran (a file renamed or removed under it) may be why
                // it failed: only a copy with nothing after it reports.
                s.error = String(error);
                const why = allocateUTF8("the saves could not be copied to IndexedDB: " + s.error);
                _trio_storage_failed(why);
                _free(why);
            }
            if (s.again) copy();
        });
    };
    copy();
});

}  // namespace

void PersistentStorage::Commit() {
    trio_storage_commit();
}

}  // namespace Engine

extern "C" EMSCRIPTEN_KEEPALIVE void trio_storage_failed(const char* why) {
    Engine::PersistentStorage::ReportFailure(why);
}
