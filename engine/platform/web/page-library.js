// The page side of the web platform: canvas fitting, safe-area insets, vibration, Web Audio and
// copying the data folder to IndexedDB. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  $MF: {
    probe: null,
    placed: '',
    audio: null,
    soundsStarted: 0,
    buffers: {},
    sources: {},
    decoded: false,
    syncing: false,
    syncAgain: false,
  },

  mf_page_metrics__deps: ['$MF'],
  mf_page_metrics: function(out) {
    // env(safe-area-inset-*) has no script API: a fixed element padded by it shows the values. They
    // are read every frame, since a phone can change them without changing the viewport's size.
    if (!MF.probe) {
      MF.probe = document.createElement('div');
      MF.probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(MF.probe);
    }
    var cs = getComputedStyle(MF.probe);
    var o = out >> 3;
    HEAPF64[o] = window.innerWidth;
    HEAPF64[o + 1] = window.innerHeight;
    HEAPF64[o + 2] = window.devicePixelRatio || 1;
    HEAPF64[o + 3] = parseFloat(cs.paddingTop) || 0;
    HEAPF64[o + 4] = parseFloat(cs.paddingRight) || 0;
    HEAPF64[o + 5] = parseFloat(cs.paddingBottom) || 0;
    HEAPF64[o + 6] = parseFloat(cs.paddingLeft) || 0;
  },

  mf_place_canvas__deps: ['$MF'],
  mf_place_canvas: function(left, top, width, height, bufferWidth, bufferHeight) {
    var key = [left, top, width, height, bufferWidth, bufferHeight].join(',');
    // Setting the buffer's size clears it, even to the same size: only a change may do that.
    if (key === MF.placed) return;
    MF.placed = key;
    var canvas = Module['canvas'] || document.getElementById('canvas');
    canvas.style.left = left + 'px';
    canvas.style.top = top + 'px';
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    canvas.width = bufferWidth;
    canvas.height = bufferHeight;
  },

  mf_vibrate: function(pulses, count) {
    if (!navigator.vibrate) return;
    var p = [];
    for (var i = 0; i < count; ++i) p.push(HEAP32[(pulses >> 2) + i]);
    try { navigator.vibrate(p); } catch (e) {}
  },

  $MF_decode__deps: ['$MF'],
  $MF_decode: function(path) {
    var entry = MF.buffers[path];
    if (entry) return entry;
    entry = MF.buffers[path] = {buffer: null, failed: false};
    try {
      var bytes = FS.readFile(path);
      MF.audio.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
        function(b) { entry.buffer = b; },
        function() { entry.failed = true; console.warn(path + ': the browser cannot decode this sound'); });
    } catch (e) {
      entry.failed = true;
      console.warn(path + ': cannot read the sound file');
    }
    return entry;
  },

  mf_audio_init__deps: ['$MF', '$MF_decode'],
  mf_audio_init: function() {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx || MF.audio) return;
    MF.audio = new Ctx();
    // For the browser test: whether the page's sound runs, and how many sounds it started.
    Module['mfAudio'] = function() { return {state: MF.audio.state, started: MF.soundsStarted}; };
    // Decoding takes a moment and a sound that comes late is out of step, so every sound of the
    // content is decoded as soon as the context runs rather than at its first play.
    var decodeAll = function(folder) {
      var names;
      try { names = FS.readdir(folder); } catch (e) { return; }
      names.forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = folder + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) decodeAll(path);
        else if (/\.(wav|ogg|mp3)$/i.test(name)) MF_decode(path);
      });
    };
    var events = ['touchend', 'mousedown', 'keydown'];
    // Browsers hold a new context suspended until the player touches the page.
    var resume = function() {
      MF.audio.resume().then(function() {
        if (MF.audio.state !== 'running' || MF.decoded) return;
        MF.decoded = true;
        events.forEach(function(t) { document.removeEventListener(t, resume, true); });
        decodeAll('/content');
      }, function() {});
    };
    events.forEach(function(t) { document.addEventListener(t, resume, true); });
  },

  mf_audio_play__deps: ['$MF', '$MF_decode'],
  mf_audio_play: function(source, file, volume, oneShot) {
    var ctx = MF.audio;
    if (!ctx || ctx.state !== 'running') return;
    var entry = MF_decode(UTF8ToString(file));
    // A sound still decoding is skipped: it would come out of step.
    if (!entry.buffer) return;
    if (!oneShot && MF.sources[source]) {
      try { MF.sources[source].stop(); } catch (e) {}
    }
    var node = ctx.createBufferSource();
    node.buffer = entry.buffer;
    var gain = ctx.createGain();
    gain.gain.value = volume;
    node.connect(gain);
    gain.connect(ctx.destination);
    node.start();
    ++MF.soundsStarted;
    if (!oneShot) MF.sources[source] = node;
  },

  mf_audio_stop__deps: ['$MF'],
  mf_audio_stop: function(source) {
    if (MF.sources[source]) {
      try { MF.sources[source].stop(); } catch (e) {}
      delete MF.sources[source];
    }
  },

  mf_sync_files__deps: ['$MF'],
  mf_sync_files: function(atOnce) {
    if (Module['mfStorageUnreadable']) return;
    // A closing page has no time to wait for the copy in flight: the two copies overlap, which
    // costs work, not content.
    if (MF.syncing && !atOnce) {
      MF.syncAgain = true;
      return;
    }
    MF.syncing = true;
    FS.syncfs(false, function(err) {
      MF.syncing = false;
      if (err) console.error('data folder: the browser storage did not take the save: ' + err);
      Module['mfSavesFailing'](err ? Module['mfNotSaving'] : '');
      // Left on, the refused journal would put older saves back over these at a visit that follows
      // one without a pagehide (a crash, a tab the phone ended).
      if (!err && Module['mfJournalRefused']) {
        Module['mfJournalRefused'] = false;
        Module['mfForgetJournal']();
      }
      if (MF.syncAgain) {
        MF.syncAgain = false;
        _mf_sync_files(0);
      }
    });
  },

  mf_listen_page_close: function() {
    // A page kept in the back-forward cache ends its visit too: it is thrown away unseen whenever
    // the game opens again (it holds the storage lock), and if it does come back, showing it
    // starts a new session as any return to the page does.
    window.addEventListener('pagehide', function() {
      _mf_page_closing();
      Module['mfWriteJournal']();
    });
    window.addEventListener('pageshow', function(e) {
      if (!e.persisted) return;
      Module['mfForgetJournal']();
      _mf_page_shown();
    });
  },

  mf_query: function() {
    return allocateUTF8(window.location.search || '');
  },
});
