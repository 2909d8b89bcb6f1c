// The page's half of HTTP (linked with --js-library): fetch() in the main thread on behalf of a
// worker thread, which polls the call's `done` field (PageHttpCall.h) for the end.
mergeInto(LibraryManager.library, {
  $loopstageHttp: {calls: {}},

  // Runs queued in the main thread; the calling thread does not wait for it to return.
  loopstage_http_post__proxy: 'async',
  loopstage_http_post__deps: ['$loopstageHttp', 'malloc'],
  loopstage_http_post: function(url, headers, body, bodyLength, timeoutMs, call) {
    // PageHttpCall's layout: done, status, body, bodyLength, error, headers (32-bit fields).
    var field = function(i) { return (call >> 2) + i; };
    var cString = function(text) {
      var size = lengthBytesUTF8(text) + 1;
      var at = _malloc(size);
      stringToUTF8(text, at, size);
      return at;
    };
    var finish = function(status, bytes, error, answered) {
      HEAP32[field(1)] = status;
      if (answered) {
        // fetch gives the names in lower case and the values trimmed. A page reads only the
        // headers the collector exposes to it (Access-Control-Expose-Headers: Retry-After).
        var text = '';
        answered.forEach(function(value, name) { text += name + '\n' + value.replace(/\n/g, ' ') + '\n'; });
        HEAP32[field(5)] = cString(text);
      }
      if (bytes && bytes.length) {
        var at = _malloc(bytes.length);
        HEAPU8.set(bytes, at);
        HEAP32[field(2)] = at;
        HEAP32[field(3)] = bytes.length;
      }
      if (error) HEAP32[field(4)] = cString(error);
      delete loopstageHttp.calls[call];
      Atomics.store(HEAP32, field(0), 1);
    };
    var list = UTF8ToString(headers).split('\n');
    var sent = new Headers();
    try {
      for (var i = 0; i + 1 < list.length; i += 2) sent.append(list[i], list[i + 1]);
    } catch (error) {
      finish(0, null, 'bad request header (' + error.message + ')');
      return;
    }
    var controller = new AbortController();
    var reason = '';
    var timer = setTimeout(function() { reason = 'time-out'; controller.abort(); }, timeoutMs);
    loopstageHttp.calls[call] = function() { reason = 'cancelled'; controller.abort(); };
    Promise.resolve().then(function() {
      return fetch(UTF8ToString(url), {
      method: 'POST', headers: sent, body: HEAPU8.slice(body, body + bodyLength),
        redirect: 'manual', cache: 'no-store', credentials: 'omit', signal: controller.signal,
      });
    }).then(function(response) {
      if (response.type === 'opaqueredirect') throw new Error('redirect not followed');
      return response.arrayBuffer().then(function(buffer) {
        clearTimeout(timer);
        finish(response.status, new Uint8Array(buffer), '', response.headers);
      });
    }).catch(function(error) {
      clearTimeout(timer);
      finish(0, null, reason || String(error && error.message || error));
    });
  },

  loopstage_http_abort__proxy: 'async',
  loopstage_http_abort__deps: ['$loopstageHttp'],
  loopstage_http_abort: function(call) {
    var abort = loopstageHttp.calls[call];
    if (abort) abort();
  },
});
