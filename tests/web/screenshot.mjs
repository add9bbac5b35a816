// The README's picture of the page: GIORNATA in headless Chromium after a few steps made with
// the pointer, the page at 2x.   node screenshot.mjs OUT.png --site DIR --chromium PATH --work DIR
import { launch, loadPuppeteer, parseArgs, serve, sleep, until } from './harness.mjs';

const args = parseArgs(process.argv.slice(2));
const puppeteer = await loadPuppeteer();
const server = await serve(args.site);
const browser = await launch(puppeteer, args.chromium, args.work);
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1400, height: 1000 });
  await page.goto(server.url);
  await until(() => page.evaluate(() => !document.getElementById('screen').hidden), 10000, 'the canvas');
  const box = await page.evaluate(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { left: r.left, top: r.top, scale: r.width / 640 };
  });
  const to = (x, y) => page.mouse.move(box.left + (x + 0.5) * box.scale, box.top + (y + 0.5) * box.scale);
  // Day "+", month "+" and year "+", each rested on for a few loop turns (how many steps that
  // makes depends on the machine's speed), then the pointer beside the window.
  for (const [x, y, turns] of [[310, 150, 3], [310, 190, 2], [310, 230, 1]]) {
    await to(x, y);
    await sleep(80 * turns + 20);
    await to(380, 200);
    await sleep(300);
  }
  const canvas = await page.$('#screen');
  await canvas.screenshot({ path: args._[0] });
  console.log(`${args._[0]}: the page at ${box.scale}x`);
} finally {
  await browser.close();
  server.stop();
}
