// What the browser tests and the web benchmark share: the static server of the built site, the
// system's Chromium driven by playwright-core, real touch input, and reading what the game
// keeps in the browser (its files in IndexedDB, the mix it captured).
import { spawn, execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..');

// Serves SITE with web/serve.py on a free port of 127.0.0.1; resolves to { url, stop }.
// `isolation: false` serves it as a host that cannot send the isolation headers.
export function startServer(site, { isolation = true } = {}) {
  return new Promise((resolve, reject) => {
    const args = [path.join(repoRoot, 'web', 'serve.py'), site, '0', ...(isolation ? [] : ['--no-isolation'])];
    const server = spawn('python3', args, {
      stdio: ['ignore', 'pipe', 'pipe'],
      env: { ...process.env, LOOPSTAGE_SERVE_QUIET: '1' },
    });
    let output = '';
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const m = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(output);
      if (m) resolve({ url: m[1], stop: () => server.kill('SIGTERM') });
    });
    server.stderr.on('data', (chunk) => process.stderr.write(chunk));
    server.on('exit', (code) => reject(new Error(`serve.py exited (${code}) before serving: ${output}`)));
  });
}

// The Chromium to drive: LOOPSTAGE_CHROMIUM when set, else the one on PATH.
export function findChromium() {
  const chosen = process.env.LOOPSTAGE_CHROMIUM;
  if (chosen) {
    if (!existsSync(chosen)) throw new Error(`LOOPSTAGE_CHROMIUM=${chosen} does not exist`);
    return chosen;
  }
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH (scripts/test installs Debian\'s chromium)');
}

// Headless Chromium drawing WebGL 2 in software, with no network beyond this machine, and a
// fake microphone that plays `micWav` (when given) in a loop, allowed without asking.
export async function launchBrowser({ micWav } = {}) {
  const args = [
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--no-first-run', '--disable-features=MediaRouter,OptimizationHints',
    '--autoplay-policy=user-gesture-required',
    '--use-fake-device-for-media-stream', '--use-fake-ui-for-media-stream',
  ];
  if (micWav) args.push(`--use-file-for-fake-audio-capture=${micWav}`);
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: findChromium(), headless: true, args });
}

// A phone held upright: 360 x 780 CSS pixels (9:19.5) at two device pixels each, touch only.
export const phonePortrait = {
  viewport: { width: 360, height: 780 },
  deviceScaleFactor: 2,
  isMobile: true,
  hasTouch: true,
};

// Real touch events, as a finger makes them, through the browser's input pipeline. Points are
// in CSS pixels from the page's top-left corner.
export class Finger {
  constructor(cdp) {
    this.cdp = cdp;
  }

  static async on(page) {
    return new Finger(await page.context().newCDPSession(page));
  }

  async touch(type, x, y) {
    const touchPoints = type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 6, radiusY: 6, force: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await sleep(60);
    await this.touch('touchEnd', x, y);
  }

  // Presses at (x1, y1), slides to (x2, y2) over `seconds`, holds a moment, lifts.
  async drag(x1, y1, x2, y2, seconds = 0.5) {
    await this.touch('touchStart', x1, y1);
    await sleep(80);
    const steps = Math.max(4, Math.round(seconds * 30));
    for (let i = 1; i <= steps; ++i) {
      const t = i / steps;
      await this.touch('touchMove', x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
      await sleep((seconds * 1000) / steps);
    }
    await sleep(120);
    await this.touch('touchEnd', x2, y2);
  }
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Every line the page and the game print, kept in order; `waitFor` waits for a line to match.
export class ConsoleLog {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on('console', (message) => this.add(message.text()));
    page.on('pageerror', (error) => this.add(`pageerror: ${error.message}`));
  }

  add(line) {
    this.lines.push(line);
    if (process.env.LOOPSTAGE_WEB_ECHO === '1') console.log(`  page| ${line}`);
    this.waiters = this.waiters.filter((w) => !(w.pattern.test(line) && (w.resolve(line), true)));
  }

  has(pattern) {
    return this.lines.some((line) => pattern.test(line));
  }

  // Resolves with the first line (already seen or still to come) matching `pattern`.
  waitFor(pattern, timeoutMs = 30000, from = 0) {
    const seen = this.lines.slice(from).find((line) => pattern.test(line));
    if (seen) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const waiter = { pattern, resolve };
      this.waiters.push(waiter);
      setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        reject(new Error(`no console line matched ${pattern} within ${timeoutMs} ms`));
      }, timeoutMs);
    });
  }
}
