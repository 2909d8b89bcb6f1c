#include "platform/backend/web/PageStorage.h"

#include <atomic>

#include "platform/core/Log.h"
#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"

// The page's JavaScript side (PageLibrary.js).
extern "C" {
int loopstage_fetch_resource(const char* file, const char* target);
void loopstage_write_through();
void loopstage_offer_download(const char* path);
}

namespace engine {

namespace {
// Where the first download puts the resources (scripts/web-pack), and where files fetched later
// go: the installed-resources folder the game finds beside its binary at the root.
constexpr const char* kResources = "/share/loopstage/resources";

std::atomic<bool> g_changed{false};
std::filesystem::path g_data;

bool InsideData(const std::filesystem::path& path) {
  const std::filesystem::path relative = path.lexically_normal().lexically_relative(g_data);
  return !relative.empty() && *relative.begin() != "..";
}
}  // namespace

void PageStorage::Install(const std::filesystem::path& dataDirectory) {
  g_data = dataDirectory.lexically_normal();
  // Any thread may save (the analytics queue does on its worker): the flag is all it touches.
  Files::SetChangeHook([](const std::filesystem::path& path) {
    if (InsideData(path)) g_changed.store(true);
  });
  // The file stays where it was saved too (what the game's message names).
  Files::SetOfferHook([](const std::filesystem::path& path) { loopstage_offer_download(path.c_str()); });
  Resources::Get().SetFetcher([](const std::string& file) { return Fetch(file); });
}

void PageStorage::WriteThrough() {
  if (g_changed.exchange(false)) loopstage_write_through();
}

std::optional<std::filesystem::path> PageStorage::Fetch(const std::string& file) {
  const std::filesystem::path target = std::filesystem::path(kResources) / file;
  const int found = loopstage_fetch_resource(file.c_str(), target.c_str());
  if (found < 0) return std::nullopt;  // not a file of the site's data
  if (found == 0) {
    DebugLog("Page: cannot fetch the resource " + file);
    return std::nullopt;
  }
  return target;
}

}  // namespace engine
