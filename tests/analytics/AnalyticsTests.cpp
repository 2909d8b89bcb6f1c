/*
 * Follows events from the GameAnalytics calls to the two places they end up, the debug log and the
 * queue file, and then checks the key format, the social SDK's activation reports and the
 * analytics holder's single instance. The AnalyticsTest cases call Activate themselves, because
 * what is raised before it, and with which setting, is part of what they check. Queue() flushes
 * before reading, so its results do not depend on the writing thread's timing. The SDK and holder
 * tests step frames by hand to pin down when things happen.
 */
#include <gtest/gtest.h>
#include <loopstage/BuildConfig.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsActivator.h"
#include "analytics/AnalyticsQueue.h"
#include "analytics/AnalyticsService.h"
#include "analytics/GameAnalytics.h"
#include "analytics/InstallIdentity.h"
#include "analytics/SocialSdk.h"
#include "analytics/SocialSdkActivation.h"
#include "platform/core/Node.h"
#include "support/HeadlessFixture.h"

namespace {

// Has the UUID form that IsWellFormedKey accepts; AnalyticsKeyTest checks the same text.
constexpr const char* kKey = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Events are queued only for a collector: these tests name one on a port where nothing listens,
// so every event stays in the queue file.
class AnalyticsTest : public testkit::HeadlessFixture {
 protected:
  void SetUp() override {
    // The variables are set after the base set-up but before any test calls Activate, so a test
    // can still take one away first.
    HeadlessFixture::SetUp();
    ::setenv(AnalyticsActivator::kUrlVariable, "http://127.0.0.1:9/v1/events", 1);
    ::setenv(AnalyticsActivator::kKeyVariable, kKey, 1);
  }
  // The environment belongs to the whole process, so the variables are removed or later tests
  // would find a collector named.
  void TearDown() override {
    ::unsetenv(AnalyticsActivator::kUrlVariable);
    ::unsetenv(AnalyticsActivator::kKeyVariable);
    HeadlessFixture::TearDown();
  }
  // The queue file, once the queue has written what it holds; the session's start left out.
  std::vector<nlohmann::json> Queue() const {
    // There may be no queue, as before the activation or without a collector; the file is then
    // read as it stands, and an absent one gives no events.
    if (auto* queue = AnalyticsService::Get().queue()) queue->Flush();
    std::vector<nlohmann::json> out;
    std::ifstream in(dataDir() / AnalyticsService::kQueueFileName);
    for (std::string line; std::getline(in, line);) {
      // This parse throws on a damaged line, so a torn record fails the test instead of being
      // passed over.
      auto parsed = nlohmann::json::parse(line);
      if (parsed["event"] != "session_start") out.push_back(std::move(parsed));
    }
    return out;
  }
  std::vector<std::string> AnalyticsLines() const {
    std::vector<std::string> out;
    // The tag with its brackets picks out event lines only; the service's own messages begin with
    // "Analytics: " and are left out.
    for (const auto& line : runtime_->log().lines())
      if (line.find("[Analytics] >> ") != std::string::npos) out.push_back(line);
    return out;
  }
};

// One row of the table below: the call to make, then the event name and the exact payload expected
// in both the log and the queue.
struct EventCase {
  const char* what;
  std::function<void()> raise;
  const char* name;
  const char* json;
};

TEST_F(AnalyticsTest, EveryEventSendsItsOneMemberPayloadAndWritesOneColouredLine) {
  AnalyticsActivator::Activate(true);
  const std::vector<EventCase> cases = {
      {"start in Music", [] { GameAnalytics::OnStartGame(GameModeType::Music); }, "start_game", R"({"Music":"None"})"},
      {"Record1 placed in Music", [] { GameAnalytics::OnUseCharacter(GameModeType::Music, CharacterType::Record1); },
       "use_character", R"({"Record1":"Music"})"},
      {"Record1 placed in Creative",
       [] { GameAnalytics::OnUseCharacter(GameModeType::Creative, CharacterType::Record1); }, "use_character",
       R"({"Record1":"Creative"})"},
      {"Gold unlocked on the scary side",
       [] { GameAnalytics::OnCharacterUnlocked(GameModeType::Scary, CharacterType::Gold); }, "character_unlocked",
       R"({"Gold":"Scary"})"},
      {"first level won", [] { GameAnalytics::OnLevelComplete(0); }, "sorting_complete", R"({"0":"None"})"},
      {"level 17 won", [] { GameAnalytics::OnLevelComplete(17); }, "sorting_complete", R"({"17":"None"})"},
      {"take for Record2", [] { GameAnalytics::OnRecordClicked(CharacterType::Record2); }, "record_clicked",
       R"({"Record2":"None"})"},
  };
  // The cases share one activation, so lines and events pile up. After the first case (i = 0) the
  // log has two lines, the session's start and the event, while Queue() leaves the start out and
  // returns one.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    cases[i].raise();
    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), i + 2) << "exactly one debug line per event (after the session's start)";
    EXPECT_EQ(lines.back(),
              std::string("<color=green>[Analytics] >> ") + cases[i].name + " : " + cases[i].json + "</color>");
    const auto queue = Queue();
    ASSERT_EQ(queue.size(), i + 1);
    EXPECT_EQ(queue.back()["event"], cases[i].name);
    EXPECT_EQ(queue.back()["parameters"].dump(), cases[i].json) << "the queue keeps the payload that was sent";
    EXPECT_TRUE(queue.back()["time"].is_string());
  }
}

TEST_F(AnalyticsTest, TheDebugLineBetweenSeparatorAndClosingTagIsTheSentJson) {
  AnalyticsActivator::Activate(true);
  GameAnalytics::OnUseCharacter(GameModeType::Cute, CharacterType::FunBot);
  const std::string line = AnalyticsLines().at(1);
  // Adding 3 steps over the separator, and the length then runs up to the closing tag, which
  // leaves the bare JSON.
  const auto from = line.find(" : ") + 3;
  const std::string json = line.substr(from, line.find("</color>") - from);
  EXPECT_EQ(json, Queue().at(0)["parameters"].dump());
  GameAnalytics::Log("plain");
  // An event without parameters shows the word Empty where the JSON would stand.
  EXPECT_EQ(runtime_->log().lines().back(), "<color=green>[Analytics] >> plain : Empty</color>");
}

TEST_F(AnalyticsTest, EventsBeforeTheActivationWaitAndAreQueuedInOrderAfterIt) {
  GameAnalytics::OnStartGame(GameModeType::Cute);
  GameAnalytics::OnRecordClicked(CharacterType::Record8);
  EXPECT_TRUE(Queue().empty());
  // No session has started yet, so these are the two events' own lines and nothing else.
  EXPECT_EQ(AnalyticsLines().size(), 2u) << "the debug line is written in every case";
  EXPECT_FALSE(std::filesystem::exists(dataDir() / AnalyticsService::kQueueFileName));
  AnalyticsActivator::Activate(true);
  const auto queue = Queue();
  // Queue() leaves out session_start, so this fixes the order of the two waiting events but not
  // their place relative to the session's start.
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0]["event"], "start_game");
  EXPECT_EQ(queue[1]["event"], "record_clicked");
}

TEST_F(AnalyticsTest, ActivationCountsEveryLaunchAsAFirstLaunch) {
  AnalyticsService& service = AnalyticsService::Get();
  EXPECT_FALSE(service.activated());
  // The argument says whether the player shares play data; with false nothing is queued.
  AnalyticsActivator::Activate(true);
  EXPECT_TRUE(service.activated());
  EXPECT_FALSE(service.firstActivationAsUpdate());
}

// Tests the shape only: 36 characters, hyphens after groups of 8, 4, 4 and 4, and the version
// digit 4 at the head of the third group. The length is compared first, so the indexes stay in
// range, and a value that is not a string becomes an empty text and fails there.
bool IsUuid(const nlohmann::json& value) {
  const std::string text = value.is_string() ? value.get<std::string>() : "";
  return text.size() == 36 && text[8] == '-' && text[13] == '-' && text[14] == '4' && text[18] == '-' &&
         text[23] == '-';
}

// The locale is set with an encoding and a modifier, de_AT.UTF-8@euro, to show that only the
// language and region, de_AT, reach the envelope.
TEST_F(AnalyticsTest, EveryLineCarriesTheEnvelopeAndTheSameInstallAcrossRuns) {
  ::setenv("LC_ALL", "de_AT.UTF-8@euro", 1);
  AnalyticsActivator::Activate(true);
  GameAnalytics::OnStartGame(GameModeType::Music);
  GameAnalytics::OnUseCharacter(GameModeType::Music, CharacterType::Orange);
  // Quitting adds the session_end event that the counts below include.
  rt().Quit();
  const auto first = Queue();
  // The old runtime has to go first: in a plain assignment the new one would be built while the
  // old one still existed.
  runtime_.reset();
  runtime_ = std::make_unique<engine::Runtime>();  // the next launch, same data folder
  AnalyticsActivator::Activate(true);
  GameAnalytics::OnRecordClicked(CharacterType::Record3);
  const auto both = Queue();
  ::unsetenv("LC_ALL");

  ASSERT_EQ(both.size(), 4u) << "start_game, use_character, session_end, then record_clicked of the next run";
  // A set keeps one copy of equal ids, so any repeated id would make it smaller than the list of
  // events.
  std::set<std::string> eventIds;
  for (size_t i = 0; i < both.size(); ++i) {
    SCOPED_TRACE(both[i].dump());
    EXPECT_TRUE(IsUuid(both[i]["install_id"]));
    EXPECT_TRUE(IsUuid(both[i]["session_id"]));
    EXPECT_TRUE(IsUuid(both[i]["event_id"]));
    eventIds.insert(both[i]["event_id"].get<std::string>());
    EXPECT_EQ(both[i]["app_version"], loopstage::build::kVersion);
    EXPECT_EQ(both[i]["platform"], "linux");
    EXPECT_EQ(both[i]["locale"], "de_AT");
    EXPECT_TRUE(both[i]["time"].is_string());
    EXPECT_EQ(both[i]["install_id"], both[0]["install_id"]) << "one install across runs";
    if (i > 0) {
      // Across the two runs the number only has to grow, which a counter starting over at each
      // launch would break. The step of exactly one is checked below for two neighbours of the
      // same run.
      EXPECT_GT(both[i]["seq"].get<uint64_t>(), both[i - 1]["seq"].get<uint64_t>());
    }
  }
  EXPECT_EQ(eventIds.size(), both.size()) << "every event has an id of its own";
  EXPECT_EQ(both[2]["event"], "session_end");
  EXPECT_EQ(both[2]["session_id"], both[0]["session_id"]);
  EXPECT_NE(both[3]["session_id"], both[0]["session_id"]) << "a new run is a new session";
  EXPECT_EQ(both[1]["seq"].get<uint64_t>() - both[0]["seq"].get<uint64_t>(), 1u)
      << "within a run the numbers follow each other";
}

TEST_F(AnalyticsTest, EveryEventCarriesItsDetailUnderFixedKeys) {
  AnalyticsActivator::Activate(true);
  GameAnalytics::OnStartGame(GameModeType::Creative);
  GameAnalytics::OnUseCharacter(GameModeType::Music, CharacterType::Red);
  GameAnalytics::OnCharacterUnlocked(GameModeType::Scary, CharacterType::Gold);
  // The original payload counts levels from 0 and the detail from 1, so this 4 appears as "4" in
  // parameters and as level 5 in props.
  GameAnalytics::OnLevelComplete(4);
  GameAnalytics::OnRecordClicked(CharacterType::Record2);
  GameAnalytics::OnSideFlipped(GameModeType::Music, GameModeType::Scary);
  GameAnalytics::OnSongSaved(GameModeType::Cute, 3, 19.2);
  // The level is already counted from 1 here and stays 5. The seconds are rounded to one decimal,
  // 73.46 to 73.5, and the final flag becomes "won" or "left".
  GameAnalytics::OnLevelResult({5, 14, 11, 2, 73.46, true});
  GameAnalytics::OnLevelResult({6, 3, 9, 0, 12.0, false});
  rt().Quit();
  // The library's default JSON object sorts its keys, so the texts list them alphabetically
  // whatever order the code adds them in.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"start_game", R"({"mode":"Creative"})"},
      {"use_character", R"({"character":"Red","mode":"Music"})"},
      {"character_unlocked", R"({"character":"Gold","mode":"Scary"})"},
      {"sorting_complete", R"({"level":5})"},
      {"record_clicked", R"({"character":"Record2"})"},
      {"side_flipped", R"({"mode":"Music","side":"Scary"})"},
      {"song_saved", R"({"characters":3,"mode":"Cute","seconds":19.2})"},
      {"level_result", R"({"fewest":11,"level":5,"moves":14,"result":"won","seconds":73.5,"undos":2})"},
      {"level_result", R"({"fewest":9,"level":6,"moves":3,"result":"left","seconds":12.0,"undos":0})"},
  };
  const auto queue = Queue();
  ASSERT_EQ(queue.size(), expected.size() + 1) << "and the session's end";
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(queue[i]["event"], expected[i].first);
    EXPECT_EQ(queue[i]["props"].dump(), expected[i].second) << expected[i].first;
  }
  EXPECT_EQ(queue[3]["parameters"].dump(), R"({"4":"None"})") << "the original payload stays as it was";
  // Index 5 is side_flipped, which has detail only; its original payload is an empty object.
  EXPECT_EQ(queue[5]["parameters"].dump(), "{}");
  EXPECT_EQ(queue.back()["event"], "session_end");
  EXPECT_TRUE(queue.back()["props"]["seconds"].is_number());
}

TEST_F(AnalyticsTest, WithoutACollectorNothingIsWrittenAndTheEventsAreStillLogged) {
  ::unsetenv(AnalyticsActivator::kUrlVariable);
  // The key is still set, so the absent address alone is enough to keep the queue from being made.
  AnalyticsActivator::Activate(true);
  GameAnalytics::OnStartGame(GameModeType::Cute);
  rt().Quit();
  EXPECT_EQ(AnalyticsService::Get().queue(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / AnalyticsService::kQueueFileName));
  // The install's identity is not written either, so a run without a collector leaves neither file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(dataDir() / InstallIdentity::kFileName));
  EXPECT_TRUE(Logged("<color=green>[Analytics] >> start_game : {\"Cute\":\"None\"}</color>"));
}

TEST_F(AnalyticsTest, TurningSharingOffDropsWhatWaitsAndQueuesNothingUntilItIsOnAgain) {
  AnalyticsActivator::Activate(true);
  GameAnalytics::OnStartGame(GameModeType::Cute);
  GameAnalytics::OnRecordClicked(CharacterType::Record1);
  ASSERT_EQ(Queue().size(), 2u);
  AnalyticsService& service = AnalyticsService::Get();
  service.SetSharing(false);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / AnalyticsService::kQueueFileName)) << "the waiting events go";
  EXPECT_EQ(service.uploader(), nullptr);
  // Three, although Queue() returned two above: the session's start waits in the queue as well and
  // is dropped with them.
  EXPECT_TRUE(Logged("Analytics: sharing turned off; 3 waiting event(s) dropped"));
  GameAnalytics::OnStartGame(GameModeType::Scary);
  // A few frames give a delayed write the chance to show itself before the file is looked for
  // again.
  Frames(3);
  EXPECT_FALSE(std::filesystem::exists(dataDir() / AnalyticsService::kQueueFileName));

  service.SetSharing(true);
  GameAnalytics::OnStartGame(GameModeType::Music);
  const auto queue = Queue();
  // The Scary start raised while sharing was off is not held back for later, unlike events raised
  // before the activation.
  ASSERT_EQ(queue.size(), 1u) << "only what came after sharing was turned on again";
  EXPECT_EQ(queue[0]["parameters"].dump(), R"({"Music":"None"})");
}

TEST_F(AnalyticsTest, AStartWithSharingOffQueuesNothing) {
  AnalyticsActivator::Activate(false);
  GameAnalytics::OnStartGame(GameModeType::Cute);
  // Quitting would add the session's end, so this covers that event too.
  rt().Quit();
  EXPECT_FALSE(std::filesystem::exists(dataDir() / AnalyticsService::kQueueFileName));
  EXPECT_TRUE(Logged("Analytics: the player does not share play data"));
}

TEST(AnalyticsKeyTest, OnlyTheUuidFormCountsAsAKey) {
  EXPECT_TRUE(AnalyticsService::IsWellFormedKey("0f8fad5b-d9cb-469f-a165-70867728950e"));
  // Upper-case digits count as well.
  EXPECT_TRUE(AnalyticsService::IsWellFormedKey("0F8FAD5B-D9CB-469F-A165-70867728950E"));
  EXPECT_FALSE(AnalyticsService::IsWellFormedKey(""));
  // Refused in turn from here: no hyphens, a letter outside the hexadecimal digits, and a last
  // hyphen one place too early. The final one still has 36 characters, so length alone would let
  // it through.
  EXPECT_FALSE(AnalyticsService::IsWellFormedKey("0f8fad5bd9cb469fa16570867728950e"));
  EXPECT_FALSE(AnalyticsService::IsWellFormedKey("0f8fad5b-d9cb-469f-a165-70867728950g"));
  EXPECT_FALSE(AnalyticsService::IsWellFormedKey("0f8fad5b-d9cb-469f-a16-570867728950e"));
}

class SocialSdkTest : public testkit::HeadlessFixture {
 protected:
  SocialSdkActivation& AddActivation() { return scene().CreateNode("Social")->AddComponent<SocialSdkActivation>(); }
};

TEST_F(SocialSdkTest, TheFirstStartInitialisesAndTheCallbackReportsTheActivation) {
  AddActivation();
  SocialSdk& sdk = SocialSdk::Get();
  // The first frame runs the component's Start, which asks for the initialisation; the answer
  // comes in the second, and only then is an activation counted.
  Frames(1);
  EXPECT_FALSE(sdk.IsInitialized()) << "initialisation completes in a later frame";
  EXPECT_EQ(sdk.activationCount(), 0);
  Frames(1);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.activationCount(), 1);
}

TEST_F(SocialSdkTest, EveryFocusGainReportsOneActivationAndFocusLossNone) {
  AddActivation();
  Frames(2);
  SocialSdk& sdk = SocialSdk::Get();
  rt().Focus(false);
  EXPECT_EQ(sdk.activationCount(), 1);
  rt().Focus(true);
  EXPECT_EQ(sdk.activationCount(), 2) << "an initialised SDK is told at once";
  // No focus loss comes between these two calls, and the second is still counted: each gain is
  // reported, not each change.
  rt().Focus(true);
  EXPECT_EQ(sdk.activationCount(), 3);
}

TEST_F(SocialSdkTest, AFailedInitialisationLogsAndTheNextFocusGainTriesAgain) {
  SocialSdk& sdk = SocialSdk::Get();
  // Set before the component is added, so that its first attempt is the one that fails.
  sdk.SetAvailable(false);
  AddActivation();
  Frames(2);
  EXPECT_TRUE(Logged("Failed to initialize the social SDK"));
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(sdk.activationCount(), 0);
  sdk.SetAvailable(true);
  rt().Focus(true);
  // The focus gain starts a new attempt, which completes a frame later. The count is 1 because the
  // failed attempt reported nothing.
  Frames(1);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.activationCount(), 1);
}

TEST_F(SocialSdkTest, ACallbackAfterTheComponentIsGoneDoesNothing) {
  SocialSdkActivation& activation = AddActivation();
  Frames(1);  // Start asked for the initialisation
  // Removes the component while the initialisation is still under way. The SDK finishes
  // regardless, but the count stays at 0 because reporting the activation is the component's part.
  scene().DestroyImmediate(&activation.node());
  Frames(1);
  EXPECT_TRUE(SocialSdk::Get().IsInitialized());
  EXPECT_EQ(SocialSdk::Get().activationCount(), 0);
}

class AnalyticsHolderTest : public testkit::HeadlessFixture {};

TEST_F(AnalyticsHolderTest, TheFirstHolderSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
  auto& first = scene().CreateNode("Analytics")->AddComponent<Vennik::Analytics::Analytics>();
  // The first holder registers as it is added, before any frame runs.
  EXPECT_EQ(Vennik::Analytics::Analytics::Instance(), &first);
  EXPECT_TRUE(first.node().keepOnSceneLoad());

  engine::Node* copyNode = scene().CreateNode("Analytics (copy)");
  // Finds an instance already in place, so the copy takes its whole node away and leaves the
  // instance alone; the check follows one frame later.
  copyNode->AddComponent<Vennik::Analytics::Analytics>();
  Frames(1);
  EXPECT_EQ(scene().FindNode("Analytics (copy)", true), nullptr) << "the copy destroyed its own node";
  EXPECT_EQ(Vennik::Analytics::Analytics::Instance(), &first);

  // Stands for a scene change: the first holder's node stays because it is marked to be kept.
  scene().UnloadAllExceptKept();
  EXPECT_NE(scene().FindNode("Analytics", true), nullptr);
  EXPECT_EQ(Vennik::Analytics::Analytics::Instance(), &first);
}

}  // namespace
