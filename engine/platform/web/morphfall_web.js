// The page side of the web platform: canvas fitting, safe-area insets, vibration, Web Audio and
// copying the data folder to IndexedDB. Linked into the program with --js-library.
mergeInto(LibraryManager.library, {
  $MF: {
    canvasLeft: 0,
    canvasTop: 0,
    probe: null,
    lastKey: '',
    insets: [0, 0, 0, 0],
    audio: null,
    buffers: {},
    sources: {},
    syncing: false,
    syncAgain: false,
  },

  mf_fit_canvas__deps: ['$MF'],
  mf_fit_canvas: function(out) {
    var canvas = Module['canvas'] || document.getElementById('canvas');
    var vw = window.innerWidth, vh = window.innerHeight;
    // A phone held upright fills the screen; a wide window gets a portrait column in its middle.
    var w = vw, h = vh;
    if (w > h * 0.75) w = Math.round(h * 9 / 16);
    var dpr = Math.min(window.devicePixelRatio || 1, 3);
    var key = vw + 'x' + vh + '@' + dpr;
    if (key !== MF.lastKey) {
      MF.lastKey = key;
      canvas.style.width = w + 'px';
      canvas.style.height = h + 'px';
      canvas.style.left = Math.round((vw - w) / 2) + 'px';
      canvas.style.top = '0px';
      canvas.width = Math.max(1, Math.round(w * dpr));
      canvas.height = Math.max(1, Math.round(h * dpr));
      var r = canvas.getBoundingClientRect();
      MF.canvasLeft = r.left;
      MF.canvasTop = r.top;
      // env(safe-area-inset-*) has no script API: a fixed element padded by it shows the values.
      if (!MF.probe) {
        MF.probe = document.createElement('div');
        MF.probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
          'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
        document.body.appendChild(MF.probe);
      }
      var cs = getComputedStyle(MF.probe);
      var top = parseFloat(cs.paddingTop) || 0, right = parseFloat(cs.paddingRight) || 0;
      var bottom = parseFloat(cs.paddingBottom) || 0, left = parseFloat(cs.paddingLeft) || 0;
      // The insets are the viewport's; a column away from an edge is not covered there.
      var colLeft = r.left, colRight = vw - r.right;
      MF.insets = [top, Math.max(0, right - colRight), bottom, Math.max(0, left - colLeft)];
    }
    var o = out >> 3;
    HEAPF64[o] = canvas.width;
    HEAPF64[o + 1] = canvas.height;
    HEAPF64[o + 2] = parseFloat(canvas.style.width) || canvas.width;
    HEAPF64[o + 3] = parseFloat(canvas.style.height) || canvas.height;
    for (var i = 0; i < 4; ++i) HEAPF64[o + 4 + i] = MF.insets[i];
    return 1;
  },

  mf_canvas_left__deps: ['$MF'],
  mf_canvas_left: function() { return MF.canvasLeft; },
  mf_canvas_top__deps: ['$MF'],
  mf_canvas_top: function() { return MF.canvasTop; },

  mf_vibrate: function(pulses, count) {
    if (!navigator.vibrate) return;
    var p = [];
    for (var i = 0; i < count; ++i) p.push(HEAP32[(pulses >> 2) + i]);
    try { navigator.vibrate(p); } catch (e) {}
  },

  mf_audio_init__deps: ['$MF'],
  mf_audio_init: function() {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx || MF.audio) return;
    MF.audio = new Ctx();
    // Browsers hold a new context suspended until the player touches the page.
    var resume = function() {
      if (MF.audio.state !== 'running') MF.audio.resume();
      if (MF.audio.state === 'running') {
        ['touchend', 'mousedown', 'keydown'].forEach(function(t) { document.removeEventListener(t, resume, true); });
      }
    };
    ['touchend', 'mousedown', 'keydown'].forEach(function(t) { document.addEventListener(t, resume, true); });
  },

  mf_audio_play__deps: ['$MF'],
  mf_audio_play: function(source, file, volume, oneShot) {
    var ctx = MF.audio;
    if (!ctx || ctx.state !== 'running') return;
    var path = UTF8ToString(file);
    var entry = MF.buffers[path];
    if (!entry) {
      entry = MF.buffers[path] = {buffer: null, failed: false};
      try {
        var bytes = FS.readFile(path);
        ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength),
          function(b) { entry.buffer = b; },
          function() { entry.failed = true; console.warn(path + ': the browser cannot decode this sound'); });
      } catch (e) {
        entry.failed = true;
        console.warn(path + ': cannot read the sound file');
      }
    }
    // The first play of a clip only starts its decoding; a late sound would be out of step.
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
  mf_sync_files: function() {
    if (Module['mfStorageUnreadable']) return;
    if (MF.syncing) {
      MF.syncAgain = true;
      return;
    }
    MF.syncing = true;
    FS.syncfs(false, function(err) {
      MF.syncing = false;
      if (err) console.error('data folder: the browser storage did not take the save: ' + err);
      if (MF.syncAgain) {
        MF.syncAgain = false;
        _mf_sync_files();
      }
    });
  },

  mf_query: function() {
    return allocateUTF8(window.location.search || '');
  },
});
