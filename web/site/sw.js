// Keeps the whole site in the browser's cache so that the game starts and plays offline after
// the first visit. The page registers this worker as sw.js?v=VERSION, VERSION being the hash of
// the site's file list (precache.json): a new build of the site is a new worker, which fetches
// the new files into a new cache and drops the old one once it takes over.
'use strict';

const VERSION = new URL(self.location.href).searchParams.get('v') || 'unversioned';
const CACHE = 'loopstage-' + VERSION;

// Every response this worker gives carries the isolation headers, so that a host which cannot
// send them still gets a cross-origin-isolated page (needed for threads) from the second visit.
function isolated(response) {
  if (response.type === 'opaque' || response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const list = await (await fetch('precache.json', { cache: 'no-cache' })).json();
    const cache = await caches.open(CACHE);
    // The page itself under its plain name and as the site's root, then every listed file.
    const urls = ['./', ...list.files.map((f) => f.path)];
    await cache.addAll(urls.map((u) => new Request(u, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('loopstage-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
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
    const key = request.mode === 'navigate' ? new Request(new URL('./', self.location.href).href) : request;
    const cached = await cache.match(key, { ignoreSearch: request.mode === 'navigate' });
    if (cached) return isolated(cached);
    const response = await fetch(request);
    // Files not in the list (a test's script, say) are served but not kept.
    return isolated(response);
  })());
});
