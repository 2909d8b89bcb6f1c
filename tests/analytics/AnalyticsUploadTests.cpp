/*
 * Checks event uploads end to end, with a real HTTP collector in a child process and the game
 * runtime stepped frame by frame against it. Both sides meet in one temporary folder, where the
 * tests write the answer mode and read back the port and the recorded requests. A typical test
 * activates the service with the collector's URL, raises events, then pumps frames until the queue
 * file, the log or the request record shows the expected state. The queue file is the main
 * witness, because a line is expected to stay in it until the collector has acknowledged it.
 */
#include <gtest/gtest.h>
#include <loopstage/BuildConfig.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "analytics/AnalyticsActivator.h"
#include "analytics/AnalyticsService.h"
#include "analytics/AnalyticsUploader.h"
#include "analytics/GameAnalytics.h"
#include "platform/core/Runtime.h"
#include "support/HeadlessFixture.h"

namespace {

constexpr const char* kKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

// tests/analytics/collector.py on 127.0.0.1 and a free port, in a folder of its own.
class Collector {
 public:
  // The child replaces itself with the Python script, while the parent polls for the port file for
  // up to 15 seconds. A start that fails does not throw here; it shows up as port 0.
  Collector() : dir_(testkit::MakeTempDir("collector")) {
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);  // never outlives a test program that crashed
      const std::string script = std::string(LOOPSTAGE_SOURCE_DIR) + "/tests/analytics/collector.py";
      ::execlp("python3", "python3", script.c_str(), dir_.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!std::filesystem::exists(dir_ / "port") && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // If the file never appeared, the extraction fails and port_ keeps its initial 0, which SetUp
    // turns into a test failure.
    std::ifstream(dir_ / "port") >> port_;
  }
  ~Collector() {
    // A failed fork leaves pid_ at -1, and kill(-1) would signal every process the user may
    // signal, so the check is essential. Waiting for the child also means it can no longer write
    // to the folder removed below.
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    // The error_code overload reports failure without throwing, which matters inside a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  int port() const { return port_; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/v1/events"; }
  // The temporary stream closes at the end of the statement, so the new mode is in the file before
  // the caller goes on.
  void SetMode(const std::string& mode) const { std::ofstream(dir_ / "mode") << mode; }
  // Reads the whole record again on each call, one JSON object per line. Before the first request
  // there is no file to read and the result is empty.
  std::vector<nlohmann::json> Requests() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dir_ / "requests.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  // The event names of every batch the collector stored (answered with 200), in arrival order.
  std::vector<std::string> Stored() const {
    std::vector<std::string> names;
    for (const auto& request : Requests()) {
      // Each request is recorded with the mode it met. Both "ok" and "slow" end in an acceptance,
      // while the failure modes are left out, so a batch that was retried does not count twice.
      if (request["mode"] != "ok" && request["mode"] != "slow") continue;
      // A recorded line is a JSON string holding the event's own JSON text, hence the second
      // parse.
      for (const auto& line : request["lines"])
        names.push_back(nlohmann::json::parse(line.get<std::string>())["event"]);
    }
    return names;
  }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

class AnalyticsUploadTest : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    HeadlessFixture::SetUp();
    collector_ = std::make_unique<Collector>();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against port
    // 0.
    ASSERT_GT(collector_->port(), 0) << "the test collector did not start";
  }
  AnalyticsService& Activate(const std::string& url) {
    AnalyticsService::Configuration configuration(kKey);
    configuration.CollectorUrl = url;
    AnalyticsService& service = AnalyticsService::Get();
    service.Activate(configuration);
    return service;
  }
  // Runs frames at about 60 a second of real time until `done` holds; false after `seconds`.
  bool PumpUntil(const std::function<bool()>& done, double seconds = 15.0) {
    // Wall-clock time is used because the collector is a separate process that does not follow the
    // game's frames. The condition is tested before the deadline, so one that already holds
    // returns true without running a frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    return true;
  }
  // Counts the non-empty lines of the queue file on disk. A missing file counts as 0, the same as
  // an emptied one.
  size_t QueuedLines() const {
    std::ifstream in(dataDir() / AnalyticsService::kQueueFileName);
    size_t n = 0;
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
  // An empty queue implies an acknowledged batch, so the request record can be read right after
  // this.
  ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0; })) << "the batch never left";
  const auto requests = collector_->Requests();
  ASSERT_EQ(requests.size(), 1u) << "three events close together travel as one batch";
  EXPECT_EQ(requests[0]["path"], "/v1/events");
  EXPECT_EQ(requests[0]["headers"]["X-Api-Key"], kKey);
  EXPECT_EQ(requests[0]["headers"]["Content-Type"], "application/x-ndjson");
  EXPECT_EQ(collector_->Stored(), (std::vector<std::string>{"start_game", "use_character", "record_clicked"}));
  const auto first = nlohmann::json::parse(requests[0]["lines"][0].get<std::string>());
  EXPECT_EQ(first["parameters"].dump(), R"({"Music":"None"})") << "the queued line is sent as it was written";
  // The key may travel in the request header but must not turn up in any log line.
  for (const auto& line : rt().log().lines()) EXPECT_EQ(line.find(kKey), std::string::npos) << line;
  EXPECT_TRUE(Logged("Analytics: sending events to http://127.0.0.1:" + std::to_string(collector_->port())));
}

// One way for the collector to fail: the mode to set, and a fragment of the log text that failure
// must produce.
struct FailureCase {
  const char* mode;
  const char* logged;
};

// The base is already a GoogleTest fixture, so only the parameter interface is added to make
// TEST_P usable.
class AnalyticsUploadFailureTest : public AnalyticsUploadTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(AnalyticsUploadFailureTest, KeepsTheQueueAndRetriesWithGrowingPauses) {
  collector_->SetMode(GetParam().mode);
  AnalyticsService& service = Activate(collector_->url());
  GameAnalytics::OnStartGame(GameModeType::Cute);
  GameAnalytics::OnLevelComplete(3);
  // Two recorded requests mean the first attempt and one retry, both refused.
  ASSERT_TRUE(PumpUntil([&] { return collector_->Requests().size() >= 2; })) << "no retry after a failure";
  EXPECT_EQ(QueuedLines(), 2u) << "nothing leaves the queue without an acknowledgement";
  EXPECT_TRUE(Logged(GetParam().logged));
  EXPECT_TRUE(Logged("2 event(s) kept, next try in 1 s"));
  ASSERT_TRUE(PumpUntil([&] { return Logged("next try in 2 s"); })) << "the pause doubles";

  collector_->SetMode("ok");
  ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0; })) << "the queue was not sent once the collector recovered";
  // Stored() skips the refused attempts, so each event appears once although it was sent several
  // times.
  EXPECT_EQ(collector_->Stored(), (std::vector<std::string>{"start_game", "sorting_complete"}));
  EXPECT_EQ(service.uploader()->backoff(), 0.0) << "a success resets the pause";
}

// The "drop" fragment below stops at the opening bracket, which leaves the transport's own error
// text open.
INSTANTIATE_TEST_SUITE_P(ServerError, AnalyticsUploadFailureTest, ::testing::Values(FailureCase{"500", "(HTTP 500)"}));
INSTANTIATE_TEST_SUITE_P(DroppedConnection, AnalyticsUploadFailureTest,
                         ::testing::Values(FailureCase{"drop", "Analytics: upload failed ("}));

TEST_F(AnalyticsUploadTest, EventsRaisedWhileABatchIsInFlightStayForTheNextBatch) {
  collector_->SetMode("slow");
  Activate(collector_->url());
  GameAnalytics::OnStartGame(GameModeType::Scary);
  // The request is on record before its answer is sent, which gives the test a moment when the
  // batch is surely in flight.
  ASSERT_TRUE(PumpUntil([&] { return !collector_->Requests().empty(); }));
  GameAnalytics::OnRecordClicked(CharacterType::Record5);  // the collector has not answered yet
  ASSERT_TRUE(PumpUntil([&] { return Logged("the collector took 1 event(s)"); }));
  EXPECT_EQ(QueuedLines(), 1u) << "only the acknowledged line left the queue";
  collector_->SetMode("ok");
  ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0; }));
  EXPECT_EQ(collector_->Stored(), (std::vector<std::string>{"start_game", "record_clicked"}));
}

TEST_F(AnalyticsUploadTest, QuittingSendsWhatIsLeftInOneLastShortTry) {
  Activate(collector_->url());
  GameAnalytics::OnCharacterUnlocked(GameModeType::Cute, CharacterType::Gold);
  Frames(1);  // the batch delay has not run out
  rt().Quit();
  // No frames run after Quit(), so the last upload has to finish inside that call.
  EXPECT_EQ(collector_->Stored(), std::vector<std::string>{"character_unlocked"});
  EXPECT_EQ(QueuedLines(), 0u);
}

TEST_F(AnalyticsUploadTest, QuittingGivesUpOnACollectorThatAnswersTooLate) {
  collector_->SetMode("slow");  // answers after 1.5 s, past the second that quitting allows
  Activate(collector_->url());
  GameAnalytics::OnStartGame(GameModeType::Music);
  // Quitting must find the request already under way; otherwise this would test the last try
  // instead of the wait for a late answer.
  ASSERT_TRUE(PumpUntil([&] { return !collector_->Requests().empty(); }));
  rt().Quit();
  EXPECT_EQ(QueuedLines(), 1u) << "an event whose answer never came stays for the next launch";
}

TEST_F(AnalyticsUploadTest, ARestartResendsWhatWasNotAcknowledged) {
  collector_->SetMode("500");
  Activate(collector_->url());
  GameAnalytics::OnStartGame(GameModeType::Creative);
  GameAnalytics::OnUseCharacter(GameModeType::Creative, CharacterType::Record1);
  ASSERT_TRUE(PumpUntil([&] { return !collector_->Requests().empty(); }));
  rt().Quit();  // the last try fails as well
  // The old runtime is destroyed before the queue is counted, so the two lines seen are what a new
  // launch would find.
  runtime_.reset();
  EXPECT_EQ(QueuedLines(), 2u);

  collector_->SetMode("ok");
  runtime_ = std::make_unique<engine::Runtime>();  // the next launch, same data folder
  Activate(collector_->url());
  ASSERT_TRUE(PumpUntil([&] { return QueuedLines() == 0; }));
  EXPECT_EQ(collector_->Stored(), (std::vector<std::string>{"start_game", "use_character"}));
}

TEST_F(AnalyticsUploadTest, WithoutAUrlOrAKeyOrOverPlainHttpToAnotherHostNothingIsSent) {
  // An empty `logged` means that the case expects no particular log line.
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
    // Resetting first destroys the old runtime before the next one is built. Assigning alone would
    // have both alive for a moment.
    runtime_.reset();
    runtime_ = std::make_unique<engine::Runtime>();
    AnalyticsService::Configuration configuration(c.key);
    configuration.CollectorUrl = c.url;
    AnalyticsService& service = AnalyticsService::Get();
    service.Activate(configuration);
    EXPECT_EQ(service.uploader(), nullptr);
    if (!c.logged.empty()) {
      EXPECT_TRUE(Logged(c.logged));
    }
    // Raising an event and quitting must both work without an uploader.
    GameAnalytics::OnStartGame(GameModeType::Cute);
    rt().Quit();
  }
  // Only the "no key" case points at this collector, so that is the case this check covers.
  EXPECT_TRUE(collector_->Requests().empty());
}

TEST(AnalyticsCollectorUrlTest, TheEnvironmentOverridesTheBuildSettingEvenWhenEmpty) {
  ::setenv(AnalyticsActivator::kUrlVariable, "https://collector.example/v1/events", 1);
  EXPECT_EQ(AnalyticsActivator::CollectorUrl(), "https://collector.example/v1/events");
  ::setenv(AnalyticsActivator::kUrlVariable, "", 1);
  EXPECT_EQ(AnalyticsActivator::CollectorUrl(), "") << "set but empty turns uploads off";
  ::unsetenv(AnalyticsActivator::kUrlVariable);
  // With the variable removed, rather than set to nothing, the value from the build applies again.
  EXPECT_EQ(AnalyticsActivator::CollectorUrl(), loopstage::build::kAnalyticsUrl);
}

}  // namespace
