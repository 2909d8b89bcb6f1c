#pragma once

// The game's own scene for behaviour tests of the recorder: the real interface, pad, map and
// recorder window, a microphone fed from a sound file the test writes (or none), stepped at
// 60 frames per second and driven through the pointer on named nodes.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/PlayMode.h"
#include "app/WavEncoder.h"
#include "pad/SoundPadItem.h"
#include "platform/audio/AudioLoaders.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/audio/Microphone.h"
#include "platform/audio/Pcm16.h"
#include "platform/backend/Options.h"
#include "platform/core/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderLoaders.h"
#include "platform/storage/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiRect.h"
#include "recording/AudioRecorderWindow.h"
#include "scene/MainScene.h"
#include "stage/Character.h"
#include "stage/CharacterCell.h"
#include "stage/GameplayLocation.h"
#include "stage/Map.h"

namespace recordertest {

constexpr int kRate = 44100;
constexpr int kFrame = 735;  // microphone frames per game frame at 60 fps
constexpr int kTakeFrames = 5 * kRate;
constexpr size_t kMonoTakeBytes = 44 + 2 * kTakeFrames;

// What the microphone hears: a few seconds of a tone that swells and fades like a sung phrase.
inline std::vector<float> Voice(int frames = 3 * kRate) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double envelope = 0.6 * std::sin(audiotest::kPi * t / 3.0);
    s[static_cast<size_t>(i)] = static_cast<float>(envelope * std::sin(2.0 * audiotest::kPi * 330.0 * t));
  }
  return s;
}

struct MicSetup {
  bool microphone = true;
  std::vector<float> input = Voice();
};

class RecorderFixture : public testkit::HeadlessFixture {
 protected:
  void SetUp() override { HeadlessFixture::SetUp(); }

  // Builds the game's scene with the given microphone and picks a menu entry.
  void Start(GameModeType mode, const MicSetup& mic = {}) {
    input_ = mic.input;
    engine::AudioSettings audio;
    audio.fixedFps = 60;
    if (mic.microphone) {
      const auto path = dataDir() / "mic.wav";
      ASSERT_TRUE(audiotest::WriteWav(path, input_, 1, kRate));
      audio.input = engine::AudioSettings::Input::File;
      audio.inputFile = path.string();
    }
    rt().AddService(std::make_unique<engine::EventSystem>(rt()));
    rt().AddService(std::make_unique<engine::AudioSystem>(audio));
    engine::RegisterAudioLoaders();
    engine::RegisterRenderLoaders();
    const engine::Options options;
    MainScene::BeforeSceneLoad(rt(), options);
    MainScene::Build(rt(), options);
    Frames(3);
    Tap("Menu/" + MemberName(mode));
    Frames(3);
    if (Active("TutorialClose")) Tap("TutorialClose");
    Frames(3);
    recorder = scene().FindObjectOfType<AudioRecorderWindow>(true);
    ASSERT_NE(recorder, nullptr);
  }

  // --- the pointer on named nodes ---
  engine::Node* Find(const std::string& name) const { return runtime_->scene().FindNode(name); }
  bool Active(const std::string& name) const { return Find(name) != nullptr; }
  glm::vec2 Centre(const std::string& name) const {
    engine::Node* node = Find(name);
    EXPECT_NE(node, nullptr) << "no active node " << name;
    if (!node) return {};
    const glm::vec4 r = node->GetComponent<engine::UiRect>()->WorldRect();
    return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
  }
  void Tap(const std::string& name) {
    const glm::vec2 p = Centre(name);
    rt().input().QueuePointerDown(p);
    Frames(1);
    rt().input().QueuePointerUp(p);
    Frames(1);
  }
  void Drag(const std::string& from, glm::vec2 to) {
    const glm::vec2 a = Centre(from);
    rt().input().QueuePointerDown(a);
    Frames(1);
    for (int k = 1; k <= 8; ++k) {
      rt().input().QueuePointerMove(glm::mix(a, to, static_cast<float>(k) / 8.0f));
      Frames(1);
    }
    rt().input().QueuePointerUp(to);
    Frames(1);
  }

  // --- the game ---
  SoundPadItem* Item(const std::string& kind) const {
    engine::Node* node = Find("Pad/" + kind);
    return node ? node->GetComponent<SoundPadItem>() : nullptr;
  }
  GameplayLocation* Location() const { return Map::Instance()->CurrentLocation(); }
  glm::vec2 CellPoint(int index) const {
    const CharacterCell* cell = Location()->Cells().at(static_cast<size_t>(index));
    const glm::vec3 p =
        engine::Camera::Main()->WorldToScreenPoint(cell->node().worldPosition() + glm::vec3(0.0f, 0.5f, 0.0f));
    return {p.x, p.y};
  }
  // Places the item's character on a cell by dragging it there.
  void Place(const std::string& kind, int cell) { Drag("Pad/" + kind, CellPoint(cell)); }

  // --- the recorder ---
  std::filesystem::path TakePath(const std::string& kind, GameModeType mode = GameModeType::Creative) const {
    return engine::Files::PersistentDataPath() / "Recordings" / MemberName(mode) / (kind + ".wav");
  }
  std::vector<uint8_t> Bytes(const std::filesystem::path& path) const {
    return engine::Files::ReadAllBytes(path).value_or(std::vector<uint8_t>{});
  }
  // A stored take of the given samples, as the recorder writes it.
  void StoreTake(const std::string& kind, const std::vector<float>& samples, int channels = 1) {
    const auto path = TakePath(kind);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(engine::Files::WriteAllBytes(path, WavEncoder::Encode(samples, channels, kRate)));
  }
  engine::Node* Waveform() const { return &recorder->_waveformContainer->node(); }
  // Bars standing after this frame (destroyed ones go at the end of the frame).
  std::vector<engine::UiRect*> Bars() const {
    std::vector<engine::UiRect*> bars;
    engine::Node* container = Waveform();
    for (size_t i = 0; i < container->childCount(); ++i) {
      engine::Node* bar = container->child(i);
      if (!bar->pendingDestroy()) bars.push_back(bar->GetComponent<engine::UiRect>());
    }
    return bars;
  }
  std::string TimeText() const { return recorder->_recordingTimeLabel->text; }
  std::string StatusText() const { return recorder->_statusLabel->text; }
  float Progress() const { return recorder->_previewProgress->value(); }
  // The samples a take holds for what the microphone heard: each one converted, silence after.
  std::vector<int16_t> ExpectedTake(int capturedFrames) const {
    std::vector<int16_t> pcm(kTakeFrames, 0);
    for (int i = 0; i < capturedFrames && i < static_cast<int>(input_.size()); ++i)
      // The take's clip holds each sample to 16 bits; the file is written from what it holds.
      pcm[static_cast<size_t>(i)] =
          WavEncoder::ToPcm16(engine::Pcm16::ToFloat(engine::Pcm16::FromFloat(input_[static_cast<size_t>(i)])));
    return pcm;
  }
  static std::vector<int16_t> Pcm(const std::vector<uint8_t>& file) {
    std::vector<int16_t> pcm;
    for (size_t i = 44; i + 1 < file.size(); i += 2)
      pcm.push_back(static_cast<int16_t>(static_cast<uint16_t>(file[i] | (file[i + 1] << 8))));
    return pcm;
  }

  AudioRecorderWindow* recorder = nullptr;

 private:
  std::vector<float> input_;
};

}  // namespace recordertest
