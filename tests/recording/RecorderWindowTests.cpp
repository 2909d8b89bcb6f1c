/*
 * Drives the recorder window through the built scene and checks what a player would see and what
 * lands on disk: the controls, labels, bars, the take file and the clip the item holds. Most tests
 * build the scene with Start, open the window by tapping a pad item, act, then step frames before
 * looking, because window and microphone advance with the game's frames. The take file links the
 * parts: the recorder writes it, the window draws its bars from it, and the item sings it. A test
 * about the item's own reading stores the file before Start, since items read their takes when the
 * pad shows.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"
#include "recording/RecorderFixture.h"
#include "stage/GameModeButton.h"

namespace recordertest {
namespace {

class RecorderTest : public RecorderFixture {
 protected:
  // Opens the recorder for an item of Creative that has no take yet (a press opens it).
  void OpenFor(const std::string& kind) {
    // Tap steps two frames of its own, one for the press and one for the release, before the two
    // below.
    Tap("Pad/" + kind);
    Frames(2);
    ASSERT_TRUE(recorder->Opened());
    ASSERT_EQ(recorder->TargetKind(), Item(kind)->CharacterType());
  }
  bool Shown(const std::string& name) const { return Active(name); }
};

TEST_F(RecorderTest, OpeningForAnItemWithoutATakeShowsAnEmptyWaveformAndRefusesToPlay) {
  Start(GameModeType::Creative);
  OpenFor("Orange");
  // The design's line, said without asking the loader for a file that is not there.
  EXPECT_TRUE(Logged("Error loading audio: file not found | " + TakePath("Orange").string()));
  EXPECT_TRUE(Bars().empty());
  EXPECT_TRUE(Shown("RecorderPlayStop/Play"));
  EXPECT_FALSE(Shown("RecorderPlayStop/Stop"));
  EXPECT_FALSE(Shown("RecorderStop")) << "the recording controls wait for a take";
  EXPECT_EQ(TimeText(), "00:00");
  EXPECT_FALSE(std::filesystem::exists(TakePath("Orange").parent_path())) << "opening the window writes nothing";

  // With no file to play, the tap has to leave the play icon in place and not switch to stop.
  Tap("RecorderPlayStop");
  EXPECT_TRUE(Logged("Recording file not found!"));
  EXPECT_TRUE(Shown("RecorderPlayStop/Play"));

  Tap("RecorderClose");
  EXPECT_FALSE(recorder->Opened());
  EXPECT_EQ(Item("Orange")->CustomAudio(), nullptr) << "closing without a take gives the item none";
}

TEST_F(RecorderTest, ATakeLeftRunningStopsByItselfAfterFiveSecondsAndIsStoredExactly) {
  Start(GameModeType::Creative);
  OpenFor("Orange");
  Tap("RecorderRecord");
  ASSERT_TRUE(recorder->IsRecording());
  EXPECT_TRUE(Logged("record_clicked : {\"Orange\""));
  EXPECT_TRUE(Shown("RecorderStop"));
  EXPECT_TRUE(Shown("RecorderCancel"));
  EXPECT_FALSE(Shown("RecorderRecord")) << "the record control is put away while a take runs";
  EXPECT_FALSE(recorder->_recordButton->interactable);
  EXPECT_FALSE(recorder->_closeButton->interactable) << "the window cannot be closed mid-take";

  // Half of the five-second take, so progress is 2.5 / 5 = 0.5. The tolerance of 0.02 is 0.1 s, or
  // six frames, and takes in the frames that the tap itself steps.
  Seconds(2.5);
  EXPECT_NEAR(Progress(), 0.5f, 0.02f);
  EXPECT_EQ(TimeText().substr(0, 3), "02:") << "the label counts the elapsed time up";
  // At 2.5 s the voice's envelope is 0.6 * sin(150 degrees) = 0.3, so the meter must stand above
  // half for a level of under a third.
  EXPECT_GT(recorder->_inputLevel->fillAmount, 0.5f) << "the meter shows that the microphone hears the voice";
  // Called directly, because the record control is hidden by now and Tap needs an active node.
  recorder->StartRecording();
  EXPECT_TRUE(Logged("Already recording!"));
  EXPECT_TRUE(recorder->IsRecording()) << "the running take goes on";

  // 2.5 + 2.6 = 5.1 s, about six frames past the limit, and nothing has tapped stop.
  Seconds(2.6);
  EXPECT_FALSE(recorder->IsRecording()) << "the timed stop ends the take at five seconds";
  EXPECT_TRUE(recorder->_closeButton->interactable);
  EXPECT_TRUE(Shown("RecorderRecord"));
  const std::vector<uint8_t> file = Bytes(TakePath("Orange"));
  // 44 header bytes plus 220500 samples of two bytes each, 441044 in all.
  ASSERT_EQ(file.size(), kMonoTakeBytes);
  // The voice lasts three seconds, so 132300 samples are compared with the tone and the remaining
  // 88200 with zero.
  EXPECT_EQ(Pcm(file), ExpectedTake(kTakeFrames)) << "every captured sample, converted, in order";
  Frames(2);
  EXPECT_FALSE(Bars().empty()) << "the stored take is drawn again";
  EXPECT_EQ(TimeText(), "00:00");
}

TEST_F(RecorderTest, ATakeStoppedAfterTwoSecondsIsWrittenWholeWithSilenceAfter) {
  Start(GameModeType::Creative);
  OpenFor("Orange");
  Tap("RecorderRecord");
  Seconds(2.0);
  // Read before the tap, because the tap steps frames and the capture goes on during them.
  const int captured = engine::Microphone::GetPosition("");
  Tap("RecorderStop");
  EXPECT_FALSE(recorder->IsRecording());
  const std::vector<uint8_t> file = Bytes(TakePath("Orange"));
  ASSERT_EQ(file.size(), kMonoTakeBytes) << "five seconds, whenever the take was stopped";
  EXPECT_GE(captured, 2 * kRate);
  const int stoppedAt = captured + kFrame;  // the stop lands in the next frame
  // The voice would still sound at two seconds, with an envelope of about 0.52, so anything
  // captured past the stop would differ from the zeros expected there.
  EXPECT_EQ(Pcm(file), ExpectedTake(stoppedAt));
  Frames(2);
  recorder->StopRecording();
  EXPECT_TRUE(Logged("Not recording!"));
}

TEST_F(RecorderTest, CancellingTheFirstTakeWritesNothingAndAnotherTakeStaysAsItWas) {
  Start(GameModeType::Creative);
  OpenFor("Orange");
  Tap("RecorderRecord");
  Seconds(1.0);
  Tap("RecorderCancel");
  Frames(3);
  EXPECT_FALSE(recorder->IsRecording());
  EXPECT_FALSE(engine::Files::FileExists(TakePath("Orange")));
  EXPECT_TRUE(Bars().empty());
  EXPECT_TRUE(Shown("RecorderRecord"));
  EXPECT_TRUE(recorder->_closeButton->interactable);

  // The file is put in place behind the open window, which has no take loaded. Its constant 0.25
  // is unlike the voice, so a cancelled take that reached the disk would change the bytes.
  StoreTake("Orange", std::vector<float>(kTakeFrames, 0.25f));
  const std::vector<uint8_t> before = Bytes(TakePath("Orange"));
  Tap("RecorderRecord");
  Seconds(1.0);
  Tap("RecorderCancel");
  Frames(3);
  EXPECT_EQ(Bytes(TakePath("Orange")), before);
  // The window had no bars before this second recording, so these can come only from reading the
  // file again after the cancel.
  EXPECT_FALSE(Bars().empty()) << "the reload shows the previous take";
}

TEST_F(RecorderTest, WithoutAMicrophoneTheWindowSaysSoAndStaysIdle) {
  // With microphone false, Start writes no sound file and leaves the audio input at its default
  // setting.
  Start(GameModeType::Creative, MicSetup{false, {}});
  OpenFor("Orange");
  Tap("RecorderRecord");
  EXPECT_TRUE(Logged("No microphone detected!"));
  EXPECT_FALSE(recorder->IsRecording());
  EXPECT_TRUE(Shown("RecorderRecord"));
  EXPECT_NE(StatusText().find("No microphone"), std::string::npos) << StatusText();
}

TEST_F(RecorderTest, RemovingDuringATakeDoesNothing) {
  Start(GameModeType::Creative);
  StoreTake("Orange", std::vector<float>(kTakeFrames, 0.25f));
  Tap("Pad/Orange");  // a quick tap opens the recorder for an item with a take
  Frames(2);
  ASSERT_TRUE(recorder->Opened());
  Tap("RecorderRecord");
  // Calling the method goes past the controls, so the refusal has to come from RemoveSound itself.
  recorder->RemoveSound();
  EXPECT_TRUE(recorder->Opened());
  EXPECT_TRUE(recorder->IsRecording());
  EXPECT_TRUE(engine::Files::FileExists(TakePath("Orange")));
}

TEST_F(RecorderTest, TheStageIsMutedWhileTheWindowIsOpenAndClosingHandsTheTakeToTheItem) {
  // Stored before Start, so that the item finds it when the pad shows. One second gives 44100
  // frames, which tells it apart from a five-second take.
  StoreTake("Red", std::vector<float>(kRate, -0.5f));
  Start(GameModeType::Creative);
  Frames(2);
  ASSERT_NE(Item("Red")->CustomAudio(), nullptr) << "the item read its stored take when the pad showed";
  Place("Red", 2);
  ASSERT_EQ(Location()->Characters().size(), 1u);
  engine::AudioPlayer* red = Location()->Characters()[0]->MyAudio();
  EXPECT_EQ(red->clip()->frames(), kRate) << "the character sings the item's take";

  OpenFor("Orange");
  EXPECT_EQ(red->volume(), 0.0f);
  Tap("RecorderRecord");
  Seconds(1.0);
  Tap("RecorderStop");
  Frames(3);
  Tap("RecorderClose");
  EXPECT_FALSE(recorder->Opened());
  EXPECT_EQ(red->volume(), 1.0f);
  const auto& take = Item("Orange")->CustomAudio();
  ASSERT_NE(take, nullptr) << "closing hands the loaded take to the item";
  // One second was recorded, yet the clip has 220500 frames, because a stored take is five seconds
  // long wherever it was stopped.
  EXPECT_EQ(take->frames(), kTakeFrames);
  EXPECT_TRUE(Item("Orange")->_hasRecording->isOn());

  Place("Orange", 4);
  ASSERT_EQ(Location()->Characters().size(), 2u);
  // Compares the clip itself and not its length: the new character has to sing the very clip the
  // item was handed.
  EXPECT_EQ(Location()->Characters()[1]->MyAudio()->clip(), take);
}

TEST_F(RecorderTest, RemovingATakeDeletesItClosesTheWindowAndUnmutesTheStage) {
  StoreTake("Red", std::vector<float>(kRate, -0.5f));
  StoreTake("Orange", std::vector<float>(kRate, 0.5f));
  Start(GameModeType::Creative);
  // Red stands on the stage so that there is a volume to mute and restore while Orange's take is
  // removed.
  Place("Red", 2);
  engine::AudioPlayer* red = Location()->Characters()[0]->MyAudio();
  Tap("Pad/Orange");
  Frames(2);
  ASSERT_TRUE(recorder->Opened());
  EXPECT_EQ(red->volume(), 0.0f);
  Tap("RecorderRemove");
  EXPECT_FALSE(engine::Files::FileExists(TakePath("Orange")));
  EXPECT_EQ(Item("Orange")->CustomAudio(), nullptr);
  EXPECT_FALSE(recorder->Opened());
  EXPECT_EQ(red->volume(), 1.0f);
  EXPECT_FALSE(Item("Orange")->_hasRecording->isOn());
}

TEST_F(RecorderTest, ThePreviewPlaysTheStoredTakeWithItsProgressAndStopsAtItsEnd) {
  // A take of one second, so progress and elapsed seconds have the same value.
  StoreTake("Orange", std::vector<float>(kRate, 0.5f));
  Start(GameModeType::Creative);
  Tap("Pad/Orange");
  Frames(2);
  Tap("RecorderPlayStop");
  EXPECT_TRUE(Shown("RecorderPlayStop/Stop"));
  Frames(2);
  ASSERT_TRUE(recorder->Player()->isPlaying());
  Seconds(0.5);
  // The tolerance of 0.05 is three frames here, for those already stepped since the tap.
  EXPECT_NEAR(Progress(), 0.5f, 0.05f);
  EXPECT_EQ(TimeText().substr(0, 3), "00:");
  // 0.5 + 0.6 = 1.1 s, past the end of the one-second take.
  Seconds(0.6);
  EXPECT_FALSE(recorder->Player()->isPlaying());
  EXPECT_TRUE(Shown("RecorderPlayStop/Play")) << "the end of the take returns the control to play";
  EXPECT_EQ(Progress(), 0.0f);

  Tap("RecorderPlayStop");
  // Five frames are about 0.08 s, far from the take's end, so the stop checked below comes from
  // the second tap.
  Frames(5);
  Tap("RecorderPlayStop");  // stop while playing
  EXPECT_FALSE(recorder->Player()->isPlaying());
  EXPECT_TRUE(Shown("RecorderPlayStop/Play"));
}

// One waveform: a container width in units and a take of equal samples, with the bars expected
// from them. The height is the sample's absolute value times the scale of 100, and at least 1.
struct WaveformCase {
  const char* name;
  float width;
  int samples;
  float value;
  size_t bars;
  float height;
};

class WaveformTest : public RecorderFixture, public ::testing::WithParamInterface<WaveformCase> {};

TEST_P(WaveformTest, BarsFollowTheContainerWidthAndTheSamplesAtTheirStep) {
  const WaveformCase c = GetParam();
  StoreTake("Orange", std::vector<float>(static_cast<size_t>(c.samples), c.value));
  Start(GameModeType::Creative);
  engine::UiRect& container = *recorder->_waveformContainer;
  // The size has to be set before the tap below, since the bars are laid out from the container's
  // width when the window opens and loads the take.
  container.Place(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(c.width, 100.0f), glm::vec2(0.0f));
  container.ApplyTree();
  // A fixed scale makes the heights easy to work out: 0.25 stands 25 units tall.
  recorder->_waveformScale = 100.0f;
  Tap("Pad/Orange");
  Frames(2);
  const std::vector<engine::UiRect*> bars = Bars();
  ASSERT_EQ(bars.size(), c.bars);
  EXPECT_EQ(recorder->WaveformResolution(), static_cast<int>(std::floor(c.width)));
  for (size_t i = 0; i < bars.size(); ++i) {
    // The stored take holds 16-bit samples: 0.5 reads back as 16383 / 32768.
    ASSERT_EQ(bars[i]->sizeDelta().x, 1.0f) << "bar " << i;
    // 16383 / 32768 * 100 is 49.997, so the 16-bit rounding stays within the tolerance.
    ASSERT_NEAR(bars[i]->sizeDelta().y, c.height, 0.01f) << "bar " << i;
    const int n = recorder->WaveformResolution();
    // Anchors run from 0 for the first unit to 1 for the last, by the resolution and not by the
    // number of bars: 300 bars over 800 units end at 299 / 799 = 0.374. A resolution of one would
    // divide by zero, hence the middle.
    const float x = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.5f;
    ASSERT_EQ(bars[i]->anchorMin(), glm::vec2(x, 0.5f)) << "bar " << i;
    ASSERT_EQ(bars[i]->anchorMax(), glm::vec2(x, 0.5f));
    ASSERT_EQ(bars[i]->pivot(), glm::vec2(0.5f));
  }
}

// The bar count follows from the step in samples. 300 samples over 800 units step by 1 and give
// 300 bars, 40000 over 400 step by 100 and give 400, and 10 over one unit give a single bar. A
// width of 0.5 floors to a resolution of 0, which must draw nothing.
INSTANTIATE_TEST_SUITE_P(Cases, WaveformTest,
                         ::testing::Values(
                             // 220500 samples over 800 units: step 276, and the 800th bar would start past the end.
                             WaveformCase{"FiveSecondsOver800Units", 800.0f, kTakeFrames, 0.5f, 799, 50.0f},
                             WaveformCase{"NarrowerThanOneUnit", 0.5f, kTakeFrames, 0.5f, 0, 0.0f},
                             WaveformCase{"FewerSamplesThanUnits", 800.0f, 300, -0.5f, 300, 50.0f},
                             WaveformCase{"SilenceStandsOneUnitTall", 400.0f, 40000, 0.0f, 400, 1.0f},
                             WaveformCase{"ALoneBarStandsInTheMiddle", 1.0f, 10, 0.25f, 1, 25.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RecorderTest, ADamagedTakeReadsAsNoneAndIsKeptUntilTheNextTake) {
  const auto path = TakePath("Orange");
  std::filesystem::create_directories(path.parent_path());
  // It begins as a WAV file does but has 15 bytes, fewer than a 44-byte header, so the file is
  // found and then fails to be read.
  const std::vector<uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3, 4, 'J', 'U', 'N', 'K', 0, 0, 0};
  ASSERT_TRUE(engine::Files::WriteAllBytes(path, junk));
  Start(GameModeType::Creative);
  // Checked before the window opens, so the message comes from the item's own reading of its take.
  EXPECT_TRUE(Logged("Error loading audio: "));
  EXPECT_EQ(Item("Orange")->CustomAudio(), nullptr);
  OpenFor("Orange");
  EXPECT_TRUE(Bars().empty());
  EXPECT_NE(StatusText().find("could not be read"), std::string::npos) << StatusText();
  Tap("RecorderClose");
  EXPECT_EQ(Bytes(path), junk) << "never overwritten by reading it";
}

TEST_F(RecorderTest, AFailedWriteKeepsThePreviousTakeAndSaysSo) {
  StoreTake("Orange", std::vector<float>(kRate, 0.25f));
  const auto path = TakePath("Orange");
  const std::vector<uint8_t> before = Bytes(path);
  Start(GameModeType::Creative);
  Tap("Pad/Orange");
  Frames(2);
  Tap("RecorderRecord");
  Seconds(1.0);
  // A file size limit makes the kernel cut the new take short and refuse the rest, as a full
  // disk does.
  rlimit old{};
  ::getrlimit(RLIMIT_FSIZE, &old);
  // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with an error
  // that the recorder can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // 4096 bytes is far below the 441044 of a take. Lowering just the soft limit lets the process
  // raise it again afterwards. The limit holds for every file the process writes, so it stands
  // only around the stop.
  small.rlim_cur = 4096;
  ::setrlimit(RLIMIT_FSIZE, &small);
  Tap("RecorderStop");
  Frames(3);
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Put back after the limit, so that no write can meet the small limit with the default action in
  // force.
  std::signal(SIGXFSZ, oldHandler);
  // The system's reason, in the log and on screen.
  EXPECT_TRUE(Logged("Could not save the recording: " + path.string() + ": cannot write: File too large"));
  EXPECT_EQ(Bytes(path), before);
  EXPECT_EQ(StatusText(), "Not saved: File too large. The old take stays");
  EXPECT_FALSE(Bars().empty()) << "the previous take is shown again";
}

TEST_F(RecorderTest, FlippingTheStageKeepsTheTakeOfAPlacedCharacter) {
  StoreTake("Orange", std::vector<float>(kTakeFrames, 0.5f));
  Start(GameModeType::Creative);
  Place("Orange", 2);
  ASSERT_EQ(Location()->Characters().size(), 1u);
  const auto take = Item("Orange")->CustomAudio();
  ASSERT_NE(take, nullptr);
  Tap("ModeSwitch");
  Frames(5);
  ASSERT_FALSE(PlayMode::Get().IsCuteSide());
  ASSERT_EQ(Location()->Characters().size(), 1u) << "the switch carries the character over";
  const auto& sung = Location()->Characters()[0]->MyAudio()->clip();
  ASSERT_NE(sung, nullptr);
  // The length identifies the take: 220500 frames, where the cute side's built-in Orange loop has
  // 211680.
  EXPECT_EQ(sung->frames(), kTakeFrames) << "the scary side's character sings the same take";
  ASSERT_NE(Item("Orange")->CustomAudio(), nullptr);
  EXPECT_EQ(Item("Orange")->CustomAudio()->frames(), kTakeFrames);
}

TEST_F(RecorderTest, InMusicOnlyTheRecordingSlotsRecordAndTheirTakesAreKeptApartFromCreative) {
  Start(GameModeType::Music);
  Tap("Pad/Orange");
  Frames(2);
  EXPECT_FALSE(recorder->Opened()) << "an ordinary character of Music sings its own loop";
  OpenFor("Record3");
  Tap("RecorderRecord");
  Seconds(1.0);
  Tap("RecorderStop");
  Frames(3);
  // The mode is a folder in the path, so the same kind has separate files in Music and Creative.
  // TakePath defaults to Creative, so the mode must be given here.
  EXPECT_EQ(Bytes(TakePath("Record3", GameModeType::Music)).size(), kMonoTakeBytes);
  EXPECT_FALSE(engine::Files::FileExists(TakePath("Record3", GameModeType::Creative)));
  Tap("RecorderClose");
  ASSERT_NE(Item("Record3")->CustomAudio(), nullptr);
}

}  // namespace
}  // namespace recordertest
