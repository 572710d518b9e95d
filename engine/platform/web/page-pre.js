// Runs before the program starts: the data folder comes from IndexedDB before the boot scene
// reads its saves, and main() waits for it.
//
// One page at a time plays on a browser's storage, as the desktop program refuses a data folder
// another copy writes into: each page pushes its whole data folder back, so a second tab wrote its
// older saves over the first one's and removed what only the first had (a rope just bought). A
// second page says so and starts by itself once the first one closes.
//
// A page that goes (a closed tab, a reload, another address) has no time left for IndexedDB's
// copy, which takes several turns of the event loop: its last saves and analytics lines are put in
// localStorage instead, which writes at once, and the next page puts them back before it starts.
// The page names its storage (Module.storageName): the engine does not know the game it runs.
var storageName = Module['storageName'] || 'program-data';
var journalKey = storageName + '-journal';
var largestJournalled = 1 << 20;

var toBase64 = function(bytes) {
  var text = '';
  for (var i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
};
var fromBase64 = function(text) {
  var raw = atob(text);
  var bytes = new Uint8Array(raw.length);
  for (var i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
};

Module['mfWriteJournal'] = function() {
  if (Module['mfStorageUnreadable'] || Module['mfWaitingForOtherPage']) return;
  // This journal is newer than any the storage refused at the start.
  Module['mfJournalRefused'] = false;
  var files = [];
  FS.readdir('/data').forEach(function(name) {
    var path = '/data/' + name;
    var st = FS.stat(path);
    if (!FS.isFile(st.mode) || name.endsWith('.mftmp')) return;
    if (st.size > largestJournalled) {
      console.warn('data folder: ' + name + ' is too large to keep for the next visit; its last changes rest with the storage copy');
      return;
    }
    files.push({name: name, bytes: toBase64(FS.readFile(path)), save: name.endsWith('.save')});
  });
  try {
    localStorage.setItem(journalKey, JSON.stringify(files));
  } catch (e) {
    // Full: the saves, which hold the player's progress, before the analytics lines.
    try {
      localStorage.setItem(journalKey, JSON.stringify(files.filter(function(f) { return f.save; })));
    } catch (e2) {
      console.error('data folder: the last changes could not be kept for the next visit (' + e2 + ')');
    }
  }
};

// A player whose progress is not being kept must hear of it, not find it gone at the next visit.
// The line stays until a copy to the storage goes through (an unreadable storage is never written).
Module['mfSavesFailing'] = function(message) {
  var line = document.getElementById('saving');
  if (!line) return;
  line.textContent = message || '';
  line.style.display = message ? 'block' : 'none';
};
Module['mfNotSaving'] = 'Progress is not being saved: this browser\'s storage is full or blocked.';

// Back from the back-forward cache the page plays on and copies its saves as before: the journal it
// left would only put older saves back at the next visit.
Module['mfForgetJournal'] = function() {
  try { localStorage.removeItem(journalKey); } catch (e) {}
};

// The last page's journal over what IndexedDB held; true when there was one.
var applyJournal = function() {
  var text = null;
  try { text = localStorage.getItem(journalKey); } catch (e) {}
  if (!text) return false;
  try {
    JSON.parse(text).forEach(function(f) {
      // Only plain names in the data folder: the journal is outside input like any stored file.
      if (typeof f.name !== 'string' || f.name.indexOf('/') >= 0 || f.name === '.' || f.name === '..') return;
      FS.writeFile('/data/' + f.name, fromBase64(f.bytes));
    });
  } catch (e) {
    console.error('data folder: the last visit\'s final changes could not be read back (' + e + ')');
  }
  return true;
};

// A full disk fails a write at its commit: the transaction aborts without an error event, and
// IDBFS, which waits for "complete" or "error" only, would never call back. The page would then stay
// on its loading bar (the last visit's journal is pushed before the game starts), or every later
// save would queue behind a copy that never ends, without a word.
var guardStorageWrites = function() {
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function(src, dst, callback) {
    var db = src.type === 'remote' ? src.db : dst.db;
    var finished = false;
    var once = function(err) {
      if (finished) return;
      finished = true;
      callback(err);
    };
    var transaction = db.transaction;
    db.transaction = function() {
      var tx = transaction.apply(db, arguments);
      tx.addEventListener('abort', function() {
        once(tx.error || new DOMException('the browser storage aborted the write', 'AbortError'));
      });
      return tx;
    };
    try {
      return reconcile.call(IDBFS, src, dst, once);
    } finally {
      delete db.transaction;
    }
  };
};

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  guardStorageWrites();
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency(storageName);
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
        Module['mfSavesFailing']('This browser\'s storage cannot be read: progress in this visit is not saved.');
      }
      if (!applyJournal() || err) {
        removeRunDependency(storageName);
        return;
      }
      // The journal goes once the storage holds what it kept; the game waits, so that nothing it
      // saves can be older than what the journal would put back at another start.
      FS.syncfs(false, function(err2) {
        // Refused, the journal stays for the next visit: the storage still lacks what it holds.
        if (err2) {
          console.error('data folder: the browser storage did not take the last visit\'s changes: ' + err2);
          Module['mfSavesFailing'](Module['mfNotSaving']);
          // The first copy that goes through takes it in with the newer saves; until then the
          // journal is what the next visit starts from.
          Module['mfJournalRefused'] = true;
        } else {
          Module['mfForgetJournal']();
        }
        removeRunDependency(storageName);
      });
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
  navigator.locks.request(storageName, {ifAvailable: true}, function(lock) {
    if (lock) return play();
    Module['mfWaitingForOtherPage'] = true;
    console.warn('data folder: the game is open in another tab or window; this page starts once that one closes');
    showNotice(true);
    var wait = function() {
      navigator.locks.request(storageName, function() {
        if (document.hidden) {
          // A tab in the background does not take the game from the one the player looks at (a
          // reload of the playing tab queues behind it): it lets the lock go and asks again once
          // it is shown.
          var shown = function() {
            if (document.hidden) return;
            document.removeEventListener('visibilitychange', shown);
            wait();
          };
          document.addEventListener('visibilitychange', shown);
          return;
        }
        Module['mfWaitingForOtherPage'] = false;
        return play();
      });
    };
    wait();
  });
});
