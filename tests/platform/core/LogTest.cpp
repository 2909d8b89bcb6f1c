#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"

namespace {

TEST(LogTest, KeepsOnlyTheLastLinesInMemoryButSinksSeeAll) {
  engine::Log log;
  size_t seen = 0;
  log.AddSink([&](const std::string&) { ++seen; });
  const size_t total = engine::Log::kKeptLines + 500;
  for (size_t i = 0; i < total; ++i) log.Write("line " + std::to_string(i));
  EXPECT_EQ(seen, total);
  ASSERT_EQ(log.lines().size(), engine::Log::kKeptLines);
  EXPECT_EQ(log.lines().front(), "line 500");
  EXPECT_EQ(log.lines().back(), "line " + std::to_string(total - 1));
}

}  // namespace
