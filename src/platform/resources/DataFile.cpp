#include "platform/resources/DataFile.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

using json = nlohmann::json;

constexpr const char* kWholeFile = "(whole file)";

// Thrown from the parser's callback to stop a document at the first bound it breaks.
struct Refusal {
  std::string field;
  std::string problem;
};

// Where the parser is in the document, and how many elements each open list or object holds so
// far, so a bound is named by the field that breaks it ("parts[3].children").
class Bounds {
 public:
  bool Event(int depth, json::parse_event_t event, const json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        Element();
        if (depth + 1 > DataLimits::kMaxDepth)
          throw Refusal{kWholeFile,
                        "expected at most " + std::to_string(DataLimits::kMaxDepth) + " levels of nesting, got more"};
        frames_.push_back({event == json::parse_event_t::array_start, 0, {}});
        break;
      case json::parse_event_t::key:
        frames_.back().key = parsed.is_string() ? parsed.get<std::string>() : std::string();
        Count();
        break;
      case json::parse_event_t::value:
        Element();
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        frames_.pop_back();
        break;
    }
    return true;
  }

  // The field being read now: the last key of an object, the next index of a list.
  std::string Here() const { return Path(frames_.size(), true); }

 private:
  struct Frame {
    bool list = false;
    std::size_t count = 0;
    std::string key;
  };

  // A new element of the innermost list (members of objects count at their keys).
  void Element() {
    if (!frames_.empty() && frames_.back().list) Count();
  }

  void Count() {
    Frame& top = frames_.back();
    if (++top.count > DataLimits::kMaxElements) {
      const std::string what = top.list ? " elements" : " members";
      throw Refusal{Path(frames_.size() - 1, false),
                    "expected at most " + std::to_string(DataLimits::kMaxElements) + what + ", got more"};
    }
  }

  // The labels of the first `n` open containers' current children; with `next`, a list's
  // label is the element about to be read rather than the last one read.
  std::string Path(std::size_t n, bool next) const {
    std::string path;
    for (std::size_t i = 0; i < n; ++i) {
      const Frame& f = frames_[i];
      if (f.list) {
        const std::size_t index = next && i + 1 == n ? f.count : (f.count > 0 ? f.count - 1 : 0);
        path.append("[").append(std::to_string(index)).append("]");
      } else {
        path += (path.empty() ? "" : ".") + f.key;
      }
    }
    return path.empty() ? kWholeFile : path;
  }

  std::vector<Frame> frames_;
};

struct Remembered {
  std::uint64_t content = 0;
  std::string error;
};

std::mutex g_mutex;
std::map<std::string, Remembered>& Failures() {
  static std::map<std::string, Remembered> failures;
  return failures;
}

std::uint64_t Hash(std::string_view text) { return std::hash<std::string_view>{}(text) ^ (text.size() << 1); }

std::string Fail(std::string& error, const std::string& source, const std::string& field, const std::string& problem) {
  error = source + ": " + field + ": " + problem;
  return error;
}

}  // namespace

bool DataFile::Parse(std::string_view text, const std::string& source, json& out, std::string& error) {
  Bounds bounds;
  try {
    out = json::parse(text.begin(), text.end(), [&bounds](int depth, json::parse_event_t event, json& parsed) {
      return bounds.Event(depth, event, parsed);
    });
    return true;
  } catch (const Refusal& r) {
    Fail(error, source, r.field, r.problem);
  } catch (const json::out_of_range&) {
    // The lexer refuses a number no double holds (1e400) before the callback sees it.
    Fail(error, source, bounds.Here(), "expected a number within a double's range, got more");
  } catch (const json::parse_error& e) {
    Fail(error, source, kWholeFile, "expected JSON, got text that is not valid JSON at byte " + std::to_string(e.byte));
  } catch (const json::exception&) {
    Fail(error, source, kWholeFile, "expected JSON, got text that is not valid JSON");
  }
  out = json();
  return false;
}

bool DataFile::Read(const std::filesystem::path& file, const std::string& source, json& out, std::string& error,
                    std::uintmax_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    Fail(error, source, kWholeFile, "expected a readable file, got none");
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec || size > maxBytes) {
    Fail(error, source, kWholeFile,
         "expected at most " + std::to_string(maxBytes) + " bytes, got " +
             (ec ? "an unknown size" : std::to_string(size)));
    return false;
  }
  // At most one byte past the bound, in case the file grew since it was measured.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Fail(error, source, kWholeFile, "expected a readable file, got one that cannot be opened");
    return false;
  }
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > maxBytes) {
    Fail(error, source, kWholeFile, "expected at most " + std::to_string(maxBytes) + " bytes, got more");
    return false;
  }
  const std::uint64_t content = Hash(text);
  const std::string key = file.string();
  {
    std::lock_guard lock(g_mutex);
    auto it = Failures().find(key);
    if (it != Failures().end() && it->second.content == content) {
      error = it->second.error;
      return false;
    }
  }
  const bool ok = Parse(text, source, out, error);
  std::lock_guard lock(g_mutex);
  if (ok) {
    Failures().erase(key);
  } else {
    Failures()[key] = {content, error};
  }
  return ok;
}

std::optional<std::uint64_t> DataFile::Fingerprint(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  std::uint64_t print = static_cast<std::uint64_t>(st.st_size) * 1000003u ^ static_cast<std::uint64_t>(st.st_ino);
  print = print * 31 + static_cast<std::uint64_t>(st.st_mtim.tv_sec) * 1000000000u +
          static_cast<std::uint64_t>(st.st_mtim.tv_nsec);
  print = print * 31 + static_cast<std::uint64_t>(st.st_ctim.tv_sec) * 1000000000u +
          static_cast<std::uint64_t>(st.st_ctim.tv_nsec);
  // Times are coarse (a few milliseconds): a small file rewritten at once is told apart by its bytes.
  if (S_ISREG(st.st_mode) && static_cast<std::uintmax_t>(st.st_size) <= DataLimits::kMaxFileBytes) {
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(st.st_size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    print = print * 31 + Hash(text);
  }
  return print;
}

void DataFile::ForgetFailures() {
  std::lock_guard lock(g_mutex);
  Failures().clear();
}

}  // namespace engine
