// A small static server for the page, on this computer only (127.0.0.1): it sends the two
// headers that give the page shared memory (cross-origin isolation), which the program's two
// threads need. Usage: node serve.mjs FOLDER [--port N] [--no-isolation]
//   --port 0 takes a free port; the address is printed on the first line of output.
//   --no-isolation leaves the headers out, as a plain static host would (the page's service
//   worker then adds them).
import { createReadStream, promises as fs } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';

const args = process.argv.slice(2);
const usage = 'usage: node serve.mjs FOLDER [--port N] [--no-isolation]';
let root = null, port = 8640, isolation = true;
for (let i = 0; i < args.length; ++i) {
  if (args[i] === '--port' && i + 1 < args.length) {
    port = Number(args[++i]);
  } else if (args[i] === '--no-isolation') {
    isolation = false;
  } else if (!args[i].startsWith('--') && root === null) {
    root = args[i];
  } else {
    console.error(usage);
    process.exit(2);
  }
}
if (root === null || !Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(usage);
  process.exit(2);
}
root = path.resolve(root);
try {
  if (!(await fs.stat(root)).isDirectory()) throw new Error('not a folder');
} catch (e) {
  console.error(`serve.mjs: ${root}: ${e.code === 'ENOENT' ? 'no such folder' : e.message}`);
  process.exit(1);
}

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

function headers(type, length) {
  const h = { 'Content-Type': type, 'Cache-Control': 'no-cache', 'X-Content-Type-Options': 'nosniff' };
  if (length !== undefined) h['Content-Length'] = length;
  if (isolation) {
    h['Cross-Origin-Opener-Policy'] = 'same-origin';
    h['Cross-Origin-Embedder-Policy'] = 'require-corp';
    h['Cross-Origin-Resource-Policy'] = 'same-origin';
  }
  return h;
}

function fail(res, code, message) {
  res.writeHead(code, headers('text/plain; charset=utf-8'));
  res.end(message + '\n');
}

const server = createServer(async (req, res) => {
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.setHeader('Allow', 'GET, HEAD');
    return fail(res, 405, 'method not allowed');
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    return fail(res, 400, 'bad request');
  }
  if (name.endsWith('/')) name += 'index.html';
  // Only files inside the folder: a path that climbs out of it, or holds a NUL, is not found.
  const file = path.resolve(root, '.' + path.posix.normalize(name));
  if (name.includes('\0') || (file !== root && !file.startsWith(root + path.sep))) return fail(res, 404, 'not found');
  let stat;
  try {
    stat = await fs.stat(file);
  } catch {
    return fail(res, 404, 'not found');
  }
  if (!stat.isFile()) return fail(res, 404, 'not found');
  res.writeHead(200, headers(types[path.extname(file)] ?? 'application/octet-stream', stat.size));
  if (req.method === 'HEAD') return res.end();
  createReadStream(file).on('error', () => res.destroy()).pipe(res);
});

server.on('error', (e) => {
  console.error(`serve.mjs: cannot listen on 127.0.0.1:${port}: ${e.code === 'EADDRINUSE' ? 'the port is in use (try --port 0)' : e.message}`);
  process.exit(1);
});
server.listen(port, '127.0.0.1', () => {
  console.log(`http://127.0.0.1:${server.address().port}/`);
});
