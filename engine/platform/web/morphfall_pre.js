// Runs before the program starts: the data folder comes from IndexedDB before the boot scene
// reads its saves, and main() waits for it.
//
// One page at a time plays on a browser's storage, as the desktop program refuses a data folder
// another copy writes into: each page pushes its whole data folder back, so a second tab wrote its
// older saves over the first one's and removed what only the first had (a rope just bought). A
// second page says so and starts by itself once the first one closes.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('morphfall-data');
  // While it waits, the page says why in place of its loading bar, which would stand still.
  var showNotice = function(shown) {
    var show = function(id, on) {
      var e = document.getElementById(id);
      if (e) e.style.display = on ? '' : 'none';
    };
    show('bar', !shown);
    show('status', !shown);
    var notice = document.getElementById('notice');
    if (notice) notice.style.display = shown ? 'block' : 'none';
  };
  var readStorage = function() {
    showNotice(false);
    FS.syncfs(true, function(err) {
      if (err) {
        // Writing back now would replace what the storage holds with an empty folder.
        Module['mfStorageUnreadable'] = true;
        console.error('data folder: the browser storage could not be read (' + err + '); this visit plays without saving');
      }
      removeRunDependency('morphfall-data');
    });
  };
  if (!navigator.locks) {
    readStorage();
    return;
  }
  // The lock is held for as long as the page lives; the browser lets it go when the page closes.
  var play = function() {
    readStorage();
    return new Promise(function() {});
  };
  navigator.locks.request('morphfall-data', {ifAvailable: true}, function(lock) {
    if (lock) return play();
    Module['mfWaitingForOtherPage'] = true;
    console.warn('data folder: the game is open in another tab or window; this page starts once that one closes');
    showNotice(true);
    navigator.locks.request('morphfall-data', function() {
      Module['mfWaitingForOtherPage'] = false;
      return play();
    });
  });
});
