// The game's start-up in the page (linked in front of the game with --pre-js): the command line
// from the page's URL, the data directory in IndexedDB, the index of the data fetched later,
// and the functions the page and its tests call (Module.loopstage*). Pthread workers load this
// script too; everything here belongs to the page's main thread only.
if (typeof document !== 'undefined') (function() {
  var DATA_DIR = '/libsdl';            // SDL's per-user folder in the page: /libsdl/ORG/APP/
  var PAGE_DIR = '/page';              // this visit's files: the script, the log, the mix copy
  var LOG = PAGE_DIR + '/loopstage.log';
  var MIX = PAGE_DIR + '/mix.wav';
  var params = new URLSearchParams(location.search);

  // URL parameters -> the game's options: ?script=PATH-OR-URL (fetched before the start; a
  // script shipped with the site is scripts/NAME.script), ?capture (a copy of the heard mix),
  // ?verbose, ?quality=auto|low|high.
  var args = ['--log-file', LOG];
  if (params.has('capture')) args.push('--audio-out', MIX);
  if (params.has('verbose')) args.push('--verbose');
  if (params.get('quality')) args.push('--quality', params.get('quality'));
  var scriptUrl = params.get('script');
  var scriptFile = PAGE_DIR + '/run.script';
  if (scriptUrl) args.push('--script', scriptFile);
  Module['arguments'] = (Module['arguments'] || []).concat(args);

  // Which answer the player gave to the browser's microphone question (SDL asks when the
  // game opens the microphone, that is when the player presses Record).
  var media = navigator.mediaDevices;
  if (media && media.getUserMedia) {
    var ask = media.getUserMedia.bind(media);
    media.getUserMedia = function(constraints) {
      var audio = constraints && constraints.audio && !constraints.video;
      if (audio && Module['loopstageMicrophone'] !== 'granted') Module['loopstageMicrophone'] = 'asking';
      return ask(constraints).then(function(stream) {
        if (audio) Module['loopstageMicrophone'] = 'granted';
        return stream;
      }, function(error) {
        if (audio) Module['loopstageMicrophone'] = 'denied';
        throw error;
      });
    };
  } else {
    Module['loopstageMicrophone'] = 'denied';
  }

  var later = {files: {}};  // data/index.json: the files fetched after the first download
  var dataUrl = function(file) { return new URL('data/' + file.split('/').map(encodeURIComponent).join('/'), document.baseURI).href; };
  var writeFile = function(target, bytes) {
    FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
    FS.writeFile(target, bytes);
  };
  var exists = function(path) { return FS.analyzePath(path).exists; };

  Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
    FS.mkdir(PAGE_DIR);
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('loopstage-storage');
    FS.syncfs(true, function(error) {
      if (error) console.warn('Loopstage: cannot read the saved data (' + error + '); starting without it');
      removeRunDependency('loopstage-storage');
    });
    addRunDependency('loopstage-index');
    fetch(dataUrl('index.json')).then(function(r) { return r.ok ? r.json() : {files: {}}; }).then(function(index) {
      later = index;
    }).catch(function(error) {
      console.warn('Loopstage: no index of the data fetched later (' + error + ')');
    }).finally(function() { removeRunDependency('loopstage-index'); });
    if (scriptUrl) {
      addRunDependency('loopstage-script');
      fetch(new URL(scriptUrl, document.baseURI).href).then(function(r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.text();
      }).then(function(text) {
        FS.writeFile(scriptFile, text);
      }).catch(function(error) {
        console.error('Loopstage: cannot fetch the script ' + scriptUrl + ' (' + error + ')');
      }).finally(function() { removeRunDependency('loopstage-script'); });
    }
  }]);

  // Once the game runs, the rest of the data comes in the background, two files at a time, so
  // that a mode usually finds its files there; a file the game needs first is fetched at once.
  Module['postRun'] = [].concat(Module['postRun'] || [], [function() {
    var queue = Object.keys(later.files || {});
    var next = function() {
      var file = queue.shift();
      if (file === undefined) return;
      var target = later.root + '/' + file;
      if (exists(target)) return next();
      fetch(dataUrl(file)).then(function(r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function(buffer) {
        if (!exists(target)) writeFile(target, new Uint8Array(buffer));
      }).catch(function(error) {
        console.warn('Loopstage: cannot fetch ' + file + ' ahead (' + error + ')');
      }).finally(next);
    };
    next();
    next();
  }]);

  Module['loopstageFetchResource'] = function(file, target) {
    if (!later.files || !Object.prototype.hasOwnProperty.call(later.files, file)) return -1;
    if (exists(target)) return 1;
    // Synchronous: the game asked for the file in this frame. Binary through a text response,
    // as the page's main thread may not ask for an ArrayBuffer synchronously.
    var xhr = new XMLHttpRequest();
    xhr.open('GET', dataUrl(file), false);
    xhr.overrideMimeType('text/plain; charset=x-user-defined');
    try {
      xhr.send(null);
    } catch (error) {
      return 0;
    }
    if (xhr.status !== 200) return 0;
    var text = xhr.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    writeFile(target, bytes);
    return 1;
  };

  // Writes the data directory through to IndexedDB; one write at a time, and one more after it
  // when another save came meanwhile.
  var syncing = false, again = false;
  Module['loopstageWriteThrough'] = function() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) console.warn('Loopstage: cannot write the saved data (' + error + ')');
      if (Module['onLoopstageSaved']) Module['onLoopstageSaved'](!error);
      if (again) { again = false; Module['loopstageWriteThrough'](); }
    });
  };
  Module['loopstageSaving'] = function() { return syncing || again; };

  var readFile = function(path) { return exists(path) ? FS.readFile(path) : null; };
  // The copy of the heard mix (?capture): a 32-bit float WAV, valid at any moment.
  Module['loopstageCapture'] = function() { return readFile(MIX); };
  Module['loopstageLog'] = function() { var b = readFile(LOG); return b ? new TextDecoder().decode(b) : ''; };
  Module['loopstageReadFile'] = readFile;
  // Every file of the data directory, by path.
  Module['loopstageDataFiles'] = function() {
    var found = [];
    var walk = function(dir) {
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        if (FS.isDir(FS.stat(path).mode)) walk(path); else found.push(path);
      });
    };
    walk(DATA_DIR);
    return found;
  };
  // Browsers start audio suspended until the player touches the page: the page calls this from
  // its first touch or click.
  Module['loopstageResumeAudio'] = function() {
    var sdl = Module['SDL2'];
    var contexts = [sdl && sdl.audioContext].filter(Boolean);
    return Promise.all(contexts.map(function(c) { return c.state === 'suspended' ? c.resume() : null; }));
  };
  addEventListener('pagehide', function() { Module['loopstageWriteThrough'](); });
})();
