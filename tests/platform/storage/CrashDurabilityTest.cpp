#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "platform/storage/Files.h"
#include "platform/storage/Prefs.h"
#include "support/HeadlessFixture.h"

namespace {

constexpr int kKeys = 40;
constexpr int kTrials = 300;

// The child saves without end: every flush stores one generation number under every key.
[[noreturn]] void SaveForever(const std::filesystem::path& dir) {
  engine::Prefs prefs(dir);
  for (int generation = prefs.GetInt("k0", 0) + 1;; ++generation) {
    for (int k = 0; k < kKeys; ++k) prefs.SetInt(std::string("k").append(std::to_string(k)), generation);
    prefs.SetFloat("MusicVolume", static_cast<float>(generation % 100) / 100.0f);
    prefs.Flush();
  }
}

// The generation the file holds: -1 when it is absent, -2 when it is damaged or mixed.
int GenerationOnDisk(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return -1;
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("k0") || !doc.contains("MusicVolume")) return -2;
  const int generation = doc["k0"].get<int>();
  for (int k = 1; k < kKeys; ++k) {
    if (doc.value(std::string("k").append(std::to_string(k)), -3) != generation) return -2;
  }
  return generation;
}

class CrashDurabilityTest : public testkit::HeadlessFixture {};

// A process killed (SIGKILL) at random moments while it saves settings leaves either the old
// file or the new one, never a torn or empty one, and never goes back to an older generation.
TEST_F(CrashDurabilityTest, KilledWhileSavingLeavesTheOldFileOrTheNew) {
  const auto file = dataDir() / "prefs.json";
  std::mt19937 random(1234);
  std::uniform_int_distribution<int> delayMicros(0, 20000);
  int last = -1;
  int kills = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(dataDir());
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    kills += WIFSIGNALED(status) ? 1 : 0;
    const int generation = GenerationOnDisk(file);
    ASSERT_NE(generation, -2) << "trial " << trial << ": a torn or mixed prefs.json";
    ASSERT_GE(generation, last) << "trial " << trial << ": an older file came back";
    last = generation;
  }
  EXPECT_EQ(kills, kTrials);
  EXPECT_GT(last, kTrials / 4) << "the children saved too rarely for the kills to land in saves";
  EXPECT_FALSE(engine::Files::FileExists(dataDir() / "prefs.json.bad"));
}

}  // namespace
