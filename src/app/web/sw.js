// The game's service worker: keeps one version of the site, every file the
// page loads, in a cache of that version's name, and answers from it, so
// that after one visit the game plays with the network off.
//
// A new version (this file changes whenever any file of the site does) is
// cached whole while the old one keeps serving; it takes over when no page
// of the old one is open any more (the next start of the game), and the old
// cache is then removed. A page is never served files of two versions.
"use strict";
const SITE = /*SITE*/;
const CACHE = "zandrel-" + SITE.version;
const PAGE = "./";

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll([PAGE, "manifest.webmanifest", ...SITE.files])));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith("zandrel-") && name !== CACHE)
                     .map((name) => caches.delete(name)))));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  // The page itself, whatever its parameters, is this version's page.
  const key = request.mode === "navigate" ? PAGE : request;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(key, { ignoreSearch: request.mode === "navigate" }).then((found) => found || fetch(request))));
});
