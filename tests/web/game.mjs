// The running game as the browser tests see it: where its scene nodes are drawn (the script
// runner's `locate`), touches on them, its log, its files in the browser's storage and the mix
// it captured.
import { Finger, ConsoleLog, sleep } from './browser.mjs';

// Where the game keeps its data directory in the browser: IndexedDB through emscripten's IDBFS,
// one database named after the mount point, one record per file keyed by its full path.
export const DATA_MOUNT = '/data';

export class Game {
  constructor(page, finger, log) {
    this.page = page;
    this.finger = finger;
    this.log = log;
  }

  static async open(page) {
    const log = new ConsoleLog(page);
    return new Game(page, await Finger.on(page), log);
  }

  // Loads the page and waits until the menu has been drawn behind the start overlay.
  async load(url) {
    await this.page.goto(url);
    await this.page.waitForFunction(() => window.loopstagePage && (window.loopstagePage.readyAt || window.loopstagePage.failed),
      null, { timeout: 120000 });
    const failed = await this.page.evaluate(() => window.loopstagePage.failed);
    if (failed) throw new Error(`the page did not start: ${failed}`);
  }

  // The node's rectangle in drawable pixels { x, y, w, h } (centre and size, as `locate` logs
  // it), waiting up to `timeoutMs` for it to appear.
  async locate(target, timeoutMs = 15000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const found = await this.page.evaluate((t) => window.Module.loopstageLocate(t), target);
      if (found) {
        const [x, y, w, h] = found.split(' ').map(Number);
        return { x, y, w, h };
      }
      if (Date.now() > until) throw new Error(`${target} is not on screen`);
      await sleep(100);
    }
  }

  async ratio() {
    return this.page.evaluate(() => window.devicePixelRatio);
  }

  async tap(target) {
    const r = await this.ratio();
    const at = await this.locate(target);
    await this.finger.tap(at.x / r, at.y / r);
  }

  async drag(from, to, seconds = 0.5) {
    const r = await this.ratio();
    const a = await this.locate(from);
    const b = await this.locate(to);
    await this.finger.drag(a.x / r, a.y / r, b.x / r, b.y / r, seconds);
  }

  // Waits for a line of the game's log (analytics events are logged as `event : {...}`).
  waitForLog(pattern, timeoutMs = 30000) {
    return this.log.waitFor(pattern, timeoutMs);
  }

  // A file of the data directory as the browser stores it (null when it is not there), read
  // from IndexedDB directly: what a reload would find.
  async storedFile(relative) {
    const bytes = await this.page.evaluate(async ({ mount, key }) => {
      const db = await new Promise((resolve, reject) => {
        const open = indexedDB.open(mount);
        open.onsuccess = () => resolve(open.result);
        open.onerror = () => reject(open.error);
      });
      try {
        if (!db.objectStoreNames.contains('FILE_DATA')) return null;
        const record = await new Promise((resolve, reject) => {
          const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(key);
          get.onsuccess = () => resolve(get.result);
          get.onerror = () => reject(get.error);
        });
        return record && record.contents ? Array.from(new Uint8Array(record.contents)) : null;
      } finally {
        db.close();
      }
    }, { mount: DATA_MOUNT, key: `${DATA_MOUNT}/${relative}` });
    return bytes ? Buffer.from(bytes) : null;
  }

  // Waits for a file of the data directory to be stored whole (its size no longer changing).
  async waitForStoredFile(relative, timeoutMs) {
    const until = Date.now() + timeoutMs;
    let last = null;
    for (;;) {
      const now = await this.storedFile(relative);
      if (now && last && now.equals(last)) return now;
      if (Date.now() > until) return now;
      last = now;
      await sleep(500);
    }
  }

  async storedPrefs() {
    const bytes = await this.storedFile('prefs.json');
    return bytes ? JSON.parse(bytes.toString('utf8')) : null;
  }

  // The stored preferences once `wanted(prefs)` holds, or the last ones read after `timeoutMs`.
  async waitForPrefs(wanted, timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const prefs = await this.storedPrefs();
      if ((prefs && wanted(prefs)) || Date.now() > until) return prefs;
      await sleep(500);
    }
  }

  // How many sample frames the game's capture of its mix holds so far.
  async mixFrames() {
    return this.page.evaluate(() => window.Module.loopstageMixFrames());
  }

  // Waits until the capture holds `frames` sample frames (of game time); throws after `timeoutMs`.
  async waitForMixFrames(frames, timeoutMs) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const now = await this.mixFrames();
      if (now >= frames) return now;
      if (Date.now() > until) throw new Error(`the mix capture holds ${now} of ${frames} sample frames after ${timeoutMs} ms`);
      await sleep(500);
    }
  }

  // Lets `seconds` of game time pass (read off the mix capture, which is rendered in step with
  // it): on a slow machine whose frames are longer than a tenth of a second, game time runs
  // behind the clock, and what the game shows after a pause takes longer to come.
  async idle(seconds) {
    const from = await this.mixFrames();
    const frames = Math.round(seconds * 44100);
    await this.waitForMixFrames(from + frames, 60000 + seconds * 20000);
  }

  // The game's capture of its own mix so far, as a WAV file.
  async mixCapture() {
    const bytes = await this.page.evaluate(() => Array.from(window.Module.loopstageMixCapture()));
    return Buffer.from(bytes);
  }
}

// The moves of a shortest win of level `level` (1-based), as [from, to] container indexes.
// `levelcheck --solution N` prints the win position by position, each position's containers in
// its own canonical order; the moves are found by replaying it on the level's containers in
// their real order (as LevelsConfig.json lists them, which is the order of the Container nodes).
export function movesFromSolution(levelcheckOutput, levelsConfig, level, capacity = 4) {
  const lines = levelcheckOutput.split('\n');
  const head = lines.findIndex((l) => l.startsWith(`level ${level} `));
  if (head < 0) throw new Error(`levelcheck printed no level ${level}`);
  const positions = [];
  for (let i = head + 1; i < lines.length && /^\s+\d+: /.test(lines[i]); ++i)
    positions.push([...lines[i].matchAll(/\[([^\]]*)\]/g)].map((m) => m[1].split(' ').filter(Boolean)));
  const key = (containers) => containers.map((c) => c.join(' ')).sort().join(' | ');
  let state = levelsConfig.levelData[level - 1].ContainerData.map((c) => [...c.TibblesType]);
  if (positions.length < 2 || key(state) !== key(positions[0]))
    throw new Error(`levelcheck's level ${level} does not start from LevelsConfig.json's containers`);
  const moves = [];
  for (let p = 1; p < positions.length; ++p) {
    const want = key(positions[p]);
    let next = null;
    for (let from = 0; from < state.length && !next; ++from)
      for (let to = 0; to < state.length && !next; ++to) {
        const moved = applyMove(state, from, to, capacity);
        if (moved && key(moved) === want) next = { from, to, moved };
      }
    if (!next) throw new Error(`no move leads from position ${p - 1} to ${p} of level ${level}`);
    moves.push([next.from, next.to]);
    state = next.moved;
  }
  return moves;
}

// The containers after the top run of one kind goes from `from` onto `to` (tops are the ends
// of the lists), or null when the move is not allowed.
function applyMove(state, from, to, capacity) {
  const source = state[from], target = state[to];
  if (from === to || source.length === 0) return null;
  const kind = source[source.length - 1];
  let run = 0;
  while (run < source.length && source[source.length - 1 - run] === kind) ++run;
  if (target.length > 0 && target[target.length - 1] !== kind) return null;
  if (target.length + run > capacity) return null;
  const next = state.map((c) => [...c]);
  next[from].splice(source.length - run, run);
  next[to].push(...Array(run).fill(kind));
  return next;
}
