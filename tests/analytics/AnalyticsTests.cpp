#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "analytics/Analytics.h"
#include "analytics/AnalyticsActivator.h"
#include "analytics/AnalyticsService.h"
#include "analytics/GameAnalytics.h"
#include "analytics/SocialSdk.h"
#include "analytics/SocialSdkActivation.h"
#include "platform/core/Node.h"
#include "support/HeadlessFixture.h"

namespace {

class AnalyticsTest : public testkit::HeadlessFixture {
 protected:
  std::vector<nlohmann::json> Queue() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(dataDir() / AnalyticsService::kQueueFileName);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::vector<std::string> AnalyticsLines() const {
    std::vector<std::string> out;
    for (const auto& line : runtime_->log().lines())
      if (line.find("[Analytics] >> ") != std::string::npos) out.push_back(line);
    return out;
  }
};

struct EventCase {
  const char* what;
  std::function<void()> raise;
  const char* name;
  const char* json;
};

TEST_F(AnalyticsTest, EveryEventSendsItsOneMemberPayloadAndWritesOneColouredLine) {
  AnalyticsActivator::Activate();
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
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    cases[i].raise();
    const auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), i + 1) << "exactly one debug line per event";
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
  AnalyticsActivator::Activate();
  GameAnalytics::OnUseCharacter(GameModeType::Cute, CharacterType::FunBot);
  const std::string line = AnalyticsLines().at(0);
  const auto from = line.find(" : ") + 3;
  const std::string json = line.substr(from, line.find("</color>") - from);
  EXPECT_EQ(json, Queue().at(0)["parameters"].dump());
  GameAnalytics::Log("plain");
  EXPECT_EQ(runtime_->log().lines().back(), "<color=green>[Analytics] >> plain : Empty</color>");
}

TEST_F(AnalyticsTest, EventsBeforeTheActivationWaitAndAreQueuedInOrderAfterIt) {
  GameAnalytics::OnStartGame(GameModeType::Cute);
  GameAnalytics::OnRecordClicked(CharacterType::Record8);
  EXPECT_TRUE(Queue().empty());
  EXPECT_EQ(AnalyticsLines().size(), 2u) << "the debug line is written in every case";
  AnalyticsActivator::Activate();
  const auto queue = Queue();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0]["event"], "start_game");
  EXPECT_EQ(queue[1]["event"], "record_clicked");
}

TEST_F(AnalyticsTest, ActivationCountsEveryLaunchAsAFirstLaunch) {
  AnalyticsService& service = AnalyticsService::Get();
  EXPECT_FALSE(service.activated());
  AnalyticsActivator::Activate();
  EXPECT_TRUE(service.activated());
  EXPECT_FALSE(service.firstActivationAsUpdate());
}

TEST(AnalyticsKeyTest, OnlyTheUuidFormCountsAsAKey) {
  EXPECT_TRUE(AnalyticsService::IsWellFormedKey("0f8fad5b-d9cb-469f-a165-70867728950e"));
  EXPECT_TRUE(AnalyticsService::IsWellFormedKey("0F8FAD5B-D9CB-469F-A165-70867728950E"));
  EXPECT_FALSE(AnalyticsService::IsWellFormedKey(""));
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
  rt().Focus(true);
  EXPECT_EQ(sdk.activationCount(), 3);
}

TEST_F(SocialSdkTest, AFailedInitialisationLogsAndTheNextFocusGainTriesAgain) {
  SocialSdk& sdk = SocialSdk::Get();
  sdk.SetAvailable(false);
  AddActivation();
  Frames(2);
  EXPECT_TRUE(Logged("Failed to initialize the social SDK"));
  EXPECT_FALSE(sdk.IsInitialized());
  EXPECT_EQ(sdk.activationCount(), 0);
  sdk.SetAvailable(true);
  rt().Focus(true);
  Frames(1);
  EXPECT_TRUE(sdk.IsInitialized());
  EXPECT_EQ(sdk.activationCount(), 1);
}

TEST_F(SocialSdkTest, ACallbackAfterTheComponentIsGoneDoesNothing) {
  SocialSdkActivation& activation = AddActivation();
  Frames(1);  // Start asked for the initialisation
  scene().DestroyImmediate(&activation.node());
  Frames(1);
  EXPECT_TRUE(SocialSdk::Get().IsInitialized());
  EXPECT_EQ(SocialSdk::Get().activationCount(), 0);
}

class AnalyticsHolderTest : public testkit::HeadlessFixture {};

TEST_F(AnalyticsHolderTest, TheFirstHolderSurvivesSceneLoadsAndLaterCopiesRemoveThemselves) {
  auto& first = scene().CreateNode("Analytics")->AddComponent<Vennik::Analytics::Analytics>();
  EXPECT_EQ(Vennik::Analytics::Analytics::Instance(), &first);
  EXPECT_TRUE(first.node().keepOnSceneLoad());

  engine::Node* copyNode = scene().CreateNode("Analytics (copy)");
  copyNode->AddComponent<Vennik::Analytics::Analytics>();
  Frames(1);
  EXPECT_EQ(scene().FindNode("Analytics (copy)", true), nullptr) << "the copy destroyed its own node";
  EXPECT_EQ(Vennik::Analytics::Analytics::Instance(), &first);

  scene().UnloadAllExceptKept();
  EXPECT_NE(scene().FindNode("Analytics", true), nullptr);
  EXPECT_EQ(Vennik::Analytics::Analytics::Instance(), &first);
}

}  // namespace
