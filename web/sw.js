// Keeps the game's files so the page starts with no network. The cache name carries the build's
// stamp, which scripts/web writes into this file, so a new build replaces the old files.
"use strict";
const CACHE = "farholm-@BUILD@";
const FILES = ["./", "index.html", "boot.js", "farholm.js", "farholm.wasm", "farholm.data",
               "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

// Our own files from the cache first; the network only for what the cache does not hold.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request))));
});
