#include <gtest/gtest.h>

#include "platform/backend/Options.h"
#include "platform/backend/Script.h"

namespace {

using engine::ParseScript;
using Kind = engine::ScriptCommand::Kind;

TEST(ScriptParseTest, EveryCommandAndTargetForm) {
  const auto parsed = ParseScript(
      "# a comment\n"
      "wait 1.5\n"
      "frames 3   # trailing comment\n"
      "\n"
      "tap @Menu/Music\n"
      "drag @Pad/Orange 640 300 0.5\n"
      "press 10 20\nmove 11 21\nrelease 12 22\n"
      "screenshot out/a.png\n"
      "locate @Cell2\n"
      "quit\n"
      "wheel @LevelMap/Path -2.5\n");
  ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
  ASSERT_EQ(parsed.commands.size(), 11u);
  EXPECT_EQ(parsed.commands[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(parsed.commands[0].seconds, 1.5);
  EXPECT_EQ(parsed.commands[1].frames, 3);
  EXPECT_EQ(parsed.commands[2].from.node, "Menu/Music");
  EXPECT_EQ(parsed.commands[2].line, 5);
  const auto& drag = parsed.commands[3];
  EXPECT_EQ(drag.from.node, "Pad/Orange");
  ASSERT_TRUE(drag.to.pixel);
  EXPECT_FLOAT_EQ(drag.to.pixel->x, 640);
  EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
  EXPECT_EQ(parsed.commands[7].path, "out/a.png");
  EXPECT_EQ(parsed.commands[8].kind, Kind::Locate);
  EXPECT_EQ(parsed.commands[9].kind, Kind::Quit);
  EXPECT_EQ(parsed.commands[10].kind, Kind::Wheel);
  EXPECT_EQ(parsed.commands[10].from.node, "LevelMap/Path");
  EXPECT_DOUBLE_EQ(parsed.commands[10].seconds, -2.5) << "the notches";
}

TEST(ScriptParseTest, BadLinesNameTheirLineAndReason) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  for (const Case& c :
       {Case{"wait\n", 1, "wait needs"}, Case{"quit\njump 1 2\n", 2, "unknown command"},
        Case{"tap 10\n", 1, "bad target"}, Case{"drag @A @B\n", 1, "duration"}, Case{"frames 2.5\n", 1, "whole number"},
        Case{"tap @\n", 1, "empty node"}, Case{"quit now\n", 1, "unexpected"}, Case{"wheel @Path\n", 1, "notches"},
        // Numbers that would never end a run or overflow a conversion.
        Case{"wait nan\n", 1, "wait needs"}, Case{"wait inf\n", 1, "wait needs"},
        Case{"frames 1e999\n", 1, "frames needs"}, Case{"frames 2147483648\n", 1, "at most"},
        Case{"wait 1e300\n", 1, "at most"}, Case{"drag @A @B inf\n", 1, "duration"},
        Case{"drag @A @B 1e9\n", 1, "duration"}, Case{"tap 1e40 5\n", 1, "out of range"},
        Case{"press nan 5\n", 1, "bad target"}}) {
    const auto parsed = ParseScript(c.text);
    EXPECT_EQ(parsed.errorLine, c.line) << c.text;
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.text << " -> " << parsed.error;
    EXPECT_TRUE(parsed.commands.empty());
  }
}

TEST(ScriptParseTest, LargestValuesStillRead) {
  const auto parsed = ParseScript("frames 2147483647\nwait 86400\ntap -1000000 1000000\n");
  ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
  EXPECT_EQ(parsed.commands[0].frames, 2147483647);
  EXPECT_DOUBLE_EQ(parsed.commands[1].seconds, 86400.0);
}

TEST(OptionsTest, ValuesFlagsAndErrors) {
  auto ok = engine::ParseOptions(
      {"--headless", "--frames", "5", "--data-dir", "/tmp/x", "--window", "1920x1080", "--quality", "low"});
  ASSERT_TRUE(ok.options) << ok.error;
  EXPECT_EQ(ok.options->quality, engine::RenderQuality::Level::Low);
  EXPECT_FALSE(engine::ParseOptions({}).options->quality.has_value());
  EXPECT_EQ(ok.options->fixedFps, 60) << "headless defaults to 60 fps";
  EXPECT_EQ(ok.options->frames, 5);
  EXPECT_EQ(ok.options->windowWidth, 1920);
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--bogus"},
                                              {"--frames"},
                                              {"--frames", "-1"},
                                              {"--window", "big"},
                                              {"--fixed-fps", "0"},
                                              {"--quality", "ultra"},
                                              {"--audio-out", "a.wav"}}) {
    auto r = engine::ParseOptions(bad);
    EXPECT_FALSE(r.options) << bad[0];
    EXPECT_FALSE(r.error.empty());
  }
}

}  // namespace
