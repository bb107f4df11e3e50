// The page around the game: checks what the browser offers, downloads the program and its
// content with a progress bar, starts the game behind a "Tap to start" cover (the tap also
// lets the browser play sound), and turns the browser's back gesture into the game's back.
'use strict';
(function () {
  const cover = document.getElementById('cover');
  const fill = document.getElementById('fill');
  const bar = document.getElementById('bar');
  const status = document.getElementById('status');
  const start = document.getElementById('start');
  const full = document.getElementById('full');
  const problem = document.getElementById('problem');
  const canvas = document.getElementById('canvas');

  // What tests and curious players can reach: when the title was first drawn, and the script
  // commands of docs/script-format.md run on the live game (`perch.command('dump prefs')`).
  const perch = (window.perch = { loadStartedAt: performance.now(), titleShownAt: null, started: false });

  function fail(text) {
    problem.textContent = text;
    problem.hidden = false;
    bar.hidden = true;
    status.hidden = true;
    start.hidden = true;
    full.hidden = true;
    cover.classList.remove('ready');
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('Perch runs on WebAssembly, which this browser does not have or has switched off. ' +
         'Open this page in a current browser, or switch WebAssembly on, to play.');
    return;
  }
  // Two choices a player (or a measurement) may change in the address:
  // ?renderer=accelerated draws through WebGL instead of the 2D canvas (see CanvasFrame.h: the
  // 2D canvas, which takes only the rectangles that changed, measured faster);
  // ?pixelratio=N caps the canvas's backing store at N pixels a point (default 2: a phone's
  // screen at 3 shows no sharper picture of this game's flat shapes, for 2.25 times the pixels
  // each frame), "full" takes the screen's own.
  const options = new URLSearchParams(location.search);
  if (!document.createElement('canvas').getContext('2d')) {
    fail('Perch draws on a 2D canvas, which this browser does not offer. ' +
         'Open this page in a current browser to play.');
    return;
  }
  let useWebgl = options.get('renderer') === 'accelerated';
  let note = '';
  if (useWebgl && !document.createElement('canvas').getContext('webgl')) {
    useWebgl = false;
    note = 'WebGL is off in this browser: Perch draws on the 2D canvas.';
  }

  function showProgress(done, total) {
    const percent = total > 0 ? Math.min(100, Math.floor((done / total) * 100)) : 0;
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    status.textContent = 'Loading… ' + percent + '%';
  }

  async function download(name, onBytes) {
    const response = await fetch(name);
    if (!response.ok) throw new Error(name + ': ' + response.status + ' ' + response.statusText);
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      onBytes(whole.byteLength);
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const joined = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      joined.set(part, at);
      at += part.length;
    }
    return joined.buffer;
  }

  function capPixelRatio() {
    const wanted = options.get('pixelratio');
    const cap = wanted === 'full' ? Infinity : Number(wanted) > 0 ? Number(wanted) : 2;
    const own = Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio') ||
                Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
    if (!own || !own.get || !own.configurable || cap === Infinity) return;
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () { return Math.min(cap, own.get.call(window)); },
    });
  }

  function startGame(script, wasm, data) {
    const touch = matchMedia('(pointer: coarse)').matches;
    const args = touch ? ['--touch'] : [];
    if (useWebgl) args.push('--renderer', 'accelerated');
    capPixelRatio();
    window.Module = {
      canvas: canvas,
      arguments: args,
      wasmBinary: wasm,
      getPreloadedPackage: function () { return data; },
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); },
      onAbort: function (what) { fail('Perch stopped with an error (' + what + '). Reload the page to play again.'); },
      onSaved: keepSaves,
      onFirstFrame: function () {
        perch.titleShownAt = performance.now();
        status.textContent = note;
        bar.hidden = true;
        start.hidden = false;
        full.hidden = !canGoFullScreen();
        cover.classList.add('ready');
      },
    };
    perch.command = function (line) {
      const out = window.Module.ccall('perch_command', 'string', ['string'], [line]);
      if (out.startsWith('error: ')) throw new Error(out.slice(7));
      return out;
    };
    const tag = document.createElement('script');
    tag.textContent = new TextDecoder().decode(script);
    document.body.appendChild(tag);
  }

  // Full screen where the browser allows it and the game is not already an app of its own.
  function canGoFullScreen() {
    const element = document.documentElement;
    const installed = matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
    return !installed && !!(element.requestFullscreen || element.webkitRequestFullscreen) &&
           (document.fullscreenEnabled || document.webkitFullscreenEnabled) === true;
  }
  function goFullScreen() {
    const element = document.documentElement;
    const request = element.requestFullscreen || element.webkitRequestFullscreen;
    try {
      const asked = request.call(element, { navigationUI: 'hide' });
      if (asked && asked.catch) asked.catch(function () { /* refused: the game plays in the page */ });
    } catch (e) { /* refused: the game plays in the page */ }
  }

  function letIn(event) {
    if (!cover.classList.contains('ready')) return;
    event.preventDefault();
    if (event.target === full) goFullScreen();
    cover.hidden = true;
    perch.started = true;
    canvas.focus();
    // The back gesture stays in the game while it has somewhere to go back to.
    history.pushState({ perch: true }, '');
  }
  cover.addEventListener('click', letIn);
  cover.addEventListener('touchend', letIn);
  addEventListener('popstate', function () {
    if (!perch.started || !window.Module || !window.Module._perch_back) return;
    if (window.Module._perch_back()) history.pushState({ perch: true }, '');
    else history.back();
  });

  // The browser may clear a site's storage when space runs short unless it is marked as kept:
  // asked once the player has something to lose (the first save), and only once.
  let persistAsked = false;
  function keepSaves() {
    if (persistAsked || !navigator.storage || !navigator.storage.persist) return;
    persistAsked = true;
    navigator.storage.persisted().then(function (kept) {
      perch.storagePersisted = kept;
      if (!kept) return navigator.storage.persist().then(function (granted) { perch.storagePersisted = granted; });
    }).catch(function () { /* not offered: the saves stay as the browser keeps them */ });
  }

  // The service worker keeps this version's files for the next visit and for offline play; it
  // is registered once they are all here, so that its copies come from the browser's cache.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      perch.serviceWorker = registration;
    }).catch(function (error) { console.warn('Perch: the game cannot be kept for offline play (' + error + ')'); });
  }

  (async function load() {
    try {
      // The files' hashed names and sizes, written into the page by web/site.mjs.
      const files = JSON.parse(document.getElementById('perch-files').textContent);
      const sizes = {};
      const names = ['perch.js', 'perch.wasm', 'perch.data'].map(function (name) {
        sizes[files.names[name]] = files.sizes[files.names[name]];
        return files.names[name];
      });
      const total = names.reduce(function (sum, name) { return sum + (sizes[name] || 0); }, 0);
      let done = 0;
      showProgress(0, total);
      const counted = function (bytes) {
        done += bytes;
        showProgress(done, total);
      };
      const [script, wasm, data] = await Promise.all(names.map(function (name) { return download(name, counted); }));
      status.textContent = 'Starting…';
      startGame(script, wasm, data);
      keepForOffline();
    } catch (error) {
      fail('Perch could not be loaded (' + error.message + '). Check the connection, then reload the page.');
    }
  })();
})();
