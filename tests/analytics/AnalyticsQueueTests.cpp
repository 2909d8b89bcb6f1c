/*
 * Checks that the event queue's file stays readable line by line through a full disk, a size
 * limit, a kill and damaged contents, and that capacity, removal and clearing behave. Most tests
 * append events, call Flush to wait for the writing thread, then read the file directly or through
 * a second queue that plays the next launch. The size limit and the kill run in forked children,
 * so the parent can inspect what they leave behind.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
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
    // The write function is static and outlives the test, and a failed ASSERT returns early, so it
    // is put back here. Before the :: only types and namespaces are looked up, so this names the
    // class QueueFile although the fixture has a method of that name.
    QueueFile::SetWriteFunction(nullptr);
    HeadlessFixture::TearDown();
  }
  std::filesystem::path QueueFile() const { return dataDir() / AnalyticsService::kQueueFileName; }
  // Reads the raw bytes, so tests can compare exact contents; an absent file gives an empty text.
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
      // With exceptions turned off, a damaged line parses to a discarded value. That is not an
      // object, so the check below reports the line instead of the test ending in a throw.
      const auto parsed = nlohmann::json::parse(line, nullptr, false);
      EXPECT_TRUE(parsed.is_object()) << "a torn line in the queue: " << line;
      out.push_back(parsed);
    }
    return out;
  }
  // The padding makes a line long enough to be cut in its middle.
  static std::string Event(const std::string& name, size_t padding = 0) {
    return nlohmann::json{{"event", name}, {"pad", std::string(padding, 'x')}}.dump();
  }
};

// A disk that fills in the middle of a record: the first call writes half, the next fails.
ssize_t HalfThenDiskFull(int fd, const void* data, size_t size) {
  static bool wrote = false;
  if (!wrote) {
    // The flag flips on each call, so the calls work in pairs: a write of 226 bytes puts 113 in
    // the file, and the following call fails with ENOSPC.
    wrote = true;
    return ::write(fd, data, size / 2);
  }
  wrote = false;
  errno = ENOSPC;
  return -1;
}

TEST_F(AnalyticsQueueTest, AShortWriteOnAFullDiskLeavesNoFragmentForTheNextEvent) {
  AnalyticsQueue queue(QueueFile());
  queue.Append(Event("first"));
  queue.Flush();
  const std::string before = FileText();
  QueueFile::SetWriteFunction(HalfThenDiskFull);
  queue.Append(Event("lost", 200));
  queue.Flush();
  EXPECT_EQ(FileText(), before) << "the file is cut back to its last whole line";
  queue.ReportFailures();
  EXPECT_TRUE(Logged("Analytics: cannot write 1 line(s) to"));
  QueueFile::SetWriteFunction(nullptr);
  queue.Append(Event("third"));
  queue.Flush();
  const auto lines = WholeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "first");
  EXPECT_EQ(lines[1]["event"], "third");
  // Memory holds first, lost and third while the file has only two of them, so the queue read back
  // below counts 2.
  EXPECT_EQ(queue.size(), 3u) << "the event the disk refused is still sent from memory";

  AnalyticsQueue reread(QueueFile());
  reread.Load();
  EXPECT_EQ(reread.size(), 2u);
  // Zero skipped lines shows that no part of the lost event stayed between the other two.
  EXPECT_EQ(reread.skippedLines(), 0u);
}

// The same with a real file size limit in a child process: the kernel writes up to the limit and
// then refuses (EFBIG), as a disk that fills does. (The child makes its own queue: a forked
// process has no copy of the writing thread.)
TEST_F(AnalyticsQueueTest, AFileSizeLimitInTheMiddleOfAnEventKeepsTheQueueWhole) {
  {
    // The inner scope ends this queue before the file is measured and the process forks.
    AnalyticsQueue queue(QueueFile());
    queue.Append(Event("start_game"));
  }
  // The next event carries 300 bytes of padding, so only its first 40 bytes fit under this limit
  // and the write is cut inside the record.
  const auto limitAt = std::filesystem::file_size(QueueFile()) + 40;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG so that the
    // queue can handle it.
    std::signal(SIGXFSZ, SIG_IGN);
    AnalyticsQueue queue(QueueFile());
    queue.Load();
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered. The hard limit stays, which lets the child raise the soft
    // one again for the second event.
    const rlimit small{static_cast<rlim_t>(limitAt), limit.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
    queue.Append(Event("record_clicked", 300));
    queue.Flush();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    queue.Append(Event("use_character"));
    // Has to finish the writing, because the _exit that follows runs no destructors.
    queue.Flush();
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
  // Only a and c are whole. The fragment before b has no line end, so b is lost with it on one
  // line, and the last fragment ends the file. The blank line is not among the four counted as
  // damaged.
  WriteFile(Event("a") + "\n{\"event\":\"torn" + Event("b") + "\nnot json\n\n" + Event("c") + "\n[1,2]\n" +
            "{\"event\":\"cut");
  AnalyticsQueue queue(QueueFile());
  queue.Load();
  queue.Flush();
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
  queue.Append(Event("b"));
  queue.Flush();
  // The queue never loaded the file, so the append itself has to end the fragment's line first.
  // The fragment stays until a reader skips it.
  EXPECT_EQ(FileText(), Event("a") + "\n{\"event\":\"cut\n" + Event("b") + "\n");
  AnalyticsQueue reread(QueueFile());
  reread.Load();
  EXPECT_EQ(reread.size(), 2u);
  EXPECT_EQ(reread.skippedLines(), 1u);
}

TEST_F(AnalyticsQueueTest, PastTheCapacityTheOldestEventsAreDroppedAndCounted) {
  AnalyticsQueue queue(QueueFile(), 3);
  for (const char* name : {"e1", "e2", "e3", "e4", "e5"}) queue.Append(Event(name));
  queue.Flush();
  EXPECT_EQ(queue.size(), 3u);
  EXPECT_EQ(queue.droppedEvents(), 2u);
  const auto lines = WholeLines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines.front()["event"], "e3");
  EXPECT_EQ(lines.back()["event"], "e5");
  // Drops are logged as they happen: e4 pushes out e1 and e5 pushes out e2, so the second message
  // says 1 now and 2 in this run.
  EXPECT_TRUE(Logged("Analytics: queue full, dropped the 1 oldest event(s) (2 in this run)"));

  // The file holds e3, e4 and e5; with room for two, loading drops e3 and leaves e4 in front.
  AnalyticsQueue smaller(QueueFile(), 2);
  smaller.Load();
  smaller.Flush();
  EXPECT_EQ(smaller.size(), 2u) << "a longer file from an earlier run is cut to the capacity too";
  EXPECT_EQ(nlohmann::json::parse(smaller.Front(1).at(0).line)["event"], "e4");
}

TEST_F(AnalyticsQueueTest, RemovingThroughAnIdKeepsWhatCameLater) {
  AnalyticsQueue queue(QueueFile());
  for (const char* name : {"e1", "e2", "e3"}) queue.Append(Event(name));
  const auto batch = queue.Front(2);
  // Arrives after the batch of e1 and e2 was taken. Removal goes by the id of e2, so e3 and e4
  // both stay.
  queue.Append(Event("e4"));
  queue.RemoveThrough(batch.back().id);
  queue.Flush();
  const auto lines = WholeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "e3");
  EXPECT_EQ(lines[1]["event"], "e4");
}

// Tells an append from a rewrite: appending keeps the file's inode, while replacing the file with
// a new one changes it. Zero means the file could not be examined.
ino_t Inode(const std::filesystem::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST_F(AnalyticsQueueTest, AFullQueueTakesNewEventsWithoutRewritingTheFileForEach) {
  AnalyticsQueue queue(QueueFile(), 100);
  for (int i = 0; i < 100; ++i) queue.Append(Event("e" + std::to_string(i)));
  queue.Flush();
  const ino_t appended = Inode(QueueFile());
  // Adds e100 to e108, nine past the capacity. Memory drops e0 to e8, but the file keeps all 109
  // lines, so a reader with the same capacity has to drop the same nine and start at e9.
  for (int i = 100; i < 109; ++i) queue.Append(Event("e" + std::to_string(i)));
  queue.Flush();
  EXPECT_EQ(Inode(QueueFile()), appended) << "nine events past the capacity were appended, not rewritten";
  EXPECT_EQ(queue.size(), 100u);
  EXPECT_EQ(WholeLines().size(), 109u) << "the dropped lines wait in the file for the next rewrite";
  AnalyticsQueue reread(QueueFile(), 100);
  reread.Load();
  reread.Flush();
  EXPECT_EQ(nlohmann::json::parse(reread.Front(1).at(0).line)["event"], "e9") << "a reader drops them too";

  queue.Append(Event("e109"));  // the tenth drop: now the file is cut to the capacity
  queue.Flush();
  EXPECT_NE(Inode(QueueFile()), appended);
  const auto lines = WholeLines();
  ASSERT_EQ(lines.size(), 100u);
  EXPECT_EQ(lines.front()["event"], "e10");
  EXPECT_EQ(lines.back()["event"], "e109");
}

// A killed game loses nothing that reached the writing thread: a child process appends, waits
// less than the sync delay (nothing is synced yet) and is killed.
TEST_F(AnalyticsQueueTest, AKillBeforeTheGroupIsSyncedLeavesEveryLineWhole) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // A sync delay of 60 seconds is far longer than the child lives.
    AnalyticsQueue queue(QueueFile(), AnalyticsQueue::kCapacity, 60.0);
    for (int i = 0; i < 50; ++i) queue.Append(Event("e" + std::to_string(i), static_cast<size_t>(i) * 40));
    ::usleep(300 * 1000);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // SIGKILL runs no destructor and no Flush, so the lines below were written by the thread on its
  // own. Written data stays with the kernel when a process dies, synced or not.
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto lines = WholeLines();
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines.back()["event"], "e49");
}

TEST_F(AnalyticsQueueTest, ClearingForgetsEveryEventAndDeletesTheFile) {
  AnalyticsQueue queue(QueueFile());
  for (const char* name : {"e1", "e2"}) queue.Append(Event(name));
  queue.Clear();
  queue.Flush();
  EXPECT_TRUE(queue.empty());
  EXPECT_FALSE(std::filesystem::exists(QueueFile()));
  // The queue stays usable after Clear, and the next event creates the file anew.
  queue.Append(Event("e3"));
  queue.Flush();
  ASSERT_EQ(WholeLines().size(), 1u);
}

}  // namespace
