// The web.* tests: GIORNATA's page in headless Chromium, held against the headless machine.
//   node web_test.mjs CASE --site DIR --expect WEB_EXPECT --chromium PATH --work DIR
// Exit status 0 passed, 1 failed, 77 skipped (with the reason on the first line).
import { spawnSync } from 'node:child_process';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { H, W, canvas, fail, launch, loadPuppeteer, parseArgs, serve, sleep, until } from './harness.mjs';

const args = parseArgs(process.argv.slice(2));
const name = args._[0];
const puppeteer = await loadPuppeteer();

// ---- The headless machine's pictures.
let expectRuns = 0;
// The frames after each turn of the hand (web_expect's PLACE:TURNS steps), and the arrow.
function expect(steps) {
  mkdirSync(args.work, { recursive: true });
  const out = path.join(args.work, `expect-${expectRuns++}.rgb`);
  const r = spawnSync(args.expect, [out, ...steps], { encoding: 'utf8' });
  if (r.status !== 0) fail(`web_expect ${steps.join(' ')}: ${r.stderr || r.error}`);
  const { frames, arrow } = JSON.parse(r.stdout);
  const bytes = readFileSync(out);
  const size = W * H * 3;
  return { frames: Array.from({ length: frames }, (_, i) => bytes.subarray(i * size, (i + 1) * size)), arrow };
}
const turnsOf = (steps) => steps.reduce((n, s) => n + Number(s.split(':')[1]), 0);

let arrow = null;  // the driver's arrow: rows of 'X' black, '.' white, ' ' what lies beneath

// How many pixels of the canvas differ from the frame, outside the arrow's rectangle at each of
// masks ([x, y] of its tip); and the first of them.
function differences(rgba, frame, masks = []) {
  let n = 0, first = null;
  for (let y = 0; y < H; ++y) {
    for (let x = 0; x < W; ++x) {
      if (masks.some(([mx, my]) => x >= mx && x < mx + arrow[0].length && y >= my && y < my + arrow.length)) continue;
      const i = y * W + x;
      if (rgba[4 * i] !== frame[3 * i] || rgba[4 * i + 1] !== frame[3 * i + 1] || rgba[4 * i + 2] !== frame[3 * i + 2]) {
        if (!first) first = `(${x}, ${y}): canvas ${rgba.subarray(4 * i, 4 * i + 3).join(',')}, expected ${frame.subarray(3 * i, 3 * i + 3).join(',')}`;
        ++n;
      }
    }
  }
  return { n, first };
}
const same = (rgba, frame, masks) => differences(rgba, frame, masks).n === 0;

// Whether the driver's arrow is drawn with its tip at (ax, ay), over the frame beneath it.
function arrowAt(rgba, frame, ax, ay) {
  for (let r = 0; r < arrow.length; ++r) {
    for (let c = 0; c < arrow[r].length; ++c) {
      const x = ax + c, y = ay + r;
      if (x >= W || y >= H) continue;
      const i = y * W + x, k = arrow[r][c];
      const want = k === 'X' ? [0, 0, 0] : k === '.' ? [255, 255, 255] : [...frame.subarray(3 * i, 3 * i + 3)];
      if (rgba[4 * i] !== want[0] || rgba[4 * i + 1] !== want[1] || rgba[4 * i + 2] !== want[2]) return false;
    }
  }
  return true;
}

// The candidate among frames (index into it) that the canvas shows, masks aside; -1: none.
function which(rgba, frames, masks) {
  return frames.findIndex((f) => same(rgba, f, masks));
}

// ---- The page.
async function open(browser, url) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error(`page error: ${e.message}`));
  await page.goto(url);
  await until(() => page.evaluate(() => !document.getElementById('screen').hidden), 10000, 'the canvas');
  return page;
}

const places = {
  'day-': [210, 150], 'day+': [310, 150], 'month-': [210, 190], 'month+': [310, 190],
  'year-': [210, 230], 'year+': [310, 230], away: [100, 100],
};

// The pointer to screen pixel (x, y) of the canvas (at its scale), or anywhere on the page.
async function point(page, x, y) {
  const c = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / 640 };
  });
  await page.mouse.move(c.left + (x + 0.5) * c.scale, c.top + (y + 0.5) * c.scale);
}

// Start-up as the headless machine shows it, the arrow where the program put it.
async function startUp(page) {
  const ref = expect(['away:1']);
  arrow = ref.arrow;
  await until(async () => same((await canvas(page)).rgba, ref.frames[0], [[100, 100]]), 10000, 'the start-up picture');
  if (!arrowAt((await canvas(page)).rgba, ref.frames[0], 100, 100)) fail('the arrow is not drawn at (100, 100) after start-up');
}

// Rests the pointer on a button until the canvas shows a step of it (the headless picture
// after 1 to `most` turns there after the hand so far); returns the frames and how many steps.
async function restUntilStep(page, steps, place, most = 3) {
  const ref = expect([...steps, `${place}:${most}`]);
  const base = turnsOf(steps);
  const [x, y] = places[place];
  if (same(ref.frames[base + 1], ref.frames[base].subarray(0), [])) fail(`a step of ${place} changes nothing on the headless machine`);
  await point(page, x, y);
  const cands = ref.frames.slice(base + 1, base + 1 + most);
  const j = await until(async () => which((await canvas(page)).rgba, cands, [[x, y]]) + 1, 10000, `a step of ${place}`);
  return { ref, base, j };
}

// After a hand that ended with the pointer at (ax, ay), the canvas settled: which of the
// candidate frames it shows (1-based count of steps), failing with the nearest difference.
async function settled(page, frames, base, most, ax, ay, what) {
  const { rgba } = await canvas(page);
  const cands = frames.slice(base + 1, base + 1 + most);
  const j = which(rgba, cands, [[ax, ay]]);
  if (j < 0) {
    const d = differences(rgba, cands[0], [[ax, ay]]);
    fail(`${what}: the canvas is none of the headless pictures after 1..${most} steps (after 1: ${d.n} pixels differ, first ${d.first})`);
  }
  if (!arrowAt(rgba, cands[j], ax, ay)) fail(`${what}: the arrow is not drawn at (${ax}, ${ay})`);
  return j + 1;
}

const cases = {
  // Each "-" and "+" in turn: resting on it steps its field, and every picture on the way is the
  // headless machine's after the same hand, the arrow aside; the arrow is the driver's.
  async hand(browser, url) {
    const page = await open(browser, url);
    await startUp(page);
    const steps = [];
    for (const place of ['day-', 'day+', 'month-', 'month+', 'year-', 'year+']) {
      // Reading the canvas back takes a while: a few steps may come before the pointer leaves.
      const most = 8;
      const { ref, base } = await restUntilStep(page, steps, place, most);
      await point(page, 100, 100);
      await sleep(400);  // several loop turns: nothing more may step
      const k = await settled(page, ref.frames, base, most, 100, 100, `after resting on ${place}`);
      steps.push(`${place}:${k}`, 'away:1');
    }
    console.log(`hand: ${steps.join(' ')}`);
  },

  // Off the canvas, nothing steps: the pointer goes from "+" straight to the page beside it.
  async away(browser, url) {
    const page = await open(browser, url);
    await startUp(page);
    const { ref, base } = await restUntilStep(page, [], 'day+', 12);
    const c = await canvas(page);
    await page.mouse.move(c.left - 40, c.top + 150.5);
    await sleep(150);
    const a = await settled(page, ref.frames, base, 12, 0, 150, 'just off the canvas');
    await sleep(700);
    const b = await settled(page, ref.frames, base, 12, 0, 150, 'off the canvas for 700 ms');
    if (b !== a) fail(`the day stepped ${b - a} times with the pointer off the canvas`);
  },

  // In a hidden tab nothing steps, and back in view nothing steps until the pointer moves. The
  // tab stays hidden for 1.5 s, some 20 loop turns; while it is being hidden it may step, at
  // most once for every 50 ms that takes (a loop turn is longer).
  async hidden(browser, url) {
    const page = await open(browser, url);
    await startUp(page);
    const most = 60;
    const { ref, base } = await restUntilStep(page, [], 'day+', most);
    const j = await settled(page, ref.frames, base, most, 310, 150, 'resting on day +');
    const t0 = Date.now();
    const other = await browser.newPage();
    await other.bringToFront();
    if (await page.evaluate(() => document.visibilityState) !== 'hidden') fail('the tab did not become hidden');
    const hiding = Date.now() - t0;
    await sleep(1500);
    await page.bringToFront();
    await sleep(100);
    // The driver went to the edge nearest the pointer: (310, 150) is nearest the top.
    const a = await settled(page, ref.frames, base, most, 310, 0, 'back from a hidden tab');
    const allowed = 1 + Math.ceil(hiding / 50);
    if (a - j > allowed) fail(`the day stepped ${a - j} times while the tab was being hidden (${hiding} ms) and hidden`);
    await sleep(500);
    const b = await settled(page, ref.frames, base, most, 310, 0, 'in view again, the pointer still');
    if (b !== a) fail(`the day stepped ${b - a} times in view before the pointer moved`);
    await point(page, 311, 150);
    await until(async () => which((await canvas(page)).rgba, ref.frames.slice(base + b + 1, base + most + 1), [[311, 150]]) >= 0,
                5000, 'a step once the pointer moved again');
  },

  // In a larger window the canvas is shown at the largest whole CSS scale that fits, every
  // screen pixel a sharp square of scale x scale on the page, and the pointer maps through it.
  async scale(browser, url) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1400, height: 1000 });
    await page.goto(url);
    await until(() => page.evaluate(() => !document.getElementById('screen').hidden), 10000, 'the canvas');
    await startUp(page);
    const k = await page.evaluate(() => document.getElementById('screen').getBoundingClientRect().width / 640);
    if (k !== 2) fail(`in a 1400 x 1000 window the canvas is at ${k}x, not 2x`);
    await restUntilStep(page, [], 'day+', 12);  // point() puts the pointer in the middle of the pixel's square
    await point(page, 100, 100);
    await sleep(300);
    const { rgba, left, top } = await canvas(page);
    const shot = await page.screenshot({ clip: { x: left, y: top, width: 1280, height: 960 }, encoding: 'base64' });
    // The screenshot's pixels, read back through an image in a page of their own.
    const reader = await browser.newPage();
    const seen = Buffer.from(await reader.evaluate(async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const bytes = g.getImageData(0, 0, c.width, c.height).data;
      let s = '';
      for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return btoa(s);
    }, shot), 'base64');
    let bad = 0, first = null;
    for (let y = 0; y < 960; ++y) {
      for (let x = 0; x < 1280; ++x) {
        const i = 4 * (y * 1280 + x), j = 4 * ((y >> 1) * 640 + (x >> 1));
        if (seen[i] !== rgba[j] || seen[i + 1] !== rgba[j + 1] || seen[i + 2] !== rgba[j + 2]) {
          if (!first) first = `(${x}, ${y}) on the page shows ${seen.subarray(i, i + 3).join(',')}, its pixel is ${rgba.subarray(j, j + 3).join(',')}`;
          ++bad;
        }
      }
    }
    if (bad) fail(`${bad} page pixels are not their screen pixel's colour at 2x: first ${first}`);
  },

  // The tone (the toolkit's beep; the date window itself never sounds): nothing until the page
  // has had a gesture, then a square wave at the program's pitch, and silence at nosound.
  async tone(browser, url) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const Real = window.AudioContext;
      window.__audio = { contexts: [], oscillators: [], gains: [] };
      window.AudioContext = class extends Real {
        constructor(...a) {
          super(...a);
          window.__audio.contexts.push(this);
        }
        createOscillator() {
          const o = super.createOscillator();
          window.__audio.oscillators.push(o);
          return o;
        }
        createGain() {
          const g = super.createGain();
          window.__audio.gains.push(g);
          return g;
        }
      };
    });
    await page.goto(url);
    await until(() => page.evaluate(() => !document.getElementById('screen').hidden), 10000, 'the canvas');
    await page.evaluate(() => Module.giornataTone(1000));
    if (await page.evaluate(() => window.__audio.contexts.length) !== 0) fail('sound started before any gesture');
    await page.mouse.click(10, 10);  // on the page, beside the canvas
    const after = () => page.evaluate(() => {
      const { contexts, oscillators, gains } = window.__audio;
      const o = oscillators[0], g = gains[0];
      return { contexts: contexts.length, type: o?.type, hz: o?.frequency.value, gain: g?.gain.value };
    });
    await until(async () => (await after()).contexts === 1, 5000, 'Web Audio after the click');
    await sleep(100);  // the values set "at the current time" land at the next render quantum
    let a = await after();
    if (a.type !== 'square' || a.hz !== 1000 || !(a.gain > 0)) fail(`after the click: ${JSON.stringify(a)}, not a 1000 Hz square wave`);
    await page.evaluate(() => Module.giornataTone(0));
    await sleep(100);
    a = await after();
    if (a.gain !== 0) fail(`after nosound the gain is ${a.gain}`);
  },

  // The left button held on the close box ends the program (the right one does not); the page
  // says so and offers to start again, which starts it afresh.
  async close(browser, url) {
    const page = await open(browser, url);
    await startUp(page);
    await point(page, 170, 90);
    // The right button is the driver's button 1: held there it never quits.
    await page.mouse.down({ button: 'right' });
    await sleep(600);
    await page.mouse.up({ button: 'right' });
    if (await page.evaluate(() => document.getElementById('status').textContent !== '')) fail('the right button ended the program');
    await page.mouse.down();
    await until(() => page.evaluate(() => document.getElementById('status').textContent.includes('ended')), 10000,
                'the end of the program');
    await page.mouse.up();
    const s = await page.evaluate(() => ({
      status: document.getElementById('status').textContent,
      canvas: document.getElementById('screen').hidden,
      again: document.getElementById('again').hidden,
    }));
    if (s.status !== 'GIORNATA has ended (exit status 0).') fail(`the page says "${s.status}"`);
    if (!s.canvas || s.again) fail('the canvas is still shown, or there is no offer to start again');
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    await until(() => page.evaluate(() => !document.getElementById('screen').hidden), 10000, 'the canvas after starting again');
    await startUp(page);
  },

  // The failure path: no canvas to draw on. The texts are on the page, a key ends it, status 1.
  async failure(browser, url) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(() => { HTMLCanvasElement.prototype.getContext = () => null; });
    await page.goto(url);
    const want = "Graphics error: no graphics display could be opened: the page's canvas cannot be drawn on (the browser gave no 2D context)\nPress any key to halt:\n";
    await until(() => page.evaluate(() => document.getElementById('text').textContent.includes('halt:')), 10000, 'the key prompt');
    const text = await page.evaluate(() => document.getElementById('text').textContent);
    if (text !== want) fail(`the text screen shows ${JSON.stringify(text)}`);
    await sleep(200);
    if (await page.evaluate(() => document.getElementById('status').textContent) !== '') fail('the program ended before a key');
    await page.keyboard.press('x');
    await until(() => page.evaluate(() => document.getElementById('status').textContent === 'GIORNATA has ended (exit status 1).'),
                5000, 'the end with status 1');
  },

  // Without shared memory the page says what is wrong and never starts the program: opened
  // from a file, and served without the headers with the service worker kept out.
  async no_shared_memory(browser, url, site) {
    const page = await browser.newPage();
    await page.goto(pathToFileURL(path.join(site, 'index.html')).href);
    const said = () => page.evaluate(() => document.getElementById('status').textContent);
    await until(async () => (await said()).includes('no shared memory'), 5000, 'the message for a file');
    if (!(await said()).includes('file')) fail(`opened from a file, the page says "${await said()}"`);
    const plain = await serve(site, { isolation: false });
    try {
      const p2 = await browser.newPage();
      await p2.setBypassServiceWorker(true);
      let loads = 0;
      p2.on('load', () => ++loads);
      await p2.goto(plain.url);
      const said2 = () => p2.evaluate(() => document.getElementById('status').textContent);
      await until(async () => (await said2()).includes('refuses cross-origin isolation'), 10000, 'the message without isolation');
      await sleep(500);
      if (loads > 2) fail(`the page loaded ${loads} times: it must try its service worker once`);
      const started = await p2.evaluate(() => !!document.querySelector('script[src="giornata.js"]') || !document.getElementById('screen').hidden);
      if (started) fail('the program was started without shared memory');
    } finally {
      plain.stop();
    }
  },

  // A static host that sends no isolation headers: the service worker adds them, and the
  // program runs.
  async service_worker(browser, url, site) {
    const plain = await serve(site, { isolation: false });
    try {
      const page = await open(browser, plain.url);
      if (!(await page.evaluate(() => crossOriginIsolated))) fail('the page is not cross-origin isolated');
      await startUp(page);
    } finally {
      plain.stop();
    }
  },
};

if (!cases[name]) {
  console.error(`usage: node web_test.mjs ${Object.keys(cases).join('|')} --site DIR --expect WEB_EXPECT --chromium PATH --work DIR`);
  process.exit(2);
}
const server = await serve(args.site);
const browser = await launch(puppeteer, args.chromium, args.work);
try {
  await cases[name](browser, server.url, args.site);
  console.log(`web.${name}: passed`);
} catch (e) {
  if (!process.exitCode) console.error(e.stack);
  process.exitCode = 1;
} finally {
  await browser.close();
  server.stop();
}
