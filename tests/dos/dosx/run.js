// Runs DOS commands on DOSBox-X (the npm package "emulators", WebAssembly) under Node, headless,
// with FOLDER as drive C:, and writes back into FOLDER every file the programs left there.
//   node run.js FOLDER [--cpu TYPE] [--fpu FPU] [--machine TYPE] [--timeout SECONDS] -- COMMAND...
// The commands become C:\RUN.BAT. Exits 0 when the batch ran to its end, 124 when it did not
// within the time (the files are written back all the same, so the results so far can be read),
// 2 on a usage error, 1 when the emulator could not be started, 3 when its WebAssembly trapped
// while running (the reason goes to standard error, one line; nothing is written back).
"use strict";
const fs = require("fs");
const path = require("path");

function usage(why) {
  process.stderr.write(`run.js: ${why}\nusage: node run.js FOLDER [--cpu TYPE] [--fpu FPU] ` +
    "[--machine TYPE] [--timeout SECONDS] -- COMMAND...\n");
  process.exit(2);
}

const args = process.argv.slice(2);
const folder = args.shift();
if (!folder) usage("no folder");
const options = { cpu: "386", fpu: "true", machine: "svga_s3", timeout: "240" };
while (args.length > 0 && args[0] !== "--") {
  const name = args.shift().replace(/^--/, "");
  if (!(name in options) || args.length === 0) usage(`unknown option --${name}`);
  options[name] = args.shift();
}
args.shift();
if (args.length === 0) usage("no command");
const limitMs = Number(options.timeout) * 1000;
if (!(limitMs > 0)) usage(`bad timeout ${options.timeout}`);

// The marker the batch's caller leaves once the batch has returned: the run is over.
const kDone = "DOSX.END";

// The test programs pace themselves by counting, so the emulated CPU runs as fast as it goes:
// DOSBox-X's "max" measures and throttles itself; a large fixed count per millisecond, which
// the WebAssembly build cannot keep up with, leaves it nothing to throttle (about a quarter
// faster here). Sound is off: nothing listens to it.
const conf = `[sdl]
[dosbox]
machine=${options.machine}
memsize=16
[cpu]
cputype=${options.cpu}
core=normal
cycles=fixed 200000
fpu=${options.fpu}
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c .
c:
call RUN.BAT
echo done> ${kDone}
`;

const packageDir = process.env.GIORNATA_EMULATORS || path.join(__dirname, "node_modules", "emulators");
require(packageDir);
const emulators = global.emulators;
emulators.pathPrefix = path.join(packageDir, "dist") + "/";

const log = fs.createWriteStream(path.join(folder, "dosx.log"));

// Node would print the line that threw, which is the emulator's whole minified script.
process.on("uncaughtException", (e) => {
  process.stderr.write(`run.js: DOSBox-X failed: ${String(e).split("\n")[0]}\n`);
  process.exit(3);
});

// A copy: a Buffer from readFileSync may be a view of a larger pooled buffer, which the
// emulator would take whole.
const files = fs.readdirSync(folder)
  .filter((name) => fs.statSync(path.join(folder, name)).isFile() && name !== "dosx.log")
  .map((name) => ({ path: name, contents: Uint8Array.from(fs.readFileSync(path.join(folder, name))) }));
files.push({ path: "RUN.BAT", contents: Uint8Array.from(Buffer.from(args.map((c) => c + "\r\n").join(""))) });

// Polled through the listing: the package refuses a second read of a name whose first read
// failed.
async function exists(ci, name) {
  const tree = await ci.fsTree();
  return (tree.nodes || []).some((node) => node.name === name);
}

// Every file of drive C:'s top folder back into FOLDER (the emulator's own .jsdos folder aside).
async function writeBack(ci) {
  const tree = await ci.fsTree();
  for (const node of tree.nodes || []) {
    if (node.nodes !== null || node.name === kDone) continue;
    const contents = await ci.fsReadFile(node.name);
    fs.writeFileSync(path.join(folder, node.name), contents);
  }
}

(async () => {
  const start = Date.now();
  let ci;
  try {
    ci = await emulators.dosboxXNode([...files, { dosboxConf: conf, jsdosConf: { version: "8" } }]);
  } catch (e) {
    process.stderr.write(`run.js: DOSBox-X did not start: ${e}\n`);
    process.exit(1);
  }
  ci.events().onStdout((text) => log.write(text + "\n"));
  ci.events().onMessage((type, ...rest) => log.write(`[${type}] ${rest.join(" ")}\n`));
  let finished = false;
  while (Date.now() - start < limitMs) {
    await new Promise((resolve) => setTimeout(resolve, 200));
    if (await exists(ci, kDone)) {
      finished = true;
      break;
    }
  }
  await writeBack(ci);
  const seconds = ((Date.now() - start) / 1000).toFixed(1);
  log.write(`run.js: ${finished ? "the batch ended" : "timed out"} after ${seconds} s\n`);
  await new Promise((resolve) => log.end(resolve));
  // The emulator ends the process itself once it has stopped; it is not waited for.
  process.exit(finished ? 0 : 124);
})();
