/*
 * Gives each test its own data folder and a runtime. SetUp makes the folder and points file
 * storage at it before it builds the runtime, and TearDown drops the runtime before it deletes the
 * folder.
 */
#include "support/HeadlessFixture.h"

#include <loopstage/BuildConfig.h>
#include <unistd.h>

#include <atomic>

#include "platform/resources/Resources.h"
#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"

namespace testkit {

// The process id and the counter keep parallel runs and repeated calls apart; a folder left by an
// earlier process with the same id is emptied first.
std::filesystem::path MakeTempDir(const std::string& tag) {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::temp_directory_path() /
             ("loopstage-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

void HeadlessFixture::SetUp() {
  dataDir_ = MakeTempDir("test");
  engine::Files::SetPersistentDataPath(dataDir_);
  runtime_ = std::make_unique<engine::Runtime>();
  engine::Resources::Get().SetSearchPaths({loopstage::build::kSourceResources, loopstage::build::kBuildResources});
  runtime_->AddService(std::make_unique<engine::Prefs>(dataDir_));
}

void HeadlessFixture::TearDown() {
  runtime_.reset();
  // With an error code, a failed delete does not throw out of the teardown.
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

bool HeadlessFixture::Logged(const std::string& text) const {
  for (const auto& line : runtime_->log().lines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace testkit
