// Runs inside the program's script before main(): the save folder on the browser's IndexedDB.
// It is read before the first frame; perchSaveFolder() writes it back (the web host calls it
// after each frame whose store commit changed something, and when the page is hidden).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  var mounted = true;
  try {
    FS.mount(IDBFS, {}, '/save');
  } catch (e) {
    mounted = false;
  }
  Module['perchSavesKept'] = mounted;
  if (!mounted) return;
  addRunDependency('perch-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      // Private windows and some browsers give no storage: the game plays, progress lasts the visit.
      Module['perchSavesKept'] = false;
      console.warn('Perch: saved progress cannot be read in this browser (' + err + '); it lasts this visit only');
    }
    removeRunDependency('perch-saves');
  });
});

(function () {
  var copying = false;
  var again = false;
  function copied(err) {
    if (err) console.warn('Perch: progress could not be saved in this browser (' + err + ')');
    if (again) {
      again = false;
      FS.syncfs(false, copied);
      return;
    }
    copying = false;
    if (Module['onSaved']) Module['onSaved']();
  }
  Module['perchSaveFolder'] = function () {
    if (!Module['perchSavesKept']) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, copied);
  };
  Module['perchSaving'] = function () { return copying; };
  // Leaving the page: the last changes go too.
  addEventListener('pagehide', function () { Module['perchSaveFolder'](); });
})();
