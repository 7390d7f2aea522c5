// The module's side of the page: the settings folder kept in IndexedDB (read before the game
// starts, written after every flush), and the calls the game makes into the page.
(function () {
  var page = (Module.quorvex = Module.quorvex || {});
  var kept = '/settings';
  var persistent = false;
  var saving = false;
  var again = false;
  var saveFailed = false;
  page.settingsFolder = kept;
  page.settingsProblem = '';

  function describe(e) {
    return String((e && (e.message || e.name)) || e);
  }

  // Reading waits at most this long: a browser that never answers must not hold the page.
  var kReadMilliseconds = 5000;

  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    addRunDependency('quorvex-settings');
    var settled = false;
    function settle(problem) {
      if (settled) return;
      settled = true;
      if (problem) {
        // A folder of its own, so a late answer from IndexedDB cannot land under the open file.
        page.settingsFolder = '/settings-in-memory';
        page.settingsProblem = problem;
      } else {
        persistent = true;
      }
      removeRunDependency('quorvex-settings');
    }
    try {
      if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('this browser has no IndexedDB');
      FS.mkdir(kept);
      FS.mount(IDBFS, {}, kept);
      FS.syncfs(true, function (e) {
        settle(e ? 'IndexedDB could not be read (' + describe(e) + ')' : '');
      });
      setTimeout(function () {
        settle('IndexedDB did not answer within ' + kReadMilliseconds / 1000 + ' s');
      }, kReadMilliseconds);
    } catch (e) {
      settle('IndexedDB cannot be used (' + describe(e) + ')');
    }
  });

  page.saveSettings = function () {
    if (!persistent) return;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (e) {
      saving = false;
      if (e && !saveFailed) {
        saveFailed = true;
        err('settings could not be written to IndexedDB (' + describe(e) + ')');
      }
      if (again) {
        again = false;
        page.saveSettings();
      }
    });
  };

  page.firstFrameDrawn = function () {
    if (Module.onFirstFrame) Module.onFirstFrame();
  };
})();
