/*
 * Turns the command-line words into an Options value or a single error message, and holds the help
 * text. ParseOptions looks each word up in a table of plain flags, then in a table of options that
 * take a value, whose setters check and store it. Rules that involve several options run after the
 * last word, so the order in which they were typed doesn't matter.
 */
#include "platform/backend/Options.h"

#include <charconv>
#include <functional>
#include <map>

namespace engine {

namespace {

// The whole text must be one decimal number within min and max. "12x" fails because parsing stops
// before the end, and empty text, a leading space or plus sign and an overflowing number fail as
// well. On failure `out` keeps its earlier value, so a default survives.
bool ParseInt(const std::string& text, int min, int max, int& out) {
  int value = 0;
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

// Splits at the first lowercase x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because
// "720x2" is no number. A bad height can leave `w` already written, which does no harm as
// ParseOptions drops its options on any error.
bool ParseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  return ParseInt(text.substr(0, x), 64, 16384, w) && ParseInt(text.substr(x + 1), 64, 16384, h);
}

}  // namespace

// Defaults and scene names are written out by hand here, so a change to either needs an edit in
// this text too. The short form -h is accepted but not listed.
std::string UsageText() {
  return "Usage: loopstage [options]\n"
         "  --help               show this text\n"
         "  --version            print the version and quit\n"
         "  --data-dir DIR       user data directory (saves, recordings); default: the per-user folder\n"
         "  --headless           no window: fixed step, no pacing\n"
         "  --fixed-fps N        fixed step of 1/N s (default 60 when headless)\n"
         "  --uneven-clock SEED  headless: frames of 8 to 50 ms drawn from SEED, instead of a fixed step\n"
         "  --frames N           run N frames, then quit as a player closing the window would\n"
         "  --log FILE           write every debug-log line to FILE\n"
         "  --verbose            echo the debug log to stderr\n"
         "  --window WxH         window size in pixels (default 1280x720)\n"
         "  --fullscreen         start in fullscreen (F11 toggles)\n"
         "  --unpaced            draw frames as fast as they come (no vsync, no pacing), for measuring\n"
         "  --screenshot PATH    write a PNG of the last frame before quitting\n"
         "  --audio-out FILE     headless: write the master mix to a WAV file, in step with game time\n"
         "  --mic-in FILE        headless: feed the microphone from a WAV file, in step with game time\n"
         "  --audio-buffer N     audio buffer size in frames (default 512)\n"
         "  --quality Q          drawing quality: auto (default: low on software GL), low or high\n"
         "  --no-ui-sounds       the band only: no interface sounds and no menu music\n"
         "  --script FILE        run a script of input lines (see the README)\n"
         "  --scene NAME         scene to build: main (default) or showcase\n"
         "  --resources DIR      look for resources in DIR first\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
  Options o;
  using Setter = std::function<bool(const std::string&)>;
  // Setters write straight into `o` and return false for a bad value. Some store before they
  // check, which is fine because a refusal discards `o` as a whole. A repeated option overwrites
  // the earlier value, except --resources, which appends and so keeps the folders in the order
  // given.
  const std::map<std::string, Setter> valued = {
      {"--data-dir",
       [&](const std::string& v) {
         o.dataDir = v;
         return !v.empty();
       }},
      {"--fixed-fps", [&](const std::string& v) { return ParseInt(v, 1, 1000, o.fixedFps); }},
      {"--uneven-clock",
       [&](const std::string& v) {
         int seed = 0;
         // The upper bound is the largest 32-bit signed int, so the seed is never negative and the
         // cast below keeps its value.
         if (!ParseInt(v, 0, 2147483647, seed)) return false;
         o.unevenClock = static_cast<uint32_t>(seed);
         return true;
       }},
      {"--frames", [&](const std::string& v) { return ParseInt(v, 0, 100000000, o.frames); }},
      {"--log",
       [&](const std::string& v) {
         o.logFile = v;
         return !v.empty();
       }},
      {"--window", [&](const std::string& v) { return ParseSize(v, o.windowWidth, o.windowHeight); }},
      {"--screenshot",
       [&](const std::string& v) {
         o.screenshot = v;
         return !v.empty();
       }},
      {"--audio-out",
       [&](const std::string& v) {
         o.audioOut = v;
         return !v.empty();
       }},
      {"--mic-in",
       [&](const std::string& v) {
         o.micIn = v;
         return !v.empty();
       }},
      {"--audio-buffer", [&](const std::string& v) { return ParseInt(v, 32, 16384, o.audioBuffer); }},
      {"--quality",
       [&](const std::string& v) {
         const auto level = RenderQuality::Parse(v);
         if (level) o.quality = *level;
         return level.has_value();
       }},
      {"--script",
       [&](const std::string& v) {
         o.script = v;
         return !v.empty();
       }},
      {"--scene",
       [&](const std::string& v) {
         o.scene = v;
         return v == "main" || v == "showcase";
       }},
      {"--resources",
       [&](const std::string& v) {
         o.resourceDirs.push_back(v);
         return !v.empty();
       }},
  };
  const std::map<std::string, bool*> flags = {{"--headless", &o.headless},       {"--fullscreen", &o.fullscreen},
                                              {"--unpaced", &o.unpaced},         {"--verbose", &o.verbose},
                                              {"--no-ui-sounds", &o.noUiSounds}, {"--help", &o.help},
                                              {"--version", &o.version},         {"-h", &o.help}};

  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (auto f = flags.find(arg); f != flags.end()) {
      *f->second = true;
      continue;
    }
    auto v = valued.find(arg);
    if (v == valued.end()) return {std::nullopt, "unknown option '" + arg + "'"};
    if (i + 1 >= args.size()) return {std::nullopt, "option " + arg + " needs a value"};
    // The next word is taken as the value whatever it looks like: "--log --verbose" names a log
    // file "--verbose" and doesn't turn the echo on.
    const std::string& value = args[++i];
    if (!v->second(value)) return {std::nullopt, "bad value '" + value + "' for " + arg};
  }
  // A fixedFps of 0 means the option wasn't given, since its setter accepts nothing below 1.
  if (o.unevenClock && (!o.headless || o.fixedFps != 0))
    return {std::nullopt, "--uneven-clock needs --headless and no --fixed-fps"};
  // Has to follow the check above, which would otherwise take this default for a rate the user
  // typed. With the uneven clock the rate stays 0, and FrameLoop draws its steps from the seed
  // instead.
  if (o.headless && o.fixedFps == 0 && !o.unevenClock) o.fixedFps = 60;
#if defined(__EMSCRIPTEN__)
  // The page plays on the browser's audio and keeps a copy of what it heard in --audio-out.
  if (!o.headless && !o.micIn.empty()) return {std::nullopt, "--mic-in needs --headless"};
#else
  if (!o.headless && (!o.audioOut.empty() || !o.micIn.empty()))
    return {std::nullopt, "--audio-out and --mic-in need --headless"};
#endif
  return {o, ""};
}

}  // namespace engine
