// Runs before the program starts: the data folder comes from IndexedDB before the boot scene
// reads its saves, and main() waits for it.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('morphfall-data');
  FS.syncfs(true, function(err) {
    if (err) {
      // Writing back now would replace what the storage holds with an empty folder.
      Module['mfStorageUnreadable'] = true;
      console.error('data folder: the browser storage could not be read (' + err + '); this visit plays without saving');
    }
    removeRunDependency('morphfall-data');
  });
});
