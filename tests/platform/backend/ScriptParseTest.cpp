/*
 * Runs script text through ParseScript and checks what comes back: a list of commands with
 * errorLine 0, or the number of the first bad line with a reason and no commands. Good lines are
 * checked field by field and against the promises shared through BrokenPromise, which are also
 * applied to the fuzz seeds on disk; bad lines are checked by line number and a piece of the
 * message. The last test does the same for command-line options, where a failure leaves options
 * empty and sets error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/backend/Options.h"
#include "platform/backend/Script.h"
#include "support/ScriptPromises.h"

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
      "wheel @LevelMap/Path -2.5\n"
      "boxes settings\n"
      "try tap @Cube/Block3\n");
  ASSERT_EQ(parsed.errorLine, 0) << parsed.error;
  // Fifteen lines of text give 13 commands, as the comment line and the blank line give none.
  // Press, move and release take indices 4 to 6, which puts the screenshot at 7.
  ASSERT_EQ(parsed.commands.size(), 13u);
  EXPECT_EQ(parsed.commands[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(parsed.commands[0].seconds, 1.5);
  EXPECT_EQ(parsed.commands[1].frames, 3);
  EXPECT_EQ(parsed.commands[2].from.node, "Menu/Music");
  EXPECT_EQ(parsed.commands[2].line, 5);
  const auto& drag = parsed.commands[3];
  EXPECT_EQ(drag.from.node, "Pad/Orange");
  // A target holds a node name or a pixel; this must be an ASSERT because the next line
  // dereferences the pixel.
  ASSERT_TRUE(drag.to.pixel);
  EXPECT_FLOAT_EQ(drag.to.pixel->x, 640);
  EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
  EXPECT_EQ(parsed.commands[7].path, "out/a.png");
  EXPECT_EQ(parsed.commands[8].kind, Kind::Locate);
  EXPECT_EQ(parsed.commands[9].kind, Kind::Quit);
  EXPECT_EQ(parsed.commands[10].kind, Kind::Wheel);
  EXPECT_EQ(parsed.commands[10].from.node, "LevelMap/Path");
  EXPECT_DOUBLE_EQ(parsed.commands[10].notches, -2.5);
  EXPECT_EQ(parsed.commands[11].kind, Kind::Boxes);
  EXPECT_EQ(parsed.commands[11].path, "settings");
  EXPECT_EQ(parsed.commands[12].kind, Kind::Tap);
  // "try" is not a kind of its own: it sets optional on the command that follows it, so the kind
  // stays Tap.
  EXPECT_TRUE(parsed.commands[12].optional);
  EXPECT_FALSE(parsed.commands[2].optional);
}

// Each line the reader takes gives a command that keeps the promises the runner relies on, with
// the value the line names; negative wheel notches are valid (towards the player).
TEST(ScriptParseTest, AcceptedLinesKeepTheirPromises) {
  struct Case {
    const char* line;
    Kind kind;
    double value;  // seconds, frames or notches, by kind
  };
  // Many rows sit right on a limit: 86400 seconds, the largest 32-bit int for frames, 1000000
  // either way for pixels and -10000 notches. Zero is valid for wait, frames and a drag's
  // duration.
  for (const Case& c :
       {Case{"wait 0", Kind::Wait, 0}, Case{"wait 86400", Kind::Wait, 86400}, Case{"frames 0", Kind::Frames, 0},
        Case{"frames 2147483647", Kind::Frames, 2147483647.0}, Case{"drag 1 2 3 4 0", Kind::Drag, 0},
        Case{"drag @A -1000000 1000000 2.5", Kind::Drag, 2.5}, Case{"wheel @a -1", Kind::Wheel, -1},
        Case{"wheel @a 1", Kind::Wheel, 1}, Case{"wheel 5 5 -10000", Kind::Wheel, -10000},
        Case{"wheel @Path 0.25", Kind::Wheel, 0.25}, Case{"tap -1000000 -1000000", Kind::Tap, 0},
        Case{"locate @Level7/Sound", Kind::Locate, 0}, Case{"screenshot x.png", Kind::Screenshot, 0},
        Case{"key Escape", Kind::Key, 0}, Case{"quit", Kind::Quit, 0}, Case{"try tap @Cube/Block3", Kind::Tap, 0},
        Case{"try drag @Pad/Red @Cell1 0.3", Kind::Drag, 0.3}}) {
    const auto parsed = ParseScript(std::string(c.line) + "\n");
    ASSERT_EQ(parsed.errorLine, 0) << c.line << ": " << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 1u) << c.line;
    EXPECT_EQ(testkit::BrokenPromise(parsed), "") << c.line;
    const auto& cmd = parsed.commands[0];
    EXPECT_EQ(cmd.kind, c.kind) << c.line;
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // "try ".
    EXPECT_EQ(cmd.optional, std::string(c.line).rfind("try ", 0) == 0) << c.line;
    // Frames is an int and the other two are doubles; a double holds 2147483647 exactly, so the
    // comparison loses nothing. Kinds without a number also end up at seconds here, but the
    // condition below keeps them from being compared.
    const double value = c.kind == Kind::Wheel ? cmd.notches : c.kind == Kind::Frames ? cmd.frames : cmd.seconds;
    if (c.kind == Kind::Wait || c.kind == Kind::Frames || c.kind == Kind::Drag || c.kind == Kind::Wheel) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.line;
    }
  }
}

// The fuzz target starts from these seeds: every verb must have one, or fuzzing may never reach
// a new verb's rules (as happened with the wheel's negative notches).
TEST(ScriptParseTest, SeedCorpusHasEveryVerbAndKeepsThePromises) {
  // Collected over all seed files together, so a verb may have its seed in any one of them.
  std::set<Kind> seen;
  const std::filesystem::path seeds = std::filesystem::path(LOOPSTAGE_SOURCE_DIR) / "tests/fuzz/corpus/Script";
  // The iterator throws if the folder does not exist, so a wrong path fails the test instead of
  // passing with no seeds read.
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const auto parsed = ParseScript(text.str());
    EXPECT_EQ(parsed.errorLine, 0) << entry.path() << ": " << parsed.error;
    EXPECT_EQ(testkit::BrokenPromise(parsed), "") << entry.path();
    for (const auto& cmd : parsed.commands) seen.insert(cmd.kind);
  }
  // Quit is the last kind: a verb added before it is caught here without a seed.
  for (int kind = 0; kind <= static_cast<int>(Kind::Quit); ++kind)
    EXPECT_TRUE(seen.count(static_cast<Kind>(kind))) << "no seed uses verb number " << kind;
}

TEST(ScriptParseTest, BadLinesNameTheirLineAndReason) {
  struct Case {
    const char* text;
    int line;
    const char* reason;
  };
  // Several rows lie one step past an accepted limit, such as 10001 notches or 2147483648 frames.
  // The reason also tells two failures apart: 1e999 does not fit a double and gets "frames needs",
  // while 2147483648 reads as a number and gets "at most".
  for (const Case& c :
       {Case{"wait\n", 1, "wait needs"}, Case{"quit\njump 1 2\n", 2, "unknown command"},
        Case{"tap 10\n", 1, "bad target"}, Case{"drag @A @B\n", 1, "duration"}, Case{"frames 2.5\n", 1, "whole number"},
        Case{"tap @\n", 1, "empty node"}, Case{"quit now\n", 1, "unexpected"}, Case{"wheel @Path\n", 1, "notches"},
        Case{"wheel @Path 10001\n", 1, "at most 10000"}, Case{"wheel @Path -1e300\n", 1, "at most 10000"},
        Case{"wheel @Path nan\n", 1, "notches"},
        // Numbers that would never end a run or overflow a conversion.
        Case{"wait nan\n", 1, "wait needs"}, Case{"wait inf\n", 1, "wait needs"},
        Case{"frames 1e999\n", 1, "frames needs"}, Case{"frames 2147483648\n", 1, "at most"},
        Case{"wait 1e300\n", 1, "at most"}, Case{"drag @A @B inf\n", 1, "duration"},
        Case{"drag @A @B 1e9\n", 1, "duration"}, Case{"tap 1e40 5\n", 1, "out of range"},
        Case{"press nan 5\n", 1, "bad target"}, Case{"key\n", 1, "key needs"}, Case{"boxes\n", 1, "boxes needs"},
        Case{"try wait 1\n", 1, "try needs a pointer command"},
        Case{"try key Escape\n", 1, "try needs a pointer command"}, Case{"frames 1\ntry\n", 2, "try needs"},
        Case{"try try tap @A\n", 1, "try needs"}, Case{"try tap\n", 1, "missing target"}}) {
    const auto parsed = ParseScript(c.text);
    EXPECT_EQ(parsed.errorLine, c.line) << c.text;
    // Only a fragment of the message is compared, so the wording around it can change without
    // touching this table.
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.text << " -> " << parsed.error;
    EXPECT_TRUE(parsed.commands.empty());
  }
}

// The upper limits must also hold side by side in one script. The tap has no check of its own
// beyond being read without an error.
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
  // An empty command line is valid and leaves quality unset, so a caller can tell "not chosen"
  // from a chosen level.
  EXPECT_FALSE(engine::ParseOptions({}).options->quality.has_value());
  // No --fixed-fps was passed, so the 60 comes from --headless alone.
  EXPECT_EQ(ok.options->fixedFps, 60) << "headless defaults to 60 fps";
  EXPECT_EQ(ok.options->frames, 5);
  EXPECT_EQ(ok.options->windowWidth, 1920);
  // The rows cover an unknown flag, a missing value, values out of range or of the wrong form, and
  // --audio-out given by itself.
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
