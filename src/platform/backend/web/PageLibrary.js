// The page side of the web backend (linked with --js-library): fetching resources that were
// not in the first download, writing the data directory through to IndexedDB, downloads, and
// telling the page that the run ended. Every function runs on the page's main thread.
mergeInto(LibraryManager.library, {
  // 1: fetched into `target`; 0: the site should have it but it could not be fetched;
  // -1: not a file of the site's data (index.json lists them).
  loopstage_fetch_resource__proxy: 'sync',
  loopstage_fetch_resource__deps: ['$FS'],
  loopstage_fetch_resource: function(file, target) {
    return Module['loopstageFetchResource'](UTF8ToString(file), UTF8ToString(target));
  },

  loopstage_write_through__proxy: 'sync',
  loopstage_write_through: function() {
    Module['loopstageWriteThrough']();
  },

  loopstage_offer_download__proxy: 'sync',
  loopstage_offer_download__deps: ['$FS'],
  loopstage_offer_download: function(path) {
    var name = UTF8ToString(path);
    var bytes = FS.readFile(name);
    var blob = new Blob([bytes], {type: name.endsWith('.wav') ? 'audio/wav' : 'application/octet-stream'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name.substring(name.lastIndexOf('/') + 1);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 60000);
  },

  // The menu's first frame has been drawn: the page hides its loading bar.
  loopstage_ready__proxy: 'sync',
  // SDL's audio driver calls these from its inline JavaScript, which names no dependencies.
  loopstage_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  loopstage_ready: function() {
    Module['loopstageFetchLater']();
    if (Module['onGameReady']) Module['onGameReady']();
  },

  loopstage_finished__proxy: 'sync',
  loopstage_finished: function(status) {
    Module['loopstageExitStatus'] = status;
    if (Module['onLoopstageFinished']) Module['onLoopstageFinished'](status);
  },

  // 0: not asked yet or waiting for the player's answer; 1: allowed; 2: refused or none.
  loopstage_microphone_state__proxy: 'sync',
  loopstage_microphone_state: function() {
    var state = Module['loopstageMicrophone'];
    return state === 'granted' ? 1 : state === 'denied' ? 2 : 0;
  },
});
