// Keeps the whole site in the browser's cache so that the game starts and plays offline after
// the first visit. The page registers this worker as sw.js?v=VERSION, VERSION being the hash of
// the site's file list (precache.json): a new build of the site is a new worker, which fetches
// the new files into a new cache and drops the old one once it takes over.
'use strict';

const VERSION = new URL(self.location.href).searchParams.get('v') || 'unversioned';
const CACHE = 'loopstage-' + VERSION;
// Fetched after the menu, as modes are entered: kept by the worker after it takes over.
const LATER = 'data/';

// Every response this worker gives carries the isolation headers, so that a host which cannot
// send them still gets a cross-origin-isolated page (needed for threads).
function isolated(response) {
  if (response.type === 'opaque' || response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

async function siteList() {
  const response = await fetch('precache.json', { cache: 'no-cache' });
  if (!response.ok) throw new Error('precache.json: HTTP ' + response.status);
  return (await response.json()).files.map((f) => f.path);
}

const fresh = (path) => new Request(path, { cache: 'no-cache' });

// Takes over as soon as the page's own files (what the menu needs) are kept.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const first = (await siteList()).filter((p) => !p.startsWith(LATER));
    await cache.addAll(['./', ...first].map(fresh));
    await self.skipWaiting();
  })());
});

// Then, when the page asks (once the menu runs), the rest of the data, one file at a time.
async function keepTheRest() {
  const cache = await caches.open(CACHE);
  for (const path of (await siteList()).filter((p) => p.startsWith(LATER))) {
    if (await cache.match(path)) continue;
    try {
      const response = await fetch(fresh(path));
      if (response.ok) await cache.put(path, response);
    } catch {
      return;  // offline again: the next visit's worker start goes on
    }
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('loopstage-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'keep-the-rest') event.waitUntil(keepTheRest());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;  // the analytics collector and the like
  if (url.pathname.endsWith('/sw.js')) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // Addresses differ only in their query (the page's game arguments): one cached page.
    const navigate = request.mode === 'navigate';
    const key = navigate ? new Request(new URL('./', self.location.href).href) : request;
    const cached = await cache.match(key, { ignoreSearch: navigate });
    if (cached) return isolated(cached);
    const response = await fetch(request);
    // Later data fetched by the game is kept as it comes; anything else (a test's script) is not.
    const path = url.pathname.slice(new URL('./', self.location.href).pathname.length);
    if (response.ok && path.startsWith(LATER)) await cache.put(request, response.clone());
    return isolated(response);
  })());
});
