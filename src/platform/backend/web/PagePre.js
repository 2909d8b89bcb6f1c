// The game's side of the page (linked in front of the game with --pre-js): the data directory
// in IndexedDB, the index of the data fetched after the first download, the microphone answer,
// and the functions the page and its tests call (Module.loopstage*). The page (web/site) sets
// up Module itself: canvas, arguments from the address, the script file, the loading bar.
// Pthread workers load this script too; everything here belongs to the page's main thread.
if (typeof document !== 'undefined') (function() {
  var DATA_DIR = '/data';  // the game's data directory; IndexedDB database "/data", store FILE_DATA

  // Which answer the player gave to the browser's microphone question (SDL asks when the game
  // opens the microphone, that is when the player presses Record).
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
  }

  var later = {root: '', files: {}};  // data/index.json: the files fetched after the first download
  var dataUrl = function(file) {
    return new URL('data/' + file.split('/').map(encodeURIComponent).join('/'), document.baseURI).href;
  };
  var exists = function(path) { return FS.analyzePath(path).exists; };
  var writeFile = function(target, bytes) {
    FS.mkdirTree(target.substring(0, target.lastIndexOf('/')));
    FS.writeFile(target, bytes);
  };

  Module['preRun'] = [].concat(Module['preRun'] || [], [function() {
    FS.mkdir(DATA_DIR);
    FS.mount(IDBFS, {}, DATA_DIR);
    addRunDependency('loopstage-storage');
    FS.syncfs(true, function(error) {
      if (error) console.warn('Loopstage: cannot read the saved data (' + error + '); starting without it');
      try {
        replayJournal();
      } catch (journalError) {
        console.warn('Loopstage: cannot read the files kept at closing (' + journalError + ')');
      }
      removeRunDependency('loopstage-storage');
    });
    addRunDependency('loopstage-index');
    fetch(dataUrl('index.json')).then(function(r) {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.json();
    }).then(function(index) {
      later = index;
      return fromTheWorker();
    }).catch(function(error) {
      console.warn('Loopstage: no index of the data fetched later (' + error + ')');
    }).finally(function() { removeRunDependency('loopstage-index'); });
  }]);

  // On a visit after the first, the service worker keeps the site in its cache, and the game's
  // synchronous fetch of a missing file cannot reach that cache (browsers send synchronous
  // requests past service workers): offline, nothing else has the data. So before the game
  // starts, every file of the later data that the cache holds is read into the page; a local
  // read, no download. The worker of sw.js?v=VERSION keeps its files in "loopstage-VERSION".
  var fromTheWorker = function() {
    var worker = navigator.serviceWorker && navigator.serviceWorker.controller;
    var version = worker && new URL(worker.scriptURL).searchParams.get('v');
    if (!version || typeof caches === 'undefined') return;
    var began = performance.now(), read = 0;
    return caches.open('loopstage-' + version).then(function(cache) {
      return Promise.all(Object.keys(later.files || {}).map(function(file) {
        var target = later.root + '/' + file;
        return cache.match(dataUrl(file)).then(function(response) {
          if (!response || !response.ok) return;
          return response.arrayBuffer().then(function(buffer) {
            writeFile(target, new Uint8Array(buffer));
            ++read;
          });
        }).catch(function(error) {
          console.warn('Loopstage: cannot read ' + file + ' from the cache (' + error + ')');
        });
      }));
    }).then(function() {
      if ((Module['arguments'] || []).indexOf('--verbose') >= 0)
        console.log('Page: ' + read + ' files of the later data read from the cache in ' +
                    Math.round(performance.now() - began) + ' ms');
    }, function(error) {
      console.warn('Loopstage: cannot read the service worker\'s cache (' + error + ')');
    });
  };

  // Once the menu is drawn, the rest of the data comes in the background, two files at a time,
  // so a mode usually finds its files there; a file the game needs before that is fetched at once.
  Module['loopstageFetchLater'] = function() {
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
  };

  // 1: `file` of the later data is in place at `target`; 0: it could not be fetched; -1: the
  // site has no such file.
  Module['loopstageFetchResource'] = function(file, target) {
    if (!later.files || !Object.prototype.hasOwnProperty.call(later.files, file)) return -1;
    if (exists(target)) return 1;
    // Synchronous: the game needs the file in this frame. Binary through a text response, as
    // the page's main thread may not ask for an ArrayBuffer synchronously.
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

  // Writes the data directory through to IndexedDB: one write at a time, and one more after it
  // when another save came meanwhile.
  var syncing = false, again = false;
  var syncedAt = 0;  // when the last write-through began (ms, as file times count)
  Module['loopstageWriteThrough'] = function() {
    if (syncing) { again = true; return; }
    syncing = true;
    syncedAt = Date.now();
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) console.warn('Loopstage: cannot write the saved data (' + error + ')');
      if (again) { again = false; Module['loopstageWriteThrough'](); }
    });
  };
  // True while a save is still on its way to IndexedDB.
  Module['loopstageSaving'] = function() { return syncing || again; };
  // The browser may drop an IndexedDB transaction that a closing page started, so small files
  // saved then (settings, progress) are also kept in localStorage, which writes at once; the next
  // start puts them back if IndexedDB did not get them.
  var JOURNAL = 'loopstage:';
  var keepInJournal = function(path, stat, contents) {
    if (contents.length > 256 * 1024) return;
    var text = '';
    for (var i = 0; i < contents.length; ++i) text += String.fromCharCode(contents[i]);
    try {
      localStorage.setItem(JOURNAL + path, JSON.stringify({time: stat.mtime.getTime(), data: btoa(text)}));
    } catch (error) {
      // storage full or refused: IndexedDB's copy is all there is
    }
  };
  var replayJournal = function() {
    var replayed = 0;
    for (var i = localStorage.length - 1; i >= 0; --i) {
      var key = localStorage.key(i);
      if (!key || key.indexOf(JOURNAL) !== 0) continue;
      var path = key.substring(JOURNAL.length);
      try {
        var entry = JSON.parse(localStorage.getItem(key));
        var stored = FS.analyzePath(path);
        if (!stored.exists || FS.stat(path).mtime.getTime() < entry.time) {
          var text = atob(entry.data);
          var bytes = new Uint8Array(text.length);
          for (var j = 0; j < text.length; ++j) bytes[j] = text.charCodeAt(j);
          writeFile(path, bytes);
          FS.utime(path, entry.time, entry.time);
          ++replayed;
        }
      } catch (error) {
        console.warn('Loopstage: a saved file kept at closing cannot be read back (' + path + ')');
      }
      localStorage.removeItem(key);
    }
    if (replayed) Module['loopstageWriteThrough']();
  };

  // Puts what changed since the last write-through into IndexedDB in one transaction started
  // right now, in IDBFS's own record format: a page being closed gets no later turn, and
  // FS.syncfs would first read IndexedDB's list of files.
  var writeNow = function() {
    var db = IDBFS.dbs && IDBFS.dbs[DATA_DIR];
    if (!db) return;
    var since = syncedAt - 1000;  // file times count in whole milliseconds; be generous
    var store = db.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
    var walk = function(dir) {
      FS.readdir(dir).forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var stat = FS.stat(path);
        var changed = stat.mtime.getTime() >= since;
        if (FS.isDir(stat.mode)) {
          if (changed) store.put({timestamp: stat.mtime, mode: stat.mode}, path);
          walk(path);
        } else if (changed) {
          var contents = FS.readFile(path);
          store.put({timestamp: stat.mtime, mode: stat.mode, contents: contents}, path);
          keepInJournal(path, stat, contents);
        }
      });
    };
    walk(DATA_DIR);
  };
  // A hidden or closed page runs no more frames: the game pauses and saves right away (the
  // player's settings are written on pause, as on a phone), and it goes to IndexedDB at once.
  var hidden = function() {
    if (typeof Module['_loopstage_page_hidden'] === 'function') Module['_loopstage_page_hidden']();
    try {
      writeNow();
    } catch (error) {
      console.warn('Loopstage: cannot write the saved data (' + error + ')');
    }
  };
  document.addEventListener('visibilitychange', function() { if (document.hidden) hidden(); });
  addEventListener('pagehide', hidden);

  // The game's capture of its mix (--audio-out), rendered in step with game time: a 32-bit float
  // WAV whose header is right after every frame; null before the game opened it.
  var mixFile = function() {
    var args = Module['arguments'] || [];
    var at = args.indexOf('--audio-out');
    return at >= 0 && exists(args[at + 1]) ? args[at + 1] : null;
  };
  Module['loopstageMixCapture'] = function() {
    var file = mixFile();
    return file ? FS.readFile(file) : null;
  };
  // How many sample frames the capture holds so far (its header's "fact" count), without
  // copying it; 0 before the game opened it.
  Module['loopstageMixFrames'] = function() {
    var file = mixFile();
    if (!file) return 0;
    var header = new Uint8Array(58);
    var stream = FS.open(file, 'r');
    try {
      if (FS.read(stream, header, 0, 58, 0) < 58) return 0;
    } finally {
      FS.close(stream);
    }
    // The game's writer puts the "fact" chunk, the count of frames, right after "fmt ".
    if (String.fromCharCode.apply(null, header.subarray(38, 42)) !== 'fact') return 0;
    return new DataView(header.buffer).getUint32(46, true);
  };
  // "X Y W H" of a script target ("@Cell2"), as the script's `locate` logs it; "" when it is not
  // on screen.
  Module['loopstageLocate'] = function(target) {
    return ccall('loopstage_locate', 'string', ['string'], [String(target)]);
  };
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
})();
