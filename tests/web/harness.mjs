// What the web tests and the web benchmark share: arguments, our server on a free port, a
// headless Chromium with a profile of its own, and the canvas read back as RGBA.
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const W = 640, H = 480;
export const SKIP = 77;

export function skip(why) {
  console.log(`skipped: ${why}`);
  process.exit(SKIP);
}

export function fail(why) {
  console.error(`FAILED: ${why}`);
  process.exitCode = 1;
  throw new Error(why);
}

// --name value pairs after the positional ones.
export function parseArgs(argv) {
  const out = { _: [] };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i].startsWith('--')) out[argv[i].slice(2)] = argv[++i] ?? '';
    else out._.push(argv[i]);
  }
  return out;
}

// puppeteer-core from tests/web/node_modules (npm ci there; bash setup.sh test does it).
export async function loadPuppeteer() {
  try {
    return (await import('puppeteer-core')).default;
  } catch {
    skip('puppeteer-core is not installed: run   npm ci   in tests/web (bash setup.sh test does)');
  }
}

// serve.mjs on a free port of 127.0.0.1; resolves to { url, stop }.
export function serve(site, { isolation = true } = {}) {
  const args = [path.join(root, 'platform/web/serve.mjs'), site, '--port', '0'];
  if (!isolation) args.push('--no-isolation');
  const child = spawn(process.execPath, args, { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const line = out.split('\n')[0];
      if (out.includes('\n')) resolve({ url: line.trim(), stop: () => child.kill() });
    });
    child.on('exit', (code) => reject(new Error(`serve.mjs ended with status ${code}`)));
  });
}

// Debian's Chromium, headless, as root only without its sandbox, with nothing that reaches the
// network and a new empty profile. 800 x 700: a 640-wide window leaves a smaller viewport.
export async function launch(puppeteer, chromium, work) {
  if (!chromium) skip('Chromium is not installed (Debian\'s chromium)');
  mkdirSync(work, { recursive: true });
  const profile = mkdtempSync(path.join(work, 'profile-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--window-size=800,700'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, ignoreDefaultArgs: ['--headless'],
                                           defaultViewport: { width: 800, height: 700 } });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Waits until test() gives something truthy, looking every few milliseconds; fails after ms.
export async function until(test, ms, what) {
  const end = Date.now() + ms;
  for (;;) {
    let v;
    try {
      v = await test();
    } catch (e) {
      // The page went on to another document (a reload) while it was asked: ask the new one.
      if (!/context was destroyed|navigat/i.test(e.message)) throw e;
    }
    if (v) return v;
    if (Date.now() > end) fail(`gave up waiting ${ms} ms for ${what}`);
    await sleep(10);
  }
}

// The canvas's pixels (640 x 480 RGBA) and where its top-left corner is on the page.
export async function canvas(page) {
  const { data, left, top } = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const r = c.getBoundingClientRect();
    const bytes = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return { data: btoa(s), left: r.left, top: r.top };
  });
  return { rgba: Buffer.from(data, 'base64'), left, top };
}
