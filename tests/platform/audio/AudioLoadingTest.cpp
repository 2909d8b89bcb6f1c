// Loading sounds: the asynchronous file-URL loader with its error texts, awaiting it from a
// routine, and sound assets through the resources.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <thread>

#include "AudioTestSupport.h"
#include "platform/audio/AudioLoadQueue.h"
#include "platform/audio/AudioLoader.h"
#include "platform/audio/AudioLoaders.h"
#include "platform/audio/SoundPreloads.h"
#include "platform/resources/Resources.h"

namespace audiotest {
namespace {

using engine::AudioLoader;
using engine::AudioType;

// Checks how sound files become clips along three paths: a request for a file URL, a routine
// awaiting such a request, and a load through the resources that can pick up a clip decoded ahead.
// The fixture builds WAV files byte by byte, so a test can spoil one chosen part. A request must
// stay unfinished in the frame that made it and is read after a later frame start, when it holds a
// clip or an error text. The last two tests also drive the load queue and the preloads directly,
// to compare real time with lockstep.
class AudioLoadingTest : public AudioFixture {
 protected:
  // The stream closes on return, so the bytes are flushed before the caller hands the path to a
  // loader.
  std::filesystem::path WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    auto path = dataDir() / name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  // A 16-bit PCM mono WAV whose data chunk declares `declared` bytes and holds `actual`.
  std::vector<uint8_t> PcmWav(uint32_t declared, uint32_t actual) {
    std::vector<uint8_t> b;
    // Appends the low n bytes of v, least significant first, as RIFF expects: put(88200, 4) gives
    // 88 58 01 00 in hex.
    auto put = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for the WAVE tag, 24 for the fmt chunk and
    // 8 for the data header make 36, plus the declared data.
    put(36 + declared, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    // Bytes per second: 44100 frames of one 2-byte sample. It must change together with the rate,
    // the channels or the sample width.
    put(88200, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(declared, 4);
    for (uint32_t i = 0; i < actual; ++i) b.push_back(static_cast<uint8_t>(i * 7));
    return b;
  }
  // Uses EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void;
  // the caller gets the request even when a check here fails.
  std::shared_ptr<engine::AudioRequest> LoadAfterOneFrame(const std::filesystem::path& path) {
    auto request = AudioLoader::Request("file://" + path.string(), AudioType::WAV);
    EXPECT_FALSE(request->isDone());  // never in the frame it was made
    Frames(1);
    EXPECT_TRUE(request->isDone());
    return request;
  }
};

TEST_F(AudioLoadingTest, BadFilesFailWithATextThatSaysWhy) {
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string error;
  };
  // A bare 44-byte header. Its first 36 bytes end exactly after the fmt chunk (12 + 24), which is
  // how the header-only case loses its data chunk and nothing else.
  const std::vector<uint8_t> full = PcmWav(0, 0);
  std::vector<Case> cases = {
      {"text.wav", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, "not a WAV file"},
      {"empty.wav", {}, "empty file"},
      {"header-only.wav", std::vector<uint8_t>(full.begin(), full.begin() + 36), "no data chunk"},
      {"truncated.wav", PcmWav(88200, 1000), "truncated WAV data: the data chunk declares 88200 bytes but only 1000"},
      {"no-samples.wav", PcmWav(0, 0), "no samples"},
  };
  std::vector<uint8_t> garbage(5000);
  // Computed rather than random, so a failure repeats with the same bytes. The first two are 0 and
  // 187, which cannot start a RIFF tag.
  for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>((i * 2654435761u) >> 13);
  cases.push_back({"garbage.wav", garbage, "not a WAV file"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = LoadAfterOneFrame(WriteBytes(c.name, c.bytes));
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->clip(), nullptr);
    // Matches a part of the text, so the loader may add details such as a path around it.
    EXPECT_NE(request->error().find(c.error), std::string::npos) << request->error();
  }
  // 999 and 384001 lie one step outside the accepted range, which pins both limits. The files hold
  // 100 real frames, so the rate is what gets them refused.
  for (const int rate : {1, 999, 384001}) {
    const auto path = dataDir() / ("rate" + std::to_string(rate) + ".wav");
    ASSERT_TRUE(WriteWav(path, Sine(100, 4.0, 0.5f), 1, rate, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    auto request = LoadAfterOneFrame(path);
    EXPECT_NE(request->error().find("sample rate " + std::to_string(rate) + " Hz is outside 1000 to 384000 Hz"),
              std::string::npos)
        << request->error();
  }
  // This test creates neither of the two folders, so a missing directory has to give the same text
  // as a missing file.
  auto missing = LoadAfterOneFrame(dataDir() / "Recordings" / "Music" / "Record3.wav");
  EXPECT_NE(missing->error().find("file not found"), std::string::npos) << missing->error();
}

TEST_F(AudioLoadingTest, FlacDeclaredAsWavIsRefused) {
  const auto path = dataDir() / "take.wav";
  // libsndfile can decode FLAC whatever the extension, so the refusal has to come from comparing
  // the content with the declared type, not from a failed decode.
  ASSERT_TRUE(WriteWav(path, Sine(1000, 440.0, 0.5f), 1, kRate, SF_FORMAT_FLAC | SF_FORMAT_PCM_16));
  auto request = LoadAfterOneFrame(path);
  EXPECT_NE(request->error().find("not a WAV file"), std::string::npos) << request->error();
}

TEST_F(AudioLoadingTest, PcmWavDecodesToTheSameSamples) {
  // What the recorder writes: 16-bit PCM mono at 44100 Hz.
  auto bytes = PcmWav(8, 8);
  const int16_t values[4] = {16384, -16384, 32767, -32767};
  // The samples start at byte 44, after the 12-byte RIFF header, the 24-byte fmt chunk and the
  // 8-byte data header. Four 2-byte values fill the 8 declared bytes.
  std::memcpy(bytes.data() + 44, values, sizeof(values));
  auto request = LoadAfterOneFrame(WriteBytes("take.wav", bytes));
  ASSERT_TRUE(request->succeeded()) << request->error();
  auto clip = request->clip();
  EXPECT_EQ(clip->frames(), 4);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_FLOAT_EQ(clip->sample(0), 0.5f);
  EXPECT_FLOAT_EQ(clip->sample(1), -0.5f);
  // Samples are scaled by 1/32768, so 16384 is exactly 0.5 while 32767 gives about 0.99997; hence
  // the tolerance.
  EXPECT_NEAR(clip->sample(2), 1.0f, 1e-4f);
}

TEST_F(AudioLoadingTest, FilesOverTheSizeLimitAreRefused) {
  const auto path = dataDir() / "huge.wav";
  {
    // The inner scope closes the stream, so the header is on disk before the file is resized.
    std::ofstream out(path, std::ios::binary);
    auto header = PcmWav(70u * 1024 * 1024, 0);
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
  }
  // Growing the file fills it with zeros without building 70 MiB in memory. The size equals the
  // header plus the declared 73400320 bytes, so the file is not truncated and its size is the
  // reason left to refuse it.
  std::filesystem::resize_file(path, 44 + 70u * 1024 * 1024);
  auto request = LoadAfterOneFrame(path);
  EXPECT_NE(request->error().find("file too large"), std::string::npos) << request->error();
}

TEST_F(AudioLoadingTest, UrlsOtherThanLocalFilesAreRefused) {
  auto request = AudioLoader::Request("http://example.invalid/take.wav", AudioType::WAV);
  Frames(1);
  ASSERT_TRUE(request->isDone());
  EXPECT_NE(request->error().find("unsupported URL"), std::string::npos);
}

// A component that loads a take in a routine, as the recorder does.
class TakeLoader : public engine::Component {
 public:
  std::string path;
  std::shared_ptr<engine::SoundClip> clip;
  // Stays 0 until the routine gets past its wait, so the test can tell in which frame it resumed.
  uint64_t doneFrame = 0;
  engine::Routine Load() {
    auto request = AudioLoader::Request("file://" + path, AudioType::WAV);
    // The local request lives in the coroutine's frame and so survives the suspension. The members
    // are written after resuming, so the component must still exist then.
    co_await AudioLoader::Wait(request);
    clip = request->clip();
    doneFrame = engine::Runtime::Get().time().frameCount();
  }
};

TEST_F(AudioLoadingTest, RoutineAwaitsTheRequest) {
  const auto path = dataDir() / "take.wav";
  ASSERT_TRUE(WriteWav(path, Sine(4410, 441.0, 0.5f), 1, kRate, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  auto& loader = scene().CreateNode("loader")->AddComponent<TakeLoader>();
  loader.path = path.string();
  Frames(1);
  // Taken before the routine starts; a larger doneFrame shows that the wait did not finish within
  // this frame.
  const uint64_t started = rt().time().frameCount();
  loader.StartRoutine(loader.Load());
  Frames(3);
  ASSERT_NE(loader.clip, nullptr);
  EXPECT_EQ(loader.clip->frames(), 4410);
  EXPECT_GT(loader.doneFrame, started);
}

TEST_F(AudioLoadingTest, SoundAssetsLoadOnceThroughTheResources) {
  const auto dir = dataDir() / "res";
  std::filesystem::create_directories(dir / "Sounds");
  ASSERT_TRUE(
      WriteWav(dir / "Sounds" / "Beat.ogg", Sine(44100, 220.0, 0.5f), 1, kRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
  // A readable header with zero samples: the resources find the file but cannot decode it, which
  // gives null and a different log line from a missing resource.
  ASSERT_TRUE(WriteWav(dir / "Sounds" / "Broken.wav", {}, 1, kRate));
  engine::RegisterAudioLoaders();
  engine::Resources::Get().SetSearchPaths({dir});
  auto beat = engine::Resources::Get().Load<engine::SoundClip>("Sounds/Beat");
  ASSERT_NE(beat, nullptr);
  EXPECT_NEAR(beat->length(), 1.0f, 0.01f);
  // Compares pointers: the second load must return the same clip, not an equal one decoded again.
  EXPECT_EQ(beat, engine::Resources::Get().Load<engine::SoundClip>("Sounds/Beat"));
  EXPECT_EQ(engine::Resources::Get().Load<engine::SoundClip>("Sounds/Broken"), nullptr);
  EXPECT_TRUE(Logged("Sounds/Broken.wav cannot be loaded"));
}

TEST_F(AudioLoadingTest, ARealTimeRunDecodesOnTheWorkerAndHandsTheClipOverAtALaterFrameStart) {
  const auto path = dataDir() / "take.wav";
  ASSERT_TRUE(WriteWav(path, Sine(4000, 440.0, 0.5f), 1, kRate, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  const std::string url = "file://" + path.string();
  engine::AudioLoadQueue realTime(false);
  auto request = std::make_shared<engine::AudioRequest>(url, AudioType::WAV, 5);
  realTime.Add(request);
  // Frame 5 is also the frame given to the request, so this call must leave it unfinished however
  // fast the worker was.
  realTime.Complete(5);
  EXPECT_FALSE(request->isDone()) << "never in the frame it was made";
  // The decoding runs meanwhile; the request changes only at a frame start.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(request->isDone());
  uint64_t frame = 6;
  // Each pass plays one frame start. The limit ends a stuck load after about 2000 passes of at
  // least 1 ms instead of hanging the test.
  for (; frame < 2000 && !request->isDone(); ++frame) {
    realTime.Complete(frame);
    if (!request->isDone()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(request->succeeded()) << request->error();
  EXPECT_EQ(request->clip()->frames(), 4000);
  EXPECT_EQ(realTime.pending(), 0u);

  // A lockstep run waits for the worker at the next frame start: done on exactly that frame,
  // with the same samples, and a failing load says why there too.
  engine::AudioLoadQueue lockstep(true);
  auto again = std::make_shared<engine::AudioRequest>(url, AudioType::WAV, 5);
  auto missing = std::make_shared<engine::AudioRequest>(url + ".gone", AudioType::WAV, 5);
  lockstep.Add(again);
  lockstep.Add(missing);
  // One call has to finish both requests, because lockstep blocks on the worker here instead of
  // trying again next frame.
  lockstep.Complete(6);
  ASSERT_TRUE(again->succeeded());
  // Dereferences both sides to compare the decoded contents, not the pointers.
  EXPECT_EQ(*again->clip()->shared(), *request->clip()->shared());
  ASSERT_TRUE(missing->isDone());
  EXPECT_NE(missing->error().find("file not found"), std::string::npos) << missing->error();
}

TEST_F(AudioLoadingTest, APreloadedSoundIsTakenByTheResourceLoadInsteadOfDecodedAgain) {
  const auto dir = dataDir() / "res";
  std::filesystem::create_directories(dir / "Sounds");
  const auto file = dir / "Sounds" / "Loop.ogg";
  ASSERT_TRUE(WriteWav(file, Sine(22050, 220.0, 0.5f), 1, kRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
  engine::RegisterAudioLoaders();
  engine::Resources::Get().SetSearchPaths({dir});
  engine::AudioSystem& audio = InstallAudio(engine::AudioSettings{});  // headless: lockstep
  audio.preloads().Start("Sounds/Loop");
  audio.preloads().Start("Sounds/Missing");  // left for the load to report
  // This has to come before the file is overwritten: it blocks until the decoding is done, and
  // otherwise the worker could read the spoiled bytes.
  EXPECT_TRUE(audio.preloads().Ready("Sounds/Loop")) << "a lockstep run waits for the decoding";
  // The file is spoiled after the decoding: only a clip decoded ahead can come out of the load.
  { std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a sound any more"; }
  auto loop = engine::Resources::Get().Load<engine::SoundClip>("Sounds/Loop");
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(loop->frames(), 22050);
  // The clip is named after the file alone, without folder or extension.
  EXPECT_EQ(loop->name(), "Loop");
  EXPECT_EQ(engine::Resources::Get().Load<engine::SoundClip>("Sounds/Missing"), nullptr);
  EXPECT_TRUE(Logged("Resource not found: Sounds/Missing"));

  // In real time the answer is "not yet" until a frame start has handed the clip over, and a
  // load before that waits for the worker rather than decoding a second time.
  ASSERT_TRUE(WriteWav(dir / "Sounds" / "Late.wav", Sine(1000, 440.0, 0.5f), 1, kRate));
  // Declared before the preloads that use it, so it is destroyed after them.
  engine::AudioLoadQueue queue(false);
  engine::SoundPreloads realTime(queue, false);
  realTime.Start("Sounds/Late");
  // Holds even if the worker has already finished, since no frame start has run on this queue.
  EXPECT_FALSE(realTime.Ready("Sounds/Late"));
  // An unknown name counts as ready, so code that waits for Ready cannot hang on a sound nobody
  // started.
  EXPECT_TRUE(realTime.Ready("Sounds/NeverStarted"));
  // Start goes by resource name but Take by the file found, extension included. It blocks for the
  // worker without needing Complete.
  auto late = realTime.Take(dir / "Sounds" / "Late.wav");
  ASSERT_NE(late, nullptr);
  EXPECT_EQ(late->frames(), 1000);
  EXPECT_TRUE(realTime.Ready("Sounds/Late"));
  EXPECT_EQ(realTime.Take(dir / "Sounds" / "Late.wav"), nullptr) << "taken once; the resources cache it";
}

}  // namespace
}  // namespace audiotest
