#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "analytics/AnalyticsQueue.h"
#include "analytics/AnalyticsService.h"
#include "support/HeadlessFixture.h"

namespace {

class AnalyticsQueueTest : public testkit::HeadlessFixture {
 protected:
  void TearDown() override {
    AnalyticsQueue::SetWriteFunction(nullptr);
    HeadlessFixture::TearDown();
  }
  std::filesystem::path QueueFile() const { return dataDir() / AnalyticsService::kQueueFileName; }
  std::string FileText() const {
    std::ifstream in(QueueFile(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void WriteFile(const std::string& text) const { std::ofstream(QueueFile(), std::ios::binary) << text; }
  // Every line of the file, each checked to be a whole JSON object.
  std::vector<nlohmann::json> WholeLines() const {
    std::vector<nlohmann::json> out;
    std::istringstream in(FileText());
    for (std::string line; std::getline(in, line);) {
      const auto parsed = nlohmann::json::parse(line, nullptr, false);
      EXPECT_TRUE(parsed.is_object()) << "a torn line in the queue: " << line;
      out.push_back(parsed);
    }
    return out;
  }
  static std::string Event(const std::string& name, size_t padding = 0) {
    return nlohmann::json{{"event", name}, {"pad", std::string(padding, 'x')}}.dump();
  }
};

// A disk that fills in the middle of a record: the first call writes half, the next fails.
ssize_t HalfThenDiskFull(int fd, const void* data, size_t size) {
  static bool wrote = false;
  if (!wrote) {
    wrote = true;
    return ::write(fd, data, size / 2);
  }
  wrote = false;
  errno = ENOSPC;
  return -1;
}

TEST_F(AnalyticsQueueTest, AShortWriteOnAFullDiskLeavesNoFragmentForTheNextEvent) {
  AnalyticsQueue queue(QueueFile());
  ASSERT_TRUE(queue.Append(Event("first")));
  const std::string before = FileText();
  AnalyticsQueue::SetWriteFunction(HalfThenDiskFull);
  EXPECT_FALSE(queue.Append(Event("lost", 200))) << "a record that is not whole is a failure";
  EXPECT_EQ(FileText(), before) << "the file is cut back to its last whole line";
  AnalyticsQueue::SetWriteFunction(nullptr);
  ASSERT_TRUE(queue.Append(Event("third")));
  const auto lines = WholeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "first");
  EXPECT_EQ(lines[1]["event"], "third");
  EXPECT_EQ(queue.size(), 2u) << "the lost event is not in memory either";

  AnalyticsQueue reread(QueueFile());
  reread.Load();
  EXPECT_EQ(reread.size(), 2u);
  EXPECT_EQ(reread.skippedLines(), 0u);
}

// The same through the service, with a real file size limit in a child process: the kernel
// writes up to the limit and then refuses (EFBIG), as a disk that fills does.
TEST_F(AnalyticsQueueTest, AFileSizeLimitInTheMiddleOfAnEventKeepsTheQueueWhole) {
  AnalyticsService& service = AnalyticsService::Get();
  service.Activate(AnalyticsService::Configuration(""));
  service.ReportEvent("start_game", R"({"Music":"None"})");
  const auto limitAt = std::filesystem::file_size(QueueFile()) + 40;
  const std::string longValue(300, 'v');
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{static_cast<rlim_t>(limitAt), limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    service.ReportEvent("record_clicked", "{\"" + longValue + "\":\"None\"}");
    ::setrlimit(RLIMIT_FSIZE, &limit);
    service.ReportEvent("use_character", R"({"Orange":"Music"})");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto lines = WholeLines();
  ASSERT_EQ(lines.size(), 2u) << FileText();
  EXPECT_EQ(lines[0]["event"], "start_game");
  EXPECT_EQ(lines[1]["event"], "use_character") << "the event after the failed one starts its own line";
}

TEST_F(AnalyticsQueueTest, TheReaderSkipsAndCountsDamagedLinesAndKeepsTheRest) {
  WriteFile(Event("a") + "\n{\"event\":\"torn" + Event("b") + "\nnot json\n\n" + Event("c") + "\n[1,2]\n" +
            "{\"event\":\"cut");
  AnalyticsQueue queue(QueueFile());
  queue.Load();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue.skippedLines(), 4u) << "the glued line, the text, the array and the fragment";
  const auto front = queue.Front(10);
  EXPECT_EQ(nlohmann::json::parse(front[0].line)["event"], "a");
  EXPECT_EQ(nlohmann::json::parse(front[1].line)["event"], "c");
  EXPECT_TRUE(Logged("Analytics: skipped 4 damaged line(s)"));
  EXPECT_EQ(WholeLines().size(), 2u) << "the file keeps the whole lines only";
}

TEST_F(AnalyticsQueueTest, AnEventAfterAFragmentStartsALineOfItsOwn) {
  WriteFile(Event("a") + "\n{\"event\":\"cut");
  AnalyticsQueue queue(QueueFile());
  ASSERT_TRUE(queue.Append(Event("b")));
  EXPECT_EQ(FileText(), Event("a") + "\n{\"event\":\"cut\n" + Event("b") + "\n");
  AnalyticsQueue reread(QueueFile());
  reread.Load();
  EXPECT_EQ(reread.size(), 2u);
  EXPECT_EQ(reread.skippedLines(), 1u);
}

TEST_F(AnalyticsQueueTest, PastTheCapacityTheOldestEventsAreDroppedAndCounted) {
  AnalyticsQueue queue(QueueFile(), 3);
  for (const char* name : {"e1", "e2", "e3", "e4", "e5"}) ASSERT_TRUE(queue.Append(Event(name)));
  EXPECT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue.droppedEvents(), 2u);
  const auto lines = WholeLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.front()["event"], "e3");
  EXPECT_EQ(lines.back()["event"], "e5");
  EXPECT_TRUE(Logged("Analytics: queue full, dropped the 1 oldest event(s) (2 in this run)"));

  AnalyticsQueue smaller(QueueFile(), 2);
  smaller.Load();
  EXPECT_EQ(smaller.size(), 2u) << "a longer file from an earlier run is cut to the capacity too";
  EXPECT_EQ(nlohmann::json::parse(smaller.Front(1).at(0).line)["event"], "e4");
}

TEST_F(AnalyticsQueueTest, RemovingThroughAnIdKeepsWhatCameLater) {
  AnalyticsQueue queue(QueueFile());
  for (const char* name : {"e1", "e2", "e3"}) ASSERT_TRUE(queue.Append(Event(name)));
  const auto batch = queue.Front(2);
  ASSERT_TRUE(queue.Append(Event("e4")));
  queue.RemoveThrough(batch.back().id);
  const auto lines = WholeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "e3");
  EXPECT_EQ(lines[1]["event"], "e4");
}

}  // namespace
