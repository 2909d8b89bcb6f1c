#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"

namespace testkit {

// A fresh headless runtime per test, with a private data directory, stepped at 60 fps.
class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Runtime& rt() { return *runtime_; }
  engine::Scene& scene() { return runtime_->scene(); }
  void Frames(int n) { runtime_->StepFrames(n, 60); }
  void Seconds(double s) { runtime_->StepSeconds(s, 60); }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // True when some debug-log line contains the text.
  bool Logged(const std::string& text) const;

  std::filesystem::path dataDir_;
  std::unique_ptr<engine::Runtime> runtime_;
};

// A new empty folder under the system's temporary directory.
std::filesystem::path MakeTempDir(const std::string& tag);

}  // namespace testkit
