// The game's service worker: keeps every file of one version of the game in a cache of its own,
// so that a later visit starts from it without the network and the game plays offline.
// web/site.mjs writes the version and the file list in place of the two markers below.
// - install: the version's files into its cache (the browser's HTTP cache usually has them
//   already: the page has just downloaded them);
// - activate: the caches of older versions go (the saves live in IndexedDB, never here);
// - fetch: the game's own files from the cache first, the network for anything else.
'use strict';
const version = '@VERSION@';
const files = ['@FILES@'];
const cacheName = 'perch-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) if (name.startsWith('perch-') && name !== cacheName) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    // The page itself under any address of the folder ("./", "index.html", with a query).
    const key = request.mode === 'navigate' ? './' : request;
    const kept = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    return kept ?? fetch(request);
  })());
});
