// web.server: the page's local server (platform/web/serve.mjs) on its own, without a browser:
// the isolation headers and types it sends, and the requests it must refuse.
//   node server_test.mjs --work DIR
import { spawn, spawnSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { parseArgs, root } from './harness.mjs';

const args = parseArgs(process.argv.slice(2));
const server = path.join(root, 'platform/web/serve.mjs');
const site = path.join(args.work, 'site');
mkdirSync(path.join(site, 'sub'), { recursive: true });
writeFileSync(path.join(site, 'index.html'), '<p>page</p>');
writeFileSync(path.join(site, 'giornata.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d]));
writeFileSync(path.join(args.work, 'secret.txt'), 'outside the folder');

let failures = 0;
function check(ok, what) {
  if (!ok) {
    console.error(`FAILED: ${what}`);
    ++failures;
  }
}

function start(extra = []) {
  const child = spawn(process.execPath, [server, site, '--port', '0', ...extra], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      if (out.includes('\n')) resolve({ port: Number(new URL(out.split('\n')[0]).port), child });
    });
    child.on('exit', (code) => reject(new Error(`serve.mjs ended with status ${code}`)));
  });
}

// One request with the path exactly as given (no client-side normalising).
function get(port, rawPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, path: rawPath, method }, (res) => {
      let body = '';
      res.on('data', (d) => { body += d; });
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body }));
    });
    req.on('error', reject);
    req.end();
  });
}

const { port, child } = await start();
try {
  const page = await get(port, '/');
  check(page.status === 200 && page.body === '<p>page</p>', `/ gives the page (status ${page.status})`);
  check(page.headers['content-type']?.startsWith('text/html'), `/ is text/html (${page.headers['content-type']})`);
  check(page.headers['cross-origin-opener-policy'] === 'same-origin', 'COOP same-origin');
  check(page.headers['cross-origin-embedder-policy'] === 'require-corp', 'COEP require-corp');
  const wasm = await get(port, '/giornata.wasm');
  check(wasm.status === 200 && wasm.headers['content-type'] === 'application/wasm', `the .wasm as application/wasm (${wasm.headers['content-type']})`);
  check((await get(port, '/giornata.wasm', 'HEAD')).status === 200, 'HEAD of a file');
  // Outside the folder, however the path is spelled, and what is not a file: not found.
  for (const p of ['/../secret.txt', '/%2e%2e/secret.txt', '/sub/../../secret.txt', '/%2E%2E%2Fsecret.txt',
                   '//../secret.txt', '/sub', '/missing.js', '/a%00b']) {
    const r = await get(port, p);
    check(r.status === 404 && !r.body.includes('outside'), `${p} is not found (status ${r.status})`);
  }
  check((await get(port, '/%E0%A4%A')).status === 400, 'a path that is not valid percent-encoding is a bad request');
  const post = await get(port, '/', 'POST');
  check(post.status === 405 && post.headers.allow === 'GET, HEAD', `POST is refused (status ${post.status})`);
} finally {
  child.kill();
}

const plain = await start(['--no-isolation']);
try {
  const r = await get(plain.port, '/');
  check(r.status === 200 && r.headers['cross-origin-opener-policy'] === undefined, '--no-isolation sends no COOP');
} finally {
  plain.child.kill();
}

// Bad use: a clear line and a status, no server.
const missing = spawnSync(process.execPath, [server, path.join(args.work, 'no-such-folder')], { encoding: 'utf8' });
check(missing.status === 1 && missing.stderr.includes('no such folder'), `a missing folder: status ${missing.status}, "${missing.stderr.trim()}"`);
const usage = spawnSync(process.execPath, [server, site, '--port', 'x'], { encoding: 'utf8' });
check(usage.status === 2 && usage.stderr.includes('usage'), `a bad port: status ${usage.status}`);

if (failures) process.exit(1);
console.log('web.server: passed');
