// The game's service worker: keeps the game's files for play with no network, and gives every
// page it serves the cross-origin isolation headers that WebAssembly threads need, for hosts
// that cannot send them. The build stamps VERSION; a new version's files replace the old ones on
// the next visit.
"use strict";

const VERSION = "__TRIO_VERSION__";
const CACHE = "triotiles-" + VERSION;
const FILES = __TRIO_FILES__;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("triotiles-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

function isolated(response) {
  if (response.status === 0 || response.type === "opaque") return response;
  const headers = new Headers(response.headers);
  // The body is decoded already; the sizes and coding of the wire no longer describe it.
  headers.delete("Content-Encoding");
  headers.delete("Content-Length");
  headers.set("Cross-Origin-Opener-Policy", "same-origin");
  headers.set("Cross-Origin-Embedder-Policy", "require-corp");
  headers.set("Cross-Origin-Resource-Policy", "same-origin");
  return new Response(response.body, {status: response.status, statusText: response.statusText, headers});
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The game's own files: this version's copy first, the network for anything else.
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, {ignoreSearch: true}))
      .then((hit) => hit || fetch(request))
      .then(isolated));
});
