// The page around the game: starts the compiled game on the canvas, shows the loading bar while
// its code and first data download, holds the start overlay until the first tap (browsers keep
// audio suspended until the player touches the page), and installs the service worker that
// keeps the site for offline play.
'use strict';

(function () {
  const overlay = document.getElementById('start');
  const fill = document.getElementById('loading-fill');
  const bar = document.getElementById('loading');
  const status = document.getElementById('status');
  const play = document.getElementById('play');
  const canvas = document.getElementById('canvas');
  const SCRIPT_PATH = '/tmp/page.script';
  const MIX_PATH = '/tmp/mix.wav';
  // What the page shows of its state, for the player's browser tools and the tests.
  window.loopstagePage = { started: false, failed: null, readyAt: null, mixPath: MIX_PATH };

  // ---- Audio: every AudioContext made on the page is kept, so that a touch can resume it. ----
  const audioContexts = [];
  let audioUnlocked = false;
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Base = window[name];
    if (typeof Base !== 'function') continue;
    window[name] = class extends Base {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
        if (audioUnlocked) this.resume().catch(() => {});
      }
    };
  }
  function resumeAudio() {
    for (const context of audioContexts)
      if (context.state !== 'running' && context.state !== 'closed') context.resume().catch(() => {});
  }
  // Phones suspend audio on interruptions (a call, the lock screen); any later touch resumes it.
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    window.addEventListener(type, () => { if (audioUnlocked) resumeAudio(); }, { capture: true, passive: true });
  // A hidden tab goes quiet, as an app does in the background.
  document.addEventListener('visibilitychange', () => {
    if (!audioUnlocked) return;
    if (document.hidden) {
      for (const context of audioContexts) if (context.state === 'running') context.suspend().catch(() => {});
    } else {
      resumeAudio();
      keepScreenOn();
    }
  });

  // The screen stays on while the band plays (where the browser allows it).
  let wakeLock = null;
  function keepScreenOn() {
    if (!navigator.wakeLock || wakeLock) return;
    navigator.wakeLock.request('screen').then((lock) => {
      wakeLock = lock;
      lock.addEventListener('release', () => { wakeLock = null; });
    }).catch(() => {});
  }

  // ---- Game arguments from the page's address: a fixed list, nothing else reaches the game. ----
  const params = new URLSearchParams(location.search);
  const gameArguments = [];
  let scriptUrl = null;
  if (params.has('script')) {
    const url = new URL(params.get('script'), new URL('scripts/', location.href));
    scriptUrl = url.origin === location.origin ? url.href : false;
    gameArguments.push('--script', SCRIPT_PATH);
  }
  if (params.get('audio-out') === '1') gameArguments.push('--audio-out', MIX_PATH);
  if (params.get('no-ui-sounds') === '1') gameArguments.push('--no-ui-sounds');
  if (params.get('verbose') === '1') gameArguments.push('--verbose');
  const quality = params.get('quality');
  if (quality === 'auto' || quality === 'low' || quality === 'high') gameArguments.push('--quality', quality);
  const fps = params.get('fixed-fps');
  if (fps !== null && /^[1-9][0-9]{0,2}$/.test(fps)) gameArguments.push('--fixed-fps', fps);

  // ---- Loading bar: the game's code (counted here) and its first data (counted by the data
  // loader, reported through setStatus as "(loaded/total)"). ----
  const progress = { codeLoaded: 0, codeTotal: 0, dataLoaded: 0, dataTotal: 0, shown: 0 };
  function showProgress() {
    const total = progress.codeTotal + progress.dataTotal;
    if (total <= 0) return;
    const fraction = Math.min(1, (progress.codeLoaded + progress.dataLoaded) / total);
    progress.shown = Math.max(progress.shown, fraction);  // never runs backwards
    fill.style.width = (progress.shown * 100).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', String(Math.round(progress.shown * 100)));
  }
  function setStatus(text) {
    status.textContent = text;
    status.classList.remove('error');
  }
  function fail(text) {
    status.textContent = text;
    status.classList.add('error');
    bar.hidden = true;
    play.hidden = true;
    overlay.classList.remove('leaving');
    window.loopstagePage.failed = text;
  }

  // Reads a response's body to the end, counting bytes as they arrive.
  function counted(response, onBytes) {
    const reader = response.body.getReader();
    return new Response(new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) { controller.close(); return; }
        onBytes(value.byteLength);
        controller.enqueue(value);
      },
    }), { headers: { 'Content-Type': 'application/wasm' } });
  }

  let sizes = {};
  const siteList = fetch('precache.json', { cache: 'no-cache' })
    .then((r) => (r.ok ? r.json() : null))
    .catch(() => null);

  // ---- Start overlay: ready once the menu is drawn; the first tap unlocks audio and leaves. ----
  let gameReady = false;
  let tapped = false;
  function leave() {
    overlay.classList.add('leaving');
    overlay.setAttribute('aria-hidden', 'true');
    setTimeout(() => { overlay.hidden = true; }, 400);
    canvas.focus();
    window.loopstagePage.started = true;
  }
  function onTap(event) {
    event.preventDefault();
    event.stopPropagation();
    if (window.loopstagePage.failed) return;
    audioUnlocked = true;
    resumeAudio();
    keepScreenOn();
    tapped = true;
    if (gameReady) leave();
    else setStatus('Almost there…');
  }
  // pointerup, not pointerdown: the finger that taps the overlay must not land on the menu.
  overlay.addEventListener('pointerup', onTap);
  overlay.addEventListener('pointerdown', (e) => e.preventDefault());
  overlay.addEventListener('touchstart', (e) => e.preventDefault(), { passive: false });

  function onGameReady() {
    if (gameReady) return;
    gameReady = true;
    window.loopstagePage.readyAt = performance.now();
    progress.shown = 1;
    fill.style.width = '100%';
    bar.hidden = true;
    setStatus('');
    if (tapped) leave();
    else play.hidden = false;
    registerServiceWorker();
  }

  // ---- Offline: the service worker is installed once the menu runs, so that its download of
  // the site never competes with the first start; then it is asked to keep the rest. ----
  function workerUrl(list) {
    return 'sw.js?v=' + encodeURIComponent(list.version);
  }
  function registerServiceWorker() {
    if (!('serviceWorker' in navigator) || params.get('offline') === '0') return;
    siteList.then((list) => {
      if (!list || !list.version) return;
      navigator.serviceWorker.register(workerUrl(list))
        .then(() => navigator.serviceWorker.ready)
        .then((registration) => registration.active && registration.active.postMessage('keep-the-rest'))
        .catch((e) => console.warn('service worker not installed: ' + e.message));
    });
  }

  // A host that cannot send the cross-origin isolation headers: the game's threads need them,
  // and the service worker adds them, so it is installed first and the page loads once more
  // through it (once per tab session, so that a failure cannot loop).
  function isolateThenReload(list) {
    const asked = 'loopstage-isolating';
    if (!('serviceWorker' in navigator) || sessionStorage.getItem(asked)) {
      fail('This site must be served cross-origin isolated (COOP and COEP headers) for the game to run.');
      return;
    }
    sessionStorage.setItem(asked, '1');
    setStatus('Preparing the game…');
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    navigator.serviceWorker.register(workerUrl(list))
      .then(() => navigator.serviceWorker.ready)
      .then(() => { if (navigator.serviceWorker.controller) location.reload(); })
      .catch((e) => fail('The game could not load: ' + e.message));
  }

  // ---- The game. ----
  if (scriptUrl === false) {
    fail('A game script must come from this site.');
    return;
  }
  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('This browser cannot draw the stage (it has no WebGL 2).');
    return;
  }
  if (typeof WebAssembly !== 'object') {
    fail('This browser cannot run the game (it has no WebAssembly).');
    return;
  }

  const scriptText = scriptUrl
    ? fetch(scriptUrl, { cache: 'no-cache' }).then((r) => {
        if (!r.ok) throw new Error('script ' + scriptUrl + ': HTTP ' + r.status);
        return r.text();
      })
    : Promise.resolve(null);
  scriptText.catch(() => {});  // reported by the start below, once

  window.Module = {
    canvas,
    arguments: gameArguments,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
      if (m) {
        progress.dataLoaded = Number(m[1]);
        progress.dataTotal = Number(m[2]);
        showProgress();
        setStatus('Loading the stage…');
      }
    },
    monitorRunDependencies(left) {
      if (left === 0 && !gameReady) setStatus('Starting…');
    },
    // The code downloads with its progress counted and compiles while it streams in.
    instantiateWasm(imports, receiveInstance) {
      const size = sizes['loopstage.wasm'];
      if (size) { progress.codeTotal = size; showProgress(); }
      fetch('loopstage.wasm', { credentials: 'same-origin' })
        .then((response) => {
          if (!response.ok) throw new Error('loopstage.wasm: HTTP ' + response.status);
          if (!progress.codeTotal) {
            const length = Number(response.headers.get('Content-Length'));
            if (length && !response.headers.get('Content-Encoding')) progress.codeTotal = length;
          }
          setStatus('Loading the game…');
          return WebAssembly.instantiateStreaming(counted(response, (n) => {
            progress.codeLoaded += n;
            showProgress();
          }), imports);
        })
        .then((result) => receiveInstance(result.instance, result.module))
        .catch((e) => fail('The game could not load: ' + e.message));
      return {};
    },
    preRun: [function () {
      if (!scriptUrl) return;
      Module.addRunDependency('page-script');
      scriptText.then((text) => {
        (Module.FS || window.FS).writeFile(SCRIPT_PATH, text);
        Module.removeRunDependency('page-script');
      }).catch((e) => fail('The game could not load: ' + e.message));
    }],
    onGameReady,
    onAbort(what) { fail('The game stopped: ' + what); },
  };

  siteList.then((list) => {
    const threads = list && list.files && list.files.some((f) => f.path === 'loopstage.worker.js');
    if (threads && !window.crossOriginIsolated) {
      isolateThenReload(list);
      return;
    }
    sessionStorage.removeItem('loopstage-isolating');
    if (list && list.files) sizes = Object.fromEntries(list.files.map((f) => [f.path, f.size]));
    const game = document.createElement('script');
    game.src = 'loopstage.js';
    game.onerror = () => fail('The game could not load (loopstage.js).');
    document.body.appendChild(game);
  });
})();
