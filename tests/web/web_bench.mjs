// The web benchmark: GIORNATA's page against a bare canvas page doing the same drawing (bare.html:
// the same picture, the arrow's two rectangles composed and put on the canvas at each animation
// frame after a move), both in one run of headless Chromium.
//   node web_bench.mjs --site DIR --expect WEB_EXPECT --chromium PATH --work DIR
// Figures (each the median over five alternating repetitions): from a pointer event to the end of the animation frame that put the arrow there
// (median and worst of 40 moves), and the page's main-thread time in the animation frames that
// drew (each frame's callback, timed by a wrapper both pages get alike), and the time from the
// page's navigation to the end of its first frame (GIORNATA's: its start-up drawing; the bare
// page's: its picture, fetched).
import { spawnSync } from 'node:child_process';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';

import { here, launch, loadPuppeteer, parseArgs, serve, sleep, until } from './harness.mjs';

const args = parseArgs(process.argv.slice(2));
const puppeteer = await loadPuppeteer();
const moves = 40;
const repetitions = 5;

// The bare page's folder: the page, GIORNATA's start-up picture and the driver's arrow.
const bareSite = path.join(args.work, 'bare');
mkdirSync(bareSite, { recursive: true });
const r = spawnSync(args.expect, [path.join(bareSite, 'frames.rgb'), 'away:1'], { encoding: 'utf8' });
if (r.status !== 0) throw new Error(`web_expect: ${r.stderr}`);
const { arrow } = JSON.parse(r.stdout);
writeFileSync(path.join(bareSite, 'start.rgb'), readFileSync(path.join(bareSite, 'frames.rgb')).subarray(0, 640 * 480 * 3));
writeFileSync(path.join(bareSite, 'arrow.json'), JSON.stringify(arrow));
copyFileSync(path.join(here, 'bare.html'), path.join(bareSite, 'index.html'));

// Both pages: each animation frame's callback timed, each pointer move's time kept, and which
// frame first drew after each move.
function instrument() {
  const drawn = [], moved = [];
  let drew = false;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    drew = true;
    return put.apply(this, a);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    drew = false;
    const t0 = performance.now();
    cb(t);
    const t1 = performance.now();
    if (drew) drawn.push([t0, t1]);
  });
  document.addEventListener('pointermove', () => moved.push(performance.now()), true);
  window.__bench = { drawn, moved };
}

async function measure(browser, url, ready) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(instrument);
  await page.goto(url);
  await until(ready(page), 15000, `${url} ready`);
  await sleep(500);
  const first = await page.evaluate(() => window.__bench.drawn[0][1]);  // since the page's navigation began
  const box = await page.evaluate(() => {
    const c = document.getElementById('screen').getBoundingClientRect();
    return { left: c.left, top: c.top, scale: c.width / 640 };
  });
  await page.evaluate(() => { window.__bench.drawn.length = 0; window.__bench.moved.length = 0; });
  for (let i = 0; i < moves; ++i) {
    // Left of the date window, where the program has nothing: it only counts meanwhile.
    const x = 40 + (i % 2) * 60 + i, y = 300 + (i % 5) * 20;
    await page.mouse.move(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale);
    await sleep(50);
  }
  const { drawn, moved } = await page.evaluate(() => window.__bench);
  await page.close();
  const latency = moved.map((t) => {
    const f = drawn.find(([t0]) => t0 >= t);
    return f ? f[1] - t : NaN;
  }).filter((v) => !Number.isNaN(v)).sort((a, b) => a - b);
  const frame = drawn.map(([t0, t1]) => t1 - t0).sort((a, b) => a - b);
  const median = (v) => v[Math.floor(v.length / 2)];
  return { median: median(latency), worst: latency[latency.length - 1], n: latency.length,
           frame: median(frame), frames: frame.length, first };
}

const ours = await serve(args.site);
const bare = await serve(bareSite);  // isolated too: both pages get the same fine timer
const browser = await launch(puppeteer, args.chromium, args.work);
try {
  // Alternately, five times each; each figure is the median over the repetitions.
  const gs = [], bs = [];
  for (let rep = 0; rep < repetitions; ++rep) {
    gs.push(await measure(browser, ours.url, (p) => () => p.evaluate(() => !document.getElementById('screen').hidden)));
    bs.push(await measure(browser, bare.url, (p) => () => p.evaluate(() => document.title === 'bare canvas ready')));
  }
  const over = (runs) => Object.fromEntries(Object.keys(runs[0]).map((k) => {
    const v = runs.map((run) => run[k]).sort((x, y) => x - y);
    return [k, v[Math.floor(v.length / 2)]];
  }));
  const g = over(gs), b = over(bs);
  console.log(`${repetitions} repetitions of ${moves} moves each`);
  const ms = (v) => `${v.toFixed(2)} ms`;
  const line = (what, a, c) => console.log(`${what.padEnd(48)} ${ms(a).padStart(10)} ${ms(c).padStart(10)} ${(a / c).toFixed(2).padStart(6)}x`);
  console.log(`${'figure'.padEnd(48)} ${'GIORNATA'.padStart(10)} ${'bare'.padStart(10)}  ratio`);
  line(`pointer move to arrow drawn, median`, g.median, b.median);
  line('pointer move to arrow drawn, worst', g.worst, b.worst);
  line('main-thread time per drawn frame, median', g.frame, b.frame);
  line('loading the page to its first frame', g.first, b.first);
} finally {
  await browser.close();
  ours.stop();
  bare.stop();
}
