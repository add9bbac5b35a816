// The page's side of the web machine, on the browser's main thread, which is the machine's
// thread: it loads giornata.js (whose main starts the program on a worker), feeds pointer events
// to the machine as they arrive, runs the machine's turn when it asks, puts a frame on the canvas
// at each animation frame in which something changed, plays the tone, and shows the text
// screen: the program's failure texts, its key wait, its end.
'use strict';

(() => {
  const canvas = document.getElementById('screen');
  const text = document.getElementById('text');
  const status = document.getElementById('status');
  const again = document.getElementById('again');
  const W = 640, H = 480;

  const say = (message) => { status.textContent = message; };
  const write = (line) => { text.textContent += line + '\n'; };

  again.addEventListener('click', () => location.reload());

  // ---- Shared memory. Without cross-origin isolation the browser gives no SharedArrayBuffer
  // and the program's two threads cannot run. Hosts that do not send the headers get them from
  // our service worker: register it, and load the page once more under it.
  const reloadedKey = 'giornata-isolation-reload';
  function noSharedMemory(why) {
    say('GIORNATA cannot start in this page: the browser gives it no shared memory ' +
        '(SharedArrayBuffer), which the program needs to run beside the page. ' + why);
  }
  async function isolate() {
    if (self.crossOriginIsolated && typeof SharedArrayBuffer === 'function') {
      sessionStorage.removeItem(reloadedKey);
      return true;
    }
    if (location.protocol === 'file:') {
      noSharedMemory('Pages opened from a file never have it: serve the folder over http, ' +
                     'for example with "bash setup.sh web".');
      return false;
    }
    if (!window.isSecureContext || !('serviceWorker' in navigator)) {
      noSharedMemory('The page must come from https:// or from this computer (localhost), ' +
                     'where the browser allows the service worker that turns it on.');
      return false;
    }
    if (sessionStorage.getItem(reloadedKey)) {
      sessionStorage.removeItem(reloadedKey);
      noSharedMemory('The server or the browser refuses cross-origin isolation ' +
                     '(the headers Cross-Origin-Opener-Policy: same-origin and ' +
                     'Cross-Origin-Embedder-Policy: require-corp).');
      return false;
    }
    try {
      await navigator.serviceWorker.register('sw.js');
      await navigator.serviceWorker.ready;
    } catch (e) {
      noSharedMemory('Its service worker could not be started (' + e.message + ').');
      return false;
    }
    sessionStorage.setItem(reloadedKey, '1');
    location.reload();
    return false;
  }

  // ---- The screen: the canvas at the largest whole CSS scale that fits the page.
  const ctx = canvas.getContext('2d', { alpha: false });
  let image = null;
  let scale = 1;
  let open = false;
  let running = false;

  function fit() {
    scale = Math.max(1, Math.floor(Math.min(innerWidth / W, innerHeight / H)));
    canvas.style.width = W * scale + 'px';
    canvas.style.height = H * scale + 'px';
  }
  addEventListener('resize', () => {
    fit();
    if (open) Module._web_scale(scale);
  });

  // ---- The machine's turn: when it asks (wake), and again when the time it asked for is up.
  let timer = null, woken = false;
  function turn() {
    woken = false;
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (!running) return;
    let wait;
    try {
      wait = Module._web_turn();
    } catch (e) {
      if (running) throw e;  // the program ended inside the turn: the runtime has stopped
      return;
    }
    if (wait >= 0 && running) timer = setTimeout(turn, wait);
  }
  function wake() {
    if (woken) return;
    woken = true;
    setTimeout(turn, 0);
  }

  function frame() {
    if (!running || !open) return;
    requestAnimationFrame(frame);
    const n = Module._web_present();
    if (n === 0) return;
    const heap = Module.HEAPU8;
    const pixels = Module._web_frame_pixels();
    const rects = Module.HEAP32.subarray(Module._web_frame_rects() >> 2, (Module._web_frame_rects() >> 2) + 4 * n);
    for (let i = 0; i < n; ++i) {
      const x = rects[4 * i], y = rects[4 * i + 1], w = rects[4 * i + 2], h = rects[4 * i + 3];
      if (w === W) {
        image.data.set(heap.subarray(pixels + y * W * 4, pixels + (y + h) * W * 4), y * W * 4);
      } else {
        for (let r = y; r < y + h; ++r) {
          const from = pixels + (r * W + x) * 4;
          image.data.set(heap.subarray(from, from + w * 4), (r * W + x) * 4);
        }
      }
      ctx.putImageData(image, 0, 0, x, y, w, h);
    }
  }

  // ---- The pointer. Positions go to the machine in CSS pixels from the canvas's corner; over:
  // the pointer is on the canvas. The driver's numbers: 0 left, 1 right, 2 middle, which are
  // also the bits of the browser's `buttons`.
  const driverButton = [0, 2, 1];  // the browser's button 0 left, 1 middle, 2 right
  const down = [false, false, false];

  function where(e) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor(e.clientX - r.left), y = Math.floor(e.clientY - r.top);
    const over = e.type !== 'pointerleave' && x >= 0 && y >= 0 && x < r.width && y < r.height;
    return { x, y, over: over ? 1 : 0 };
  }

  function onMove(e) {
    if (!open) return;
    const p = where(e);
    // A release the page never heard of (let go outside the browser): the buttons the event
    // reports held are the truth.
    for (let b = 0; b < 3; ++b) if (!(e.buttons & (1 << b))) down[b] = false;
    Module._web_buttons_held(e.buttons & 7);
    Module._web_move(p.x, p.y, p.over);
  }

  function onButton(e) {
    if (!open) return;
    const b = driverButton[e.button];
    if (b === undefined) return;
    const p = where(e);
    const isDown = e.type === 'pointerdown';
    if (isDown && e.target !== canvas) return;  // a press elsewhere on the page is not the program's
    if (down[b] === isDown) return;
    down[b] = isDown;
    if (isDown) {
      e.preventDefault();
      canvas.setPointerCapture(e.pointerId);  // a drag out of the canvas stays the program's
    }
    Module._web_button(b, isDown ? 1 : 0, p.x, p.y, p.over);
  }

  // The browser took the pointer away (a gesture of its own): no button is held any more.
  function cancelled() {
    if (!open) return;
    down.fill(false);
    Module._web_buttons_held(0);
  }

  document.addEventListener('pointermove', onMove);
  canvas.addEventListener('pointerleave', onMove);
  canvas.addEventListener('pointerdown', onButton);
  document.addEventListener('pointerup', onButton);
  document.addEventListener('pointercancel', cancelled);
  document.addEventListener('visibilitychange', () => {
    if (!open) return;
    if (document.visibilityState !== 'visible') down.fill(false);
    Module._web_visible(document.visibilityState === 'visible' ? 1 : 0);
    turn();
  });
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());

  // ---- The tone: Web Audio, which a page may start only after the user has touched it.
  let audio = null, oscillator = null, gain = null, wantedHz = 0;
  function tone(hz) {
    wantedHz = hz;
    if (!oscillator) return;
    if (hz > 0) oscillator.frequency.setValueAtTime(hz, audio.currentTime);
    gain.gain.setValueAtTime(hz > 0 ? 0.1 : 0, audio.currentTime);
  }
  function gesture() {
    if (audio) {
      if (audio.state === 'suspended') audio.resume();
      return;
    }
    const Context = self.AudioContext || self.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    oscillator = audio.createOscillator();
    oscillator.type = 'square';
    gain = audio.createGain();
    gain.gain.value = 0;
    oscillator.connect(gain).connect(audio.destination);
    oscillator.start();
    tone(wantedHz);
  }
  addEventListener('pointerdown', gesture, true);
  addEventListener('keydown', gesture, true);

  // ---- The text screen's key wait: a key, or a tap on the page for devices without keys.
  let wantKey = false;
  function key(code) {
    if (!wantKey) return;
    wantKey = false;
    Module._web_key(code);
  }
  addEventListener('keydown', (e) => {
    if (!wantKey || e.key.length !== 1 && !['Enter', 'Escape', 'Backspace', 'Tab', ' '].includes(e.key)) return;
    e.preventDefault();
    key(e.key.length === 1 ? e.key.charCodeAt(0) & 0xFF : { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 }[e.key]);
  });
  text.addEventListener('pointerdown', () => key(13));

  // ---- The program.
  function ended(message) {
    running = false;
    open = false;
    canvas.hidden = true;
    document.title = 'GIORNATA (ended)';
    say(message);
    again.hidden = false;
  }

  window.Module = {
    print: write,
    printErr: (line) => { console.error(line); write(line); },
    // The machine's calls, on this thread.
    giornataScreenOpen() {
      if (!ctx) return 0;
      image = ctx.createImageData(W, H);
      fit();
      text.textContent = '';
      say('');
      canvas.hidden = false;
      open = true;
      requestAnimationFrame(frame);
      return scale;
    },
    giornataScreenClose() {
      open = false;
      canvas.hidden = true;
    },
    giornataWake: wake,
    giornataTone: tone,
    giornataWantKey() {
      wantKey = true;
      say('');
    },
    onRuntimeInitialized() {
      running = true;
      say('');
    },
    // The program's end: its main returned (the machine's turn ends the runtime with its status)
    // or it called exit (from its own thread: emscripten hands that to this one). The workers
    // stay as they are; starting again loads the page afresh.
    quit(code) {
      if (running) ended('GIORNATA has ended (exit status ' + code + ').');
      throw 'unwind';  // what emscripten's runtime takes as "stop here, nothing wrong"
    },
    onAbort(what) {
      ended('GIORNATA stopped: ' + what);
    },
  };

  isolate().catch((e) => {
    say('GIORNATA could not start: ' + e.message);
    return false;
  }).then((ok) => {
    if (!ok) return;
    const script = document.createElement('script');
    script.src = 'giornata.js';
    script.onerror = () => say('GIORNATA could not be loaded (giornata.js is missing from the page\'s folder).');
    document.body.appendChild(script);
  });
})();
