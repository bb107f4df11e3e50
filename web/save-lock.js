// One tab saves: the browser's Web Locks hold the game's saves for one tab (or window) of this
// browser at a time, before the saves are read. A second tab says the game is open elsewhere and
// waits; when the first one closes, it reads the saves afresh and starts. The browser drops a
// tab's lock when the tab closes or crashes. Without Web Locks (an old browser, or a page served
// over plain http, which is not a secure context) the game starts as before.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var locks = typeof navigator === 'object' && navigator.locks;
  if (!locks || typeof locks.request !== 'function') {
    console.info('Perch: this browser cannot tell two tabs of the game apart; play in one tab at a time');
    return;
  }
  var message = null;
  function sayOpenElsewhere() {
    Module['perchOpenElsewhere'] = true;
    console.warn('Perch: the game is open in another tab or window; this one waits until that one is closed');
    if (typeof document !== 'object' || !document.body) return;
    message = document.createElement('div');
    message.id = 'perch-open-elsewhere';
    message.setAttribute('role', 'alert');
    message.textContent = 'Perch is already open in another tab or window of this browser, with these saves. ' +
      'Play on there: this page starts the game once that one is closed.';
    message.style.cssText = 'position:fixed;left:0;right:0;top:40%;margin:0 auto;max-width:28em;padding:1em;' +
      'background:#222;color:#fff;font:16px/1.4 sans-serif;text-align:center;border-radius:8px;z-index:1000';
    document.body.appendChild(message);
  }
  function held(then) {
    // Kept for as long as the tab lives: the promise never settles.
    return function (lock) {
      if (!lock) return null;
      Module['perchOpenElsewhere'] = false;
      if (message) message.remove();
      then();
      return new Promise(function () {});
    };
  }
  addRunDependency('perch-save-lock');
  var started = function () { removeRunDependency('perch-save-lock'); };
  locks.request('perch-saves', { ifAvailable: true }, function (lock) {
    if (lock) return held(started)(lock);
    sayOpenElsewhere();
    // Waits for the other tab; what it saved meanwhile is read again before the game starts.
    locks.request('perch-saves', held(function () {
      if (!Module['perchSavesKept']) return started();
      FS.syncfs(true, function (err) {
        if (err) console.warn('Perch: saved progress cannot be read again (' + err + ')');
        started();
      });
    }));
    return null;
  });
});
