// The page around the game: claims the save store for this tab, mounts it, starts the game and
// keeps the canvas as the page. Loaded before triotiles.js, which reads `Module`.
"use strict";

(function () {
  const status = document.getElementById("status");
  const canvas = document.getElementById("canvas");
  const show = (text) => {
    status.textContent = text;
    status.classList.toggle("hidden", !text);
  };
  const saveFolder = "/save";

  // Threads need a cross-origin isolated page. A host that cannot send the headers gets them
  // from the service worker (sw.js): the first visit reloads once it is in control.
  const needsIsolation = typeof SharedArrayBuffer === "undefined" || !self.crossOriginIsolated;
  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").then((registration) => {
      if (!needsIsolation) return;
      if (navigator.serviceWorker.controller) return;  // in control, yet no isolation: nothing helps
      const reloadOnce = () => {
        if (sessionStorage.getItem("trio-isolation-reload")) return;
        sessionStorage.setItem("trio-isolation-reload", "1");
        location.reload();
      };
      if (registration.active) reloadOnce();
      navigator.serviceWorker.addEventListener("controllerchange", reloadOnce);
    }).catch((e) => console.warn("service worker not registered: " + e));
  }
  if (needsIsolation) {
    show("Trio Tiles needs a cross-origin isolated page (see the README's \"In the browser\").");
  }

  // One tab at a time owns the saves, as one desktop copy owns its data folder. Held until the
  // tab closes; a second tab is told and never starts, so it saves nothing.
  const claimSaves = () => {
    if (!navigator.locks) return Promise.resolve(true);  // no Web Locks: nothing to guard with
    return new Promise((resolve) => {
      navigator.locks.request("triotiles-saves", {ifAvailable: true}, (lock) => {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise(() => {});  // the browser lets go when the tab closes
      });
    });
  };

  // Asked for at once: the game's script runs only in the tab that owns the saves.
  const claimed = needsIsolation ? Promise.resolve(false) : claimSaves();
  claimed.then((owned) => {
    if (owned || needsIsolation) return;
    Module.trioElsewhere = true;
    show("Trio Tiles is open in another tab or window. Close it first, then reload this page.");
  });

  // A seeded run (?seed=N), as the desktop's --seed: the same deals, for comparing pictures.
  const args = ["--data-dir", saveFolder, "--assets", "/assets"];
  const seed = new URLSearchParams(location.search).get("seed");
  if (seed && /^[0-9]{1,9}$/.test(seed)) args.push("--seed", seed);

  let firstFrame = false;
  window.Module = {
    canvas: canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => { if (!firstFrame && text && !needsIsolation && !Module.trioElsewhere) show(text.replace(/\(.*\)/, "").trim() || "Loading…"); },
    // The saves are read from IndexedDB while the game's code still compiles: preInit runs as
    // soon as the game's script has, before the code is ready.
    preInit: [
      () => {
        Module.addRunDependency("trio-saves");
        FS.mkdir(saveFolder);
        FS.mount(IDBFS, {}, saveFolder);
        FS.syncfs(true, (error) => {
          if (error) console.error("the saves could not be read from IndexedDB: " + error);
          // Measuring runs (bench/web-cost.js) start from prepared saves: {path: bytes}.
          const prepared = window.trioPreparedSaves;
          if (prepared) {
            for (const [name, bytes] of Object.entries(prepared)) {
              const file = saveFolder + "/" + name;
              FS.mkdirTree(file.substring(0, file.lastIndexOf("/")));
              FS.writeFile(file, Uint8Array.from(bytes));
            }
          }
          Module.removeRunDependency("trio-saves");
        });
      },
    ],
    // Test runs (web/test/web-test.js) point the services elsewhere: {path under assets/: text},
    // written once the packed assets are in.
    onRuntimeInitialized: () => {
      for (const [name, text] of Object.entries(window.trioPreparedAssets || {})) FS.writeFile("/assets/" + name, text);
    },
    onAbort: (what) => show("Trio Tiles stopped: " + what),
  };
  // The module the page began compiling as it loaded (index.html); fetched and compiled here
  // when that failed.
  if (self.trioWasm) {
    Module.instantiateWasm = (imports, receive) => {
      self.trioWasm
        .catch((e) => {
          console.warn("the game's code did not compile while downloading (" + e + "); fetching it again");
          return fetch("triotiles.wasm", {credentials: "same-origin"}).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b));
        })
        .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
        .catch((e) => show("Trio Tiles could not start: " + e));
      return {};
    };
  }
  // The game starts when the saves are in; it draws its own loading screen from then on.
  Module.postRun = [() => {
    firstFrame = true;
    show("");
  }];

  // Keys the game uses must not scroll the page; a context menu or a pinch must not open.
  window.addEventListener("keydown", (e) => {
    if (["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", " ", "PageUp", "PageDown", "Home", "End"].includes(e.key))
      e.preventDefault();
  });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  for (const type of ["gesturestart", "gesturechange", "dblclick"])
    document.addEventListener(type, (e) => e.preventDefault(), {passive: false});
  document.addEventListener("touchmove", (e) => e.preventDefault(), {passive: false});

  // The game itself, once the page can run its threads (else the reload above comes first) and
  // owns the saves.
  claimed.then((owned) => {
    if (!owned) return;
    const game = document.createElement("script");
    game.src = "triotiles.js";
    game.async = true;
    document.body.appendChild(game);
  });
})();
