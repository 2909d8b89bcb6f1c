// The web version played in the browser as a phone player would, end to end:
//   node browser_test.mjs SITE WORK REGION_CHECK MIX_CHECK LEVELCHECK CLIPS SPEECH.wav
// A phone held upright with touch only: on a slow line the loading bar fills step by step; the
// start overlay unlocks the suspended audio on the first tap; Cute, two characters dragged onto
// cells, the screenshot changed where they stand and nowhere else on the stage; the game's own mix capture has both on the same bar sample;
// sorting levels 1 and 2 won with touch drags (Purple unlocked); a take recorded from the fake
// microphone and stored whole; the music volume changed; and after a reload the settings, the
// unlock and the take are still there, and the game uses them; turned to landscape the canvas
// and the layout follow; the browser finds the page installable to a home screen; and offline
// it starts from the service worker's cache.
import { execFileSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { startServer, launchBrowser, phonePortrait, sleep, repoRoot } from './browser.mjs';
import { Game, movesFromSolution } from './game.mjs';

const [site, work, regionCheck, mixCheck, levelcheck, clips, speech] = process.argv.slice(2);
if (!speech) {
  console.error('usage: node browser_test.mjs SITE WORK REGION_CHECK MIX_CHECK LEVELCHECK CLIPS SPEECH.wav');
  process.exit(2);
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok' : 'FAIL'}: ${what}`);
  if (!ok) ++failures;
  return ok;
}
// Runs one of the desktop's checkers; its output is shown, its exit status is the verdict.
function checker(what, program, args) {
  try {
    process.stdout.write(execFileSync(program, args, { encoding: 'utf8' }));
    return check(true, what);
  } catch (e) {
    process.stdout.write(e.stdout || '');
    return check(false, what);
  }
}
const shot = (name) => path.join(work, name);
const BAR_FRAMES = 211680;  // one bar of the stage's music: 4.8 s at 44100 Hz
const clip = (side, kind) => {
  for (const ext of ['ogg', 'wav']) {
    const file = path.join(clips, 'Sounds', side, `${kind}.${ext}`);
    try {
      readFileSync(file);
      return file;
    } catch {
      // the other extension
    }
  }
  throw new Error(`no sound for ${side}/${kind} in ${clips}`);
};

// The figure stands on its cell: a box as wide as the cell, from its centre up to 0.6 of the
// cell's height (drawable pixels, which are the screenshot's).
function figureBox(cell) {
  const w = Math.round(cell.w), h = Math.round(cell.h * 0.6);
  return [Math.round(cell.x - w / 2), Math.round(cell.y - h), w, h];
}

const server = await startServer(site);
const browser = await launchBrowser({ micWav: speech });
let page = null, game = null;
try {
  const context = await browser.newContext(phonePortrait);
  // As a phone's browser does, every AudioContext starts suspended until the player touches
  // the page (headless Chromium would let it run at once).
  await context.addInitScript(() => {
    const Base = window.AudioContext;
    window.AudioContext = class extends Base {
      constructor(...args) {
        super(...args);
        this.suspend();
        (window.testAudioContexts ||= []).push(this);
      }
    };
  });
  page = await context.newPage();
  game = await Game.open(page);
  const url = `${server.url}index.html?verbose=1&audio-out=1&no-ui-sounds=1&quality=low`;

  // ---- The loading bar, on a slow line (a fresh visitor of its own): it fills as the code and
  // the first data arrive, and gives way to "Tap to play". ----
  {
    const slow = await browser.newContext(phonePortrait);
    const slowPage = await slow.newPage();
    const cdp = await slow.newCDPSession(slowPage);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 40, downloadThroughput: 2e6, uploadThroughput: 1e6 });
    const seen = [];
    slowPage.goto(`${server.url}index.html?quality=low`).catch(() => {});
    for (let i = 0; i < 200; ++i) {
      await sleep(250);
      const now = await slowPage.evaluate(() => window.loopstagePage && [
        parseFloat(document.getElementById('loading-fill').style.width) || 0,
        !!window.loopstagePage.readyAt]).catch(() => null);
      if (!now) continue;
      if (now[1]) break;
      if (seen[seen.length - 1] !== now[0]) seen.push(now[0]);
    }
    const rising = seen.every((v, i) => i === 0 || v > seen[i - 1]);
    check(seen.filter((v) => v > 0 && v < 100).length >= 3 && rising,
      `the loading bar fills step by step while the game downloads (${seen.map((v) => v.toFixed(0)).join(' ')} %)`);
    check(await slowPage.isVisible('#play').catch(() => false) && !(await slowPage.isVisible('#loading')),
      'then "Tap to play" takes the bar\'s place');
    await slow.close();
  }

  // ---- The start overlay. ----
  await game.load(url);
  check(await page.isVisible('#play'), 'the start overlay offers "Tap to play" once the menu is drawn');
  const size = await page.evaluate(() => [canvas.width, canvas.height, innerWidth, innerHeight, devicePixelRatio]);
  check(size[0] === size[2] * size[4] && size[1] === size[3] * size[4],
    `the canvas fills the page at the pixel ratio (${size[0]}x${size[1]} for ${size[2]}x${size[3]} at ${size[4]})`);
  await page.screenshot({ path: shot('overlay.png') });
  const box = await page.locator('#play').boundingBox();
  await game.finger.tap(box.x + box.width / 2, box.y + box.height / 2);
  await page.waitForFunction(() => document.getElementById('start').hidden, null, { timeout: 5000 });
  const states = await page.evaluate(() => (window.testAudioContexts || []).map((c) => c.state));
  check(states.length > 0 && states.every((s) => s === 'running'), `the first tap resumed the game's audio (${states})`);

  // ---- Cute: two characters dragged onto cells. ----
  await game.tap('@Menu/Cute');
  await game.tap('@TutorialClose');
  await game.idle(1.5);
  const cells = [];
  for (let i = 0; i < 8; ++i) cells.push(await game.locate(`@Cell${i}`));
  await page.screenshot({ path: shot('stage-empty.png') });
  await game.drag('@Pad/Orange', '@Cell2');
  await game.waitForLog(/use_character : \{"Orange":"Cute"\}/);
  await game.idle(1.5);
  await game.drag('@Pad/Red', '@Cell5');
  await game.waitForLog(/use_character : \{"Red":"Cute"\}/);
  // Three bars with both singing, in game time: the capture is rendered in step with it, and a
  // slow machine's frames (over a tenth of a second each) make it run behind the clock.
  const joinedAt = await game.mixFrames();
  await game.waitForMixFrames(joinedAt + 3 * BAR_FRAMES, 300000);
  await page.screenshot({ path: shot('stage-two.png') });
  for (const [i, name] of [[2, 'Orange'], [5, 'Red']])
    checker(`${name} stands on cell ${i}`, regionCheck,
      [shot('stage-empty.png'), shot('stage-two.png'), ...figureBox(cells[i]).map(String), '12', '255', `Cell${i}`]);
  for (const i of [0, 1, 3, 4, 6, 7].filter((n) => cells[n]))
    checker(`cell ${i} is still empty`, regionCheck,
      [shot('stage-empty.png'), shot('stage-two.png'), ...figureBox(cells[i]).map(String), '0', '6', `Cell${i}`]);

  // ---- The mix, from the game's own capture. ----
  writeFileSync(shot('mix.wav'), await game.mixCapture());
  checker('the two characters start on the same bar sample, no gap or click', mixCheck,
    ['pair', shot('mix.wav'), clip('Cute', 'Orange'), clip('Cute', 'Red'), String(BAR_FRAMES)]);

  // ---- Sorting: levels 1 and 2 won with touch drags; level 2 unlocks Purple. ----
  const levels = JSON.parse(readFileSync(path.join(repoRoot, 'resources', 'LevelsConfig.json'), 'utf8'));
  await game.tap('@HomeButton');
  await game.tap('@Menu/Sorting');
  for (const level of [1, 2]) {
    const solution = execFileSync(levelcheck, ['--resources', path.join(repoRoot, 'resources'), '--solution', String(level)],
      { encoding: 'utf8' });
    for (const [from, to] of movesFromSolution(solution, levels, level)) {
      await game.drag(`@Container${from}`, `@Container${to}`, 0.4);
      await game.idle(0.5);
    }
    await game.waitForLog(new RegExp(`sorting_complete : \\{"${level - 1}"`));
    if (level === 1) {
      await game.idle(7);
      await game.tap('@NextLevelButton');
      await game.idle(1);
    }
  }
  await game.waitForLog(/character_unlocked : \{"Purple":"Cute"\}/);
  await game.idle(7);
  await page.screenshot({ path: shot('sorting-result.png') });
  await game.tap('@MenuButton');
  await game.idle(1.5);

  // ---- Creative: a take from the fake microphone. ----
  await game.tap('@HomeButton');
  await game.tap('@Menu/Creative');
  await game.idle(1);
  await game.tap('@Pad/Orange');
  await game.tap('@RecorderRecord');
  await game.waitForLog(/record_clicked : \{"Orange"/);
  // A take stops by itself after 5 s of sound and is then stored.
  const take = await game.waitForStoredFile('Recordings/Creative/Orange.wav', 180000);
  await game.tap('@RecorderClose');
  await game.idle(1);
  check(take !== null, 'the take is stored in the browser');
  if (take) {
    writeFileSync(shot('take.wav'), take);
    check(take.length === 441044 && take.toString('ascii', 0, 4) === 'RIFF',
      `the take is a whole 5-s WAV (${take.length} bytes)`);
    let sum = 0;
    const samples = (take.length - 44) / 2;
    for (let i = 0; i < samples; ++i) sum += (take.readInt16LE(44 + 2 * i) / 32768) ** 2;
    const rms = Math.sqrt(sum / samples);
    check(rms > 0.01, `the take holds what the microphone heard (RMS ${rms.toFixed(4)})`);
  }

  // ---- Settings: the music volume turned down. ----
  await game.tap('@SettingsButton');
  const slider = await game.locate('@MusicVolume');
  const r = await game.ratio();
  await game.finger.drag((slider.x + slider.w * 0.45) / r, slider.y / r, (slider.x - slider.w * 0.3) / r, slider.y / r, 0.5);
  await page.screenshot({ path: shot('settings.png') });
  await game.tap('@SettingsClose');
  await game.idle(0.5);
  const unlocked = await game.storedPrefs();
  check(unlocked && unlocked.CharacterUnlocked_Cute_Purple === 1, 'the Purple unlock is stored');

  // ---- Reload at once, as a player closing the tab would: the page's hiding saves the
  // settings; everything is still there, and the game uses it. ----
  const logStart = game.log.lines.length;
  await game.load(url);
  const box2 = await page.locator('#play').boundingBox();
  await game.finger.tap(box2.x + box2.width / 2, box2.y + box2.height / 2);
  await page.waitForFunction(() => document.getElementById('start').hidden, null, { timeout: 5000 });
  const after = await game.waitForPrefs((p) => typeof p.MusicVolume === 'number', 10000);
  const volume = after && after.MusicVolume;
  check(typeof volume === 'number' && volume < 0.6, `the lowered music volume survived the reload (${volume})`);
  check(after && after.CharacterUnlocked_Cute_Purple === 1, 'the Purple unlock survived the reload');
  const takeAfter = await game.storedFile('Recordings/Creative/Orange.wav');
  check(take && takeAfter && take.equals(takeAfter), 'the take survived the reload byte for byte');
  await game.tap('@Menu/Cute');
  await game.idle(2);
  const tutorialAgain = await game.locate('@TutorialClose', 500).then(() => true, () => false);
  check(!tutorialAgain, 'after the reload the tutorial, seen once, does not show again');
  if (tutorialAgain) await game.tap('@TutorialClose');
  await game.drag('@Pad/Purple', '@Cell3');
  check(await game.log.waitFor(/use_character : \{"Purple":"Cute"\}/, 15000, logStart).then(() => true, () => false),
    'after the reload the unlocked Purple can be placed');
  await game.tap('@HomeButton');
  await game.tap('@Menu/Creative');
  await game.idle(1);
  await game.drag('@Pad/Orange', '@Cell2');
  check(await game.log.waitFor(/use_character : \{"Orange":"Creative"\}/, 15000, logStart).then(() => true, () => false),
    'after the reload Orange has its take and can be placed');

  // ---- The phone turned on its side: the canvas and the layout follow. ----
  const upright = [await game.locate('@Cell0'), await game.locate('@Cell7')];
  await page.setViewportSize({ width: 780, height: 360 });
  await game.idle(1.5);
  const turned = await page.evaluate(() => [canvas.width, canvas.height]);
  check(turned[0] === 1560 && turned[1] === 720, `the canvas follows the turn to landscape (${turned})`);
  const sideways = [await game.locate('@Cell0'), await game.locate('@Cell7')];
  const span = (cells) => cells[1].x - cells[0].x;
  check(sideways.every((c) => c.x > 0 && c.x < 1560 && c.y > 0 && c.y < 720) && span(sideways) > span(upright),
    `the stage is laid out again for landscape (cells 0 to 7 span ${span(upright)} px upright, ${span(sideways)} px sideways)`);
  await page.screenshot({ path: shot('landscape.png') });

  // ---- Offline: once the service worker holds the site, the game starts without a network. ----
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 120000 });
  const kept = await page.waitForFunction(async () => {
    const version = new URL(navigator.serviceWorker.controller.scriptURL).searchParams.get('v');
    const cache = await caches.open('loopstage-' + version);
    const site = await (await fetch('precache.json', { cache: 'no-cache' })).json();
    const data = site.files.filter((f) => f.path.startsWith('data/'));
    const held = await Promise.all(data.map((f) => cache.match(f.path).then((r) => !!r)));
    return held.every(Boolean) && data.length;
  }, null, { timeout: 180000, polling: 1000 }).then((h) => h.jsonValue(), () => 0);
  check(kept > 0, `the service worker keeps all of the site's data (${kept} files)`);
  // The browser's own verdict on "Add to home screen" (a test's browser profile is always a
  // private one, which is the only objection allowed).
  const devtools = await context.newCDPSession(page);
  const manifest = await devtools.send('Page.getAppManifest');
  check(manifest.errors.length === 0 && manifest.url.endsWith('/manifest.webmanifest'),
    `the manifest reads without errors (${JSON.stringify(manifest.errors)})`);
  const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
  const objections = installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito');
  check(objections.length === 0, `the page can be installed to a home screen (${objections.join(', ') || 'no objection'})`);
  await context.setOffline(true);
  const offlineFrom = game.log.lines.length;
  await game.load(url);
  check(await page.isVisible('#play'), 'offline, the page starts from the service worker\'s cache');
  const last = await game.waitForPrefs((p) => typeof p.MusicVolume === 'number', 10000);
  check(last && last.MusicVolume === volume, `the game kept the volume through its own next save (${last && last.MusicVolume})`);
  const box3 = await page.locator('#play').boundingBox();
  await game.finger.tap(box3.x + box3.width / 2, box3.y + box3.height / 2);
  await game.tap('@Menu/Cute');
  await game.idle(3);
  const missing = game.log.lines.slice(offlineFrom).filter((l) => /cannot fetch|Resource not found/.test(l));
  check(missing.length === 0, `offline, the stage finds all its data (${missing.length} lines of missing data${missing.length ? ': ' + missing[0] : ''})`);
  await context.setOffline(false);
} catch (e) {
  console.log(`FAIL: ${e.stack || e}`);
  ++failures;
  if (page) await page.screenshot({ path: shot('failure.png') }).catch(() => {});
} finally {
  if (failures && game) console.log(`the game's last log lines:\n  ${game.log.lines.slice(-40).join('\n  ')}`);
  await browser.close();
  server.stop();
}
console.log(failures ? `browser test: ${failures} failure(s)` : 'browser test: every check passed');
process.exit(failures ? 1 : 0);
