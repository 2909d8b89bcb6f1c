/*
 * Runs the analytics upload path against a real HTTP collector, a Python script started as a child
 * process on the local host. Tests raise events through GameAnalytics, run frames in real time
 * until the queue file, the log or the collector's records show the awaited state, and then
 * compare what was stored, kept and logged. The collector and the tests share a folder: the script
 * publishes its port and the requests it received there, and the tests write the mode that decides
 * its answer. The service has to be activated on the current runtime before events can be sent. A
 * few cases skip the service and call the uploader or the activator directly.
 */
#include <gtest/gtest.h>
#include <loopstage/BuildConfig.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analytics/AnalyticsActivator.h"
#include "analytics/AnalyticsQueue.h"
#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsUploader.h"
#include "analytics/GameAnalytics.h"
#include "platform/core/Runtime.h"
#include "support/HeadlessFixture.h"

namespace {

// Has to pass the service's validity check: a refused key leaves the service without an uploader,
// and then no request would ever leave.
constexpr const char* kKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

// tests/analytics/collector.py on 127.0.0.1 and a free port, in a folder of its own.
class Collector {
 public:
  // Starts the script in a child process and blocks until its port file appears, for 15 seconds at
  // most. If the file never comes, port_ stays 0, which SetUp turns into a failure.
  Collector() : dir_(testkit::MakeTempDir("collector")) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a test program that crashed
      // A successful exec replaces the child, so the _exit below is reached only when python3
      // could not be started. It is _exit and not exit, because the child holds copies of the
      // parent's exit handlers and stream buffers, which must not run or be written twice.
      const std::string script = std::string(LOOPSTAGE_SOURCE_DIR) + "/tests/analytics/collector.py";
      ::execlp("python3", "python3", script.c_str(), dir_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!std::filesystem::exists(dir_ / "port") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream(dir_ / "port") >> port_;
  }
  ~Collector() {
    // A failed fork leaves -1 here, and kill(-1) would signal every process this user may signal.
    // The wait reaps the child and makes sure it has stopped using the folder before that is
    // removed.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    // The overload with an error code does not throw when removal fails, since an exception
    // leaving a destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v1/events"; }
  // The temporary stream truncates the file and closes it at the end of the statement, so the
  // whole new mode is on disk when this returns.
  void SetMode(const std::string& mode) const { std::ofstream(dir_ / "mode") << mode; }
  // Rereads the log from its start on each call. A file that does not exist yet gives an empty
  // vector, which callers use as the sign that no request has arrived.
  std::vector<nlohmann::json> Requests() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "requests.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // The event names of every batch the collector stored (answered with 200), in arrival order.
  std::vector<std::string> Stored() const {
    std::vector<std::string> names;
    // Batches answered in another mode are left out. With "500", for instance, the same events
    // show up in the failed request and again in the retry, but count once, from the request that
    // was accepted.
    for (const auto& request : Requests()) {
      if (request["mode"] != "ok" && request["mode"] != "slow") continue;
      // A line is kept as the raw text that was sent, a JSON string holding JSON, hence the second
      // parse.
      for (const auto& line : request["lines"])
        names.push_back(nlohmann::json::parse(line.get<std::string>())["event"]);
    }
    return names;
  }

 private:
  std::filesystem::path dir_;
  // Stays -1 in the parent if fork fails.
  pid_t pid_ = -1;
  // 0 means that the collector never reported a port.
  int port_ = 0;
};

class AnalyticsUploadTest : public testkit::HeadlessFixture {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to send
  // events to port 0.
  void SetUp() override {
    HeadlessFixture::SetUp();
    collector_ = std::make_unique<Collector>();
    ASSERT_GT(collector_->port(), 0) << "the test collector did not start";
  }
  // Works on the service of the runtime that is current at the time of the call, so a test that
  // replaces runtime_ has to activate again.
  AnalyticsService& Activate(const std::string& url) {
    AnalyticsService::Configuration configuration(kKey);
    configuration.CollectorUrl = url;
    AnalyticsService& service = AnalyticsService::Get();
    service.Activate(configuration);
    return service;
  }
  // Runs frames at about 60 a second of real time until `done` holds; false after `seconds`.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 15.0) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return true;
  }
  // Counts what is on disk, so lines still buffered in memory are flushed first. Once a test has
  // reset runtime_ there is no queue to flush, and the file is read as the last run left it. A
  // missing file counts as 0.
  size_t QueuedLines() const {
    if (runtime_)
      if (auto* queue = AnalyticsService::Of(*runtime_).queue()) queue->Flush();
    std::ifstream in(dataDir() / AnalyticsService::kQueueFileName);
    size_t n = 0;
    // Adds 1 for a line with text and 0 for a blank one.
    for (std::string line; std::getline(in, line);) n += !line.empty();
    return n;
  }

  std::unique_ptr<Collector> collector_;
};

TEST_F(AnalyticsUploadTest, QueuedEventsArriveInOneBatchWithTheKeyInAHeaderOnly) {
  Activate(collector_->url());
  GameAnalytics::OnStartGame(GameModeType::Music);
  GameAnalytics::OnUseCharacter(GameModeType::Music, CharacterType::Orange);
  GameAnalytics::OnRecordClicked(CharacterType::Record2);
  Frames(1);
  EXPECT_TRUE(collector_->Requests().empty()) << "the first event waits for others to join its batch";
  // An empty queue means more than a sent request: lines leave it only after the collector has
  // answered, so the request log is complete by now.
  ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0; })) << "the batch never left";
  const auto requests = collector_->Requests();
  ASSERT_EQ(requests.size(), 1u) << "three events close together travel as one batch";
  EXPECT_EQ(requests[0]["path"], "/v1/events");
  EXPECT_EQ(requests[0]["headers"]["X-Api-Key"], kKey);
  EXPECT_EQ(requests[0]["headers"]["Content-Type"], "application/x-ndjson");
  EXPECT_EQ(collector_->Stored(), (std::vector<std::string>{"start_game", "use_character", "record_clicked"}));
  const auto first = nlohmann::json::parse(requests[0]["lines"][0].get<std::string>());
  // Comparing the dumped text, not single fields, also catches a value that was reshaped on its
  // way.
  EXPECT_EQ(first["parameters"].dump(), R"({"Music":"None"})") << "the queued line is sent as it was written";
  for (const auto& line : rt().log().lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  EXPECT_TRUE(Logged("Analytics: sending events to http://127.0.0.1:" + std::to_string(collector_->port())));
}

// How one answer of the collector is handled: what stays in the queue, what is logged, how long
// the game waits before the next try, and that the events get through once the collector heals.
struct AnswerCase {
  // Written to the mode file as it stands, so it may carry an argument, as in "slow 11".
  const char* mode;
  // Part of the log line that shows the first answer has been dealt with; the test waits for it
  // before it looks at the queue.
  const char* logged;
  size_t keptAfterFirst;      // queued lines once the first answer came
  double minPause, maxPause;  // the pause before the retry, in seconds (0, 0: no retry)
};

class AnalyticsAnswerTest : public AnalyticsUploadTest, public ::testing::WithParamInterface<AnswerCase> {};

// Two phases: the first batch of two events meets the answer under test, then the collector is
// switched to "ok" and a third event is raised. What the collector has stored at the end shows
// whether the first two were kept, sent once, or given up.
TEST_P(AnalyticsAnswerTest, EachAnswerIsHandledByItsKind) {
  const AnswerCase& c = GetParam();
  collector_->SetMode(c.mode);
  AnalyticsService& service = Activate(collector_->url());
  GameAnalytics::OnStartGame(GameModeType::Cute);
  GameAnalytics::OnLevelComplete(3);
  // "slow 11" takes about eleven seconds to answer, which would leave too little room in the
  // default limit of 15.
  ASSERT_TRUE(PumpUntil([&] { return Logged(c.logged); }, 30.0)) << "never logged: " << c.logged;
  service.queue()->Flush();
  // Checked right after the log line appeared, before another frame could start a retry and change
  // the count.
  EXPECT_EQ(QueuedLines(), c.keptAfterFirst);
  EXPECT_GE(service.uploader()->pause(), c.minPause);
  EXPECT_LE(service.uploader()->pause(), c.maxPause);
  // The pause is also measured from outside, by the collector's own time stamps. The 0.05 s of
  // slack covers the two processes taking their times at different moments: for "429" the requests
  // must lie at least 1.95 s apart.
  if (c.maxPause > 0.0) {
    ASSERT_TRUE(PumpUntil([&] { return collector_->Requests().size() >= 2; })) << "no retry";
    const auto requests = collector_->Requests();
    const double waited = requests[1]["at"].get<double>() - requests[0]["at"].get<double>();
    EXPECT_GE(waited, c.minPause - 0.05) << "the retry came before its pause was over";
  }
  collector_->SetMode("ok");
  GameAnalytics::OnRecordClicked(CharacterType::Record4);  // the events after it are never blocked
  ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0 && Logged("the collector took"); }, 30.0));
  service.queue()->Flush();
  ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0; }));
  std::vector<std::string> expected{"start_game", "sorting_complete", "record_clicked"};
  // With "400" the first two events left the queue as refused, so only the one raised after the
  // switch to "ok" is stored.
  if (std::string(c.mode) == "400") expected = {"record_clicked"};
  EXPECT_EQ(collector_->Stored(), expected) << "every event once, in order";
  EXPECT_EQ(service.uploader()->backoff(), 0.0) << "a success resets the pause";
}

// "500" and "drop" keep both events and choose a pause from 0.5 to 1 s, while "429" must wait
// exactly the 2 s of its Retry-After. "400" gives the batch up and "slow 11" delivers it, so
// neither leaves anything queued or a pause.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnalyticsAnswerTest,
    ::testing::Values(AnswerCase{"500", "(HTTP 500); 2 event(s) kept, next try in ", 2, 0.5, 1.0},
                      AnswerCase{"drop", "Analytics: upload failed (", 2, 0.5, 1.0},
                      AnswerCase{"429", "(HTTP 429); 2 event(s) kept, next try in 2.0 s (Retry-After)", 2, 2.0, 2.0},
                      AnswerCase{"400", "Analytics: the collector refused 2 event(s) (HTTP 400: Cannot parse input", 0,
                                 0.0, 0.0},
                      // Slower than the ten seconds the game used to wait: it must not send twice.
                      AnswerCase{"slow 11", "Analytics: the collector took 2 event(s)", 0, 0.0, 0.0}),
    [](const ::testing::TestParamInfo<AnswerCase>& param) {
      // GoogleTest allows only letters, digits and underscores in these names, so "slow 11"
      // becomes "Httpslow_11".
      std::string name = param.param.mode;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return "Http" + name;
    });

TEST_F(AnalyticsUploadTest, ARefusedBatchIsSetAsideWithTheAnswerInACappedFile) {
  collector_->SetMode("400");
  AnalyticsService& service = Activate(collector_->url());
  const auto rejected = dataDir() / AnalyticsUploader::kRejectedFileName;
  for (int round = 0; round < 3; ++round) {
    GameAnalytics::OnLevelComplete(round);
    const std::string logged = "set aside in " + rejected.string();
    // Waiting for this round's request before the next event is raised keeps the events in
    // separate batches. Raised together they would share one batch and leave one record where
    // three are expected.
    ASSERT_TRUE(PumpUntil([&] { return collector_->Requests().size() == static_cast<size_t>(round + 1); }));
    ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0; }));
    EXPECT_TRUE(Logged(logged));
  }
  std::vector<nlohmann::json> records;
  std::ifstream in(rejected);
  for (std::string line; std::getline(in, line);) records.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["status"], 400);
  EXPECT_EQ(records[0]["answer"], "Cannot parse input: expected opening quote");
  // The third round called OnLevelComplete(2), so its record holds that one event, with "2" as the
  // parameter name.
  ASSERT_EQ(records[2]["events"].size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(records[2]["events"][0].get<std::string>())["parameters"].dump(), R"({"2":"None"})")
      << "the refused line is kept as it was queued";
  EXPECT_EQ(service.uploader()->backoff(), 0.0) << "a refusal is no reason to wait";
}

// Builds its own queue and uploader to get a small cap and no batch delay. The queue is declared
// first so that it outlives the uploader working on it.
TEST_F(AnalyticsUploadTest, TheFileOfRefusedBatchesKeepsTheNewestWithinItsCap) {
  collector_->SetMode("400");
  AnalyticsQueue queue(dataDir() / "queue.jsonl");
  AnalyticsUploader::Settings settings;
  settings.url = collector_->url();
  settings.apiKey = kKey;
  settings.rejectedPath = dataDir() / "rejected.jsonl";
  // One queued line here is 83 bytes, so six of them come to 498 even without the record around
  // them. The cap of 400 must therefore push some out.
  settings.rejectedCap = 400;
  settings.batchDelay = 0.0;
  AnalyticsUploader uploader(queue, settings);
  for (int i = 0; i < 6; ++i) {
    queue.Append(nlohmann::json{{"event", "e" + std::to_string(i)}, {"pad", std::string(60, 'x')}}.dump());
    // Append only stores the line; the uploader has to be told about it. The wait below then calls
    // Update itself until the queue is empty, so the events are refused one batch at a time.
    uploader.OnAppended();
    ASSERT_TRUE(PumpUntil([&] {
      uploader.Update();
      return queue.empty();
    }));
  }
  ASSERT_LE(std::filesystem::file_size(settings.rejectedPath), 400u);
  std::vector<std::string> kept;
  std::ifstream in(settings.rejectedPath);
  for (std::string line; std::getline(in, line);) {
    const auto record = nlohmann::json::parse(line);
    kept.push_back(nlohmann::json::parse(record["events"][0].get<std::string>())["event"]);
  }
  ASSERT_FALSE(kept.empty());
  EXPECT_LT(kept.size(), 6u) << "the older refusals made room";
  EXPECT_EQ(kept.back(), "e5") << "the newest refusal is kept";
}

// Bounds for the result in seconds. Equal bounds ask for an exact value; only the date computed
// from the current time needs a spread.
struct RetryAfterCase {
  std::string value;
  double least, most;  // -1, -1: not a Retry-After value
};

TEST(AnalyticsUploaderTest, RetryAfterIsReadAsSecondsOrAsADate) {
  char soon[64];
  // HTTP dates have whole seconds and the clock runs on during the test, so a date 60 s ahead may
  // read as slightly less, hence 58 to 60.
  const std::time_t inAMinute = std::time(nullptr) + 60;
  std::tm utc{};
  gmtime_r(&inAMinute, &utc);
  std::strftime(soon, sizeof soon, "%a, %d %b %Y %H:%M:%S GMT", &utc);
  // A date in the past gives 0, not a negative wait. Text after the number or a minus sign makes
  // the whole value invalid, so "12 s" gives -1 and not 12.
  const std::vector<RetryAfterCase> cases = {
      {"120", 120, 120}, {"0", 0, 0},      {soon, 58, 60}, {"Wed, 21 Oct 2015 07:28:00 GMT", 0, 0},
      {"", -1, -1},      {"soon", -1, -1}, {"-5", -1, -1}, {"12 s", -1, -1},
  };
  for (const auto& c : cases) {
    const double seconds = AnalyticsUploader::RetryAfterSeconds(c.value);
    EXPECT_GE(seconds, c.least) << "'" << c.value << "'";
    EXPECT_LE(seconds, c.most) << "'" << c.value << "'";
  }
}

TEST(AnalyticsUploaderTest, TheClickHouseFormatSendsObjectsAsJsonText) {
  const std::string line =
      R"({"event":"use_character","parameters":{"Red":"Music"},"props":{"character":"Red","mode":"Music"},"seq":7})";
  EXPECT_EQ(AnalyticsUploader::BodyLine(line, AnalyticsUploader::BodyFormat::Lines), line);
  // Nested objects turn into strings that hold their JSON, so "parameters" compares equal to text
  // here; plain strings and numbers pass through unchanged.
  const auto sent = nlohmann::json::parse(AnalyticsUploader::BodyLine(line, AnalyticsUploader::BodyFormat::ClickHouse));
  EXPECT_EQ(sent["parameters"], R"({"Red":"Music"})");
  EXPECT_EQ(sent["props"], R"({"character":"Red","mode":"Music"})");
  EXPECT_EQ(sent["seq"], 7) << "numbers stay numbers";
  EXPECT_EQ(sent["event"], "use_character");
}

TEST_F(AnalyticsUploadTest, EventsRaisedWhileABatchIsInFlightStayForTheNextBatch) {
  collector_->SetMode("slow");
  Activate(collector_->url());
  GameAnalytics::OnStartGame(GameModeType::Scary);
  // The slow collector records a request before it answers, which opens the window in which the
  // next event is raised.
  ASSERT_TRUE(PumpUntil([&] { return !collector_->Requests().empty(); }));
  GameAnalytics::OnRecordClicked(CharacterType::Record5);  // the collector has not answered yet
  ASSERT_TRUE(PumpUntil([&] { return Logged("the collector took 1 event(s)"); }));
  EXPECT_EQ(QueuedLines(), 1u) << "only the acknowledged line left the queue";
  // The second batch may leave before or after this switch. Stored() counts both modes, so the
  // expected result is the same.
  collector_->SetMode("ok");
  ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0; }));
  EXPECT_EQ(collector_->Stored(), (std::vector<std::string>{"start_game", "record_clicked"}));
}

TEST_F(AnalyticsUploadTest, QuittingSendsWhatIsLeftInOneLastShortTry) {
  Activate(collector_->url());
  GameAnalytics::OnCharacterUnlocked(GameModeType::Cute, CharacterType::Gold);
  Frames(1);  // the batch delay has not run out
  // Quit adds a session_end event and returns only after its last try, so the checks below need no
  // more frames.
  rt().Quit();
  EXPECT_EQ(collector_->Stored(), (std::vector<std::string>{"character_unlocked", "session_end"}));
  EXPECT_EQ(QueuedLines(), 0u);
}

TEST_F(AnalyticsUploadTest, QuittingGivesUpOnACollectorThatAnswersTooLate) {
  collector_->SetMode("slow");  // answers after 1.5 s, past the second that quitting allows
  Activate(collector_->url());
  GameAnalytics::OnStartGame(GameModeType::Music);
  // Makes sure an upload is under way and unanswered when Quit is called.
  ASSERT_TRUE(PumpUntil([&] { return !collector_->Requests().empty(); }));
  rt().Quit();
  EXPECT_EQ(QueuedLines(), 2u) << "an event whose answer never came stays for the next launch, with the session's end";
}

TEST_F(AnalyticsUploadTest, ARestartResendsWhatWasNotAcknowledged) {
  collector_->SetMode("500");
  Activate(collector_->url());
  GameAnalytics::OnStartGame(GameModeType::Creative);
  GameAnalytics::OnUseCharacter(GameModeType::Creative, CharacterType::Record1);
  ASSERT_TRUE(PumpUntil([&] { return !collector_->Requests().empty(); }));
  rt().Quit();  // the last try fails as well
  runtime_.reset();
  // The two events raised above plus the session_end that Quit added.
  EXPECT_EQ(QueuedLines(), 3u);

  collector_->SetMode("ok");
  runtime_ = std::make_unique<engine::Runtime>();  // the next launch, same data folder
  Activate(collector_->url());
  // No event is raised after the restart, so the lines found in the file must start the upload by
  // themselves.
  ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0; }));
  EXPECT_EQ(collector_->Stored(), (std::vector<std::string>{"start_game", "use_character", "session_end"}));
}

TEST_F(AnalyticsUploadTest, WithoutAUrlOrAKeyOrOverPlainHttpToAnotherHostNothingIsSent) {
  struct Case {
    const char* what;
    std::string key, url, logged;
  };
  const std::vector<Case> cases = {
      {"no URL", kKey, "", ""},
      {"no key", "", collector_->url(), "no valid API key"},
      {"plain http to another host", kKey, "http://collector.invalid/v1/events", "collector URL refused"},
      {"another scheme", kKey, "file:///tmp/events", "collector URL refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The old runtime has to go first: a plain assignment would construct the new one while the
    // old one still existed.
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    AnalyticsService::Configuration configuration(c.key);
    configuration.CollectorUrl = c.url;
    AnalyticsService& service = AnalyticsService::Get();
    service.Activate(configuration);
    // Some of these URLs do not lead to the test collector, whose log could not show a request to
    // them, so the missing uploader is the proof there.
    EXPECT_EQ(service.uploader(), nullptr);
    if (!c.logged.empty()) {
      EXPECT_TRUE(Logged(c.logged));
    }
    // An event followed by Quit, with its last try, gives a wrongly enabled upload its chance to
    // show.
    GameAnalytics::OnStartGame(GameModeType::Cute);
    rt().Quit();
  }
  EXPECT_TRUE(collector_->Requests().empty());
}

// Tells three states apart: a set variable wins, an empty one still wins, and only an unset one
// falls back to the build setting. The variable belongs to the whole process, so removing it
// before the last check also clears it for later tests.
TEST(AnalyticsCollectorUrlTest, TheEnvironmentOverridesTheBuildSettingEvenWhenEmpty) {
  ::setenv(AnalyticsActivator::kUrlVariable, "https://collector.example/v1/events", 1);
  EXPECT_EQ(AnalyticsActivator::CollectorUrl(), "https://collector.example/v1/events");
  ::setenv(AnalyticsActivator::kUrlVariable, "", 1);
  EXPECT_EQ(AnalyticsActivator::CollectorUrl(), "") << "set but empty turns uploads off";
  ::unsetenv(AnalyticsActivator::kUrlVariable);
  EXPECT_EQ(AnalyticsActivator::CollectorUrl(), loopstage::build::kAnalyticsUrl);
}

}  // namespace
