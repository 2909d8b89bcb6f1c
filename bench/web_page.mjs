// What the web version costs a player, measured in the system's headless Chromium (SwiftShader)
// against the site served on 127.0.0.1 by web/serve.py:
//   node bench/web_page.mjs [--site DIR] [--runs N] [--mix-check PATH [--resources DIR]]
// - bytes downloaded before the menu is playable, as the server sent them (gzip where a static
//   host compresses), and the whole site, as stored and as served;
// - page load (navigation start) to the menu drawn, on a first visit and on a later one (the
//   service worker's cache);
// - frames per second with eight characters singing, at 1280x720 and 720x1280;
// - the bar starts of two characters in the game's own capture of the mix (with --mix-check),
//   against the loops the page plays (the site's data/, or --resources).
// playwright-core comes from tests/web (npm ci --prefix tests/web). Prints a Markdown table.
import { request } from 'node:http';
import { execFileSync } from 'node:child_process';
import { readdirSync, statSync, writeFileSync, mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { startServer, launchBrowser, ConsoleLog, sleep, repoRoot } from '../tests/web/browser.mjs';

const options = { site: path.join(repoRoot, 'build-web', 'site'), runs: 3, mixCheck: null, resources: null };
for (let i = 2; i < process.argv.length; ++i) {
  const [name, value] = [process.argv[i], process.argv[i + 1]];
  if (name === '--site') options.site = value;
  else if (name === '--runs') options.runs = Number(value);
  else if (name === '--mix-check') options.mixCheck = value;
  else if (name === '--resources') options.resources = value;
  else {
    console.error(`unknown option ${name}`);
    process.exit(2);
  }
  ++i;
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';
const fillEightCells = ['Orange Cell0', 'Red Cell1', 'Silver Cell2', 'Green Cell3', 'Gray Cell4', 'Brown Cell5',
  'Lime Cell6', 'Sky Cell7'].map((s) => { const [k, c] = s.split(' '); return `drag @Pad/${k} @${c} 0.3`; });

// The bytes the server sends for `file` to a browser that accepts gzip.
function servedSize(base, file) {
  return new Promise((resolve, reject) => {
    const req = request(new URL(file, base), { headers: { 'Accept-Encoding': 'gzip' } }, (res) => {
      let n = 0;
      res.on('data', (chunk) => { n += chunk.length; });
      res.on('end', () => resolve(n));
    });
    req.on('error', reject);
    req.end();
  });
}

function siteFiles(dir, prefix = '') {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) => e.isDirectory()
    ? siteFiles(path.join(dir, e.name), `${prefix}${e.name}/`)
    : [`${prefix}${e.name}`]);
}

// One load of the page in `context`: the time to the menu drawn, and the bytes each response
// had on the wire (headers included) when it finished before then.
async function load(context, url) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  const finished = [];
  const urls = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.loadingFinished', (e) => finished.push({ at: Date.now(), bytes: e.encodedDataLength, url: urls.get(e.requestId) }));
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => window.loopstagePage && (window.loopstagePage.readyAt || window.loopstagePage.failed),
    null, { timeout: 120000 });
  const { readyAt, failed } = await page.evaluate(() => window.loopstagePage);
  if (failed) throw new Error(`the page did not start: ${failed}`);
  const readyWall = started + readyAt;  // readyAt counts from the navigation's start
  const before = finished.filter((f) => f.at <= readyWall + 50);
  const bytes = before.reduce((s, f) => s + f.bytes, 0);
  const files = before.filter((f) => f.bytes > 0).sort((a, b) => b.bytes - a.bytes)
    .map((f) => `${new URL(f.url).pathname.slice(1) || '/'} ${(f.bytes / 1e6).toFixed(2)}`);
  return { page, ms: readyAt, bytes, files };
}

async function tapToPlay(page) {
  const box = await page.locator('#play').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

// The page with a game script given the way a test gives one (answered by the browser).
async function pageWithScript(browser, contextOptions, server, lines, query) {
  const context = await browser.newContext(contextOptions);
  await context.route('**/scripts/bench.script', (r) => r.fulfill({ body: lines.join('\n') + '\n', contentType: 'text/plain' }));
  const page = await context.newPage();
  const log = new ConsoleLog(page);
  await page.goto(`${server.url}index.html?script=bench.script&verbose=1${query}`);
  await page.waitForFunction(() => window.loopstagePage && (window.loopstagePage.readyAt || window.loopstagePage.failed),
    null, { timeout: 120000 });
  await tapToPlay(page);
  return { context, page, log };
}

async function frameRate(browser, server, width, height, query = '') {
  const script = ['wait 1', 'tap @Menu/Cute', 'frames 5', 'tap @TutorialClose', 'frames 10', ...fillEightCells, 'wait 600'];
  const { context, page, log } = await pageWithScript(browser,
    { viewport: { width, height }, deviceScaleFactor: 1, hasTouch: true }, server, script, query);
  await log.waitFor(/use_character : \{"Sky":"Cute"\}/, 120000);
  await sleep(2000);
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    const step = (now) => {
      ++frames;
      if (now - start < 10000) requestAnimationFrame(step);
      else resolve((frames - 1) / ((now - start) / 1000));
    };
    requestAnimationFrame(step);
  }));
  await context.close();
  return fps;
}

async function barStarts(browser, server) {
  const script = ['wait 1', 'tap @Menu/Cute', 'frames 5', 'tap @TutorialClose', 'frames 10', 'drag @Pad/Orange @Cell2 0.5',
    'wait 2', 'drag @Pad/Red @Cell5 0.5', 'wait 16'];
  const { context, page, log } = await pageWithScript(browser,
    { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1, hasTouch: true }, server, script,
    '&audio-out=1&no-ui-sounds=1');
  await log.waitFor(/use_character : \{"Red":"Cute"\}/, 120000);
  await sleep(17000);
  const wav = Buffer.from(await page.evaluate(() => Array.from(window.Module.loopstageMixCapture())));
  await context.close();
  const file = path.join(mkdtempSync(path.join(os.tmpdir(), 'web-bench-')), 'mix.wav');
  writeFileSync(file, wav);
  const clip = (kind) => path.join(options.resources || path.join(options.site, 'data'), 'Sounds', 'Cute', `${kind}.ogg`);
  try {
    return execFileSync(options.mixCheck, ['pair', file, clip('Orange'), clip('Red'), '211680'], { encoding: 'utf8' });
  } catch (e) {
    return `${e.stdout || ''}(the check failed)`;
  }
}

// Others' builds share the machine: the load average goes with every figure.
const loadAtStart = os.loadavg()[0];
const server = await startServer(options.site);
const browser = await launchBrowser();
const rows = [];
try {
  const files = siteFiles(options.site);
  let stored = 0, served = 0;
  for (const f of files) {
    stored += statSync(path.join(options.site, f)).size;
    served += await servedSize(server.url, f);
  }
  rows.push(['the whole site', `${mb(stored)} stored, ${mb(served)} served (${files.length} files)`]);

  const phone = { viewport: { width: 360, height: 780 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
  const cold = [], warm = [], bytes = [];
  let firstFiles = [];
  for (let run = 0; run < options.runs; ++run) {
    const context = await browser.newContext(phone);
    const first = await load(context, server.url);
    cold.push(first.ms);
    bytes.push(first.bytes);
    firstFiles = first.files;
    await first.page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 120000 });
    await first.page.close();
    const again = await load(context, server.url);
    warm.push(again.ms);
    await context.close();
  }
  rows.push(['bytes downloaded before the menu is playable (first visit)', `${mb(median(bytes))} (runs: ${bytes.map(mb).join(', ')})`]);
  rows.push(['of which the largest (MB on the wire)', firstFiles.slice(0, 6).join(', ')]);
  rows.push(['page load to the menu drawn, first visit, 360×780 at 2×', `${median(cold).toFixed(0)} ms (runs: ${cold.map((x) => x.toFixed(0)).join(', ')})`]);
  rows.push(['the same, a later visit (from the service worker\'s cache)', `${median(warm).toFixed(0)} ms (runs: ${warm.map((x) => x.toFixed(0)).join(', ')})`]);

  // The picture quality the game chooses for the browser, then the low one a player can pick.
  for (const [quality, query] of [['auto', ''], ['low', '&quality=low']])
    for (const [w, h] of [[1280, 720], [720, 1280]]) {
      const runs = [];
      for (let run = 0; run < options.runs; ++run) runs.push(await frameRate(browser, server, w, h, query));
      rows.push([`frame rate, 8 characters, ${w}×${h}, quality ${quality}`,
        `${median(runs).toFixed(1)} fps (runs: ${runs.map((x) => x.toFixed(1)).join(', ')})`]);
    }

  if (options.mixCheck) {
    const report = await barStarts(browser, server);
    const m = /second character starts at sample (\d+), (-?\d+) from/.exec(report);
    rows.push(['bar starts of two characters in the mix', m ? `${m[2]} samples apart (${report.includes('pair: both') ? 'the whole mix checked' : 'the mix check failed'})` : 'not found']);
    process.stderr.write(report);
  }
} finally {
  await browser.close();
  server.stop();
}
rows.push(['load average (1 min) at the start and the end', `${loadAtStart.toFixed(1)}, ${os.loadavg()[0].toFixed(1)} (${os.cpus().length} cores)`]);
console.log('| figure | measured |\n|---|---|');
for (const [name, value] of rows) console.log(`| ${name} | ${value} |`);
// The browser's and the server's handles can keep node waiting after the table.
process.exit(0);
