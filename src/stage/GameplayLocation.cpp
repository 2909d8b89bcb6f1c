#include "stage/GameplayLocation.h"

#include <algorithm>
#include <cmath>

#include "app/Interface.h"
#include "app/PlayMode.h"
#include "app/TutorialWindow.h"
#include "app/UiSounds.h"
#include "platform/audio/AudioPlayer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Tweens.h"
#include "stage/Character.h"
#include "stage/CharacterCell.h"

namespace {
// The cute loops last 4.8 s and the scary ones 6 s; in Creative every character sings the
// player's 5-s take, so its cute bar is 5 s.
constexpr float kCuteBar = 4.8f;
constexpr float kCreativeBar = 5.0f;
constexpr float kScaryBar = 6.0f;
constexpr float kFallY = -4.5f;
constexpr float kFallSeconds = 0.3f;
constexpr float kFallStagger = 0.1f;
// Frame times summed in floats fall a hair short of the exact bar (300 frames of 1/60 s can add
// up to just under 5 s); without this margin such a bar would take one frame more.
constexpr float kTimeTolerance = 1e-4f;
}  // namespace

float GameplayLocation::MUSIC_SQUARE_LENGTH() {
  const PlayMode& playMode = PlayMode::Get();
  if (!playMode.IsCuteSide()) return kScaryBar;
  return playMode.MenuMode() == MenuWindow::GameModeType::Creative ? kCreativeBar : kCuteBar;
}

void GameplayLocation::Awake() {
  _characters.clear();
  _cells = node().GetComponentsInChildren<CharacterCell>(false);
  for (CharacterCell* cell : _cells)
    cell->OnCharacterJoined().Subscribe(*this, [this](Character& character) { Join(character); });
}

void GameplayLocation::Join(Character& character) {
  _characters.emplace_back(&character);
  character.OnLeaving().Subscribe(*this, [this](Character& leaving) {
    const auto found =
        std::find_if(_characters.begin(), _characters.end(), [&](const auto& c) { return c.get() == &leaving; });
    if (found != _characters.end()) _characters.erase(found);
  });
}

void GameplayLocation::Start() {
  if (Interface* ui = opensTutorial ? Interface::Instance() : nullptr) {
    if (TutorialWindow* tutorial = ui->Windows().Tutorial.get()) tutorial->TryToShow();
  }
  StartRoutine(PlayingLoop());
}

bool GameplayLocation::HasCharacters() {
  // A character destroyed without leaving the list (it registered elsewhere) counts for nothing.
  std::erase_if(_characters, [](const engine::Ref<Character>& c) { return !c; });
  return !_characters.empty();
}

engine::Routine GameplayLocation::PlayingLoop() {
  for (;;) {
    _currentMusicTime = 0.0f;
    if (!HasCharacters()) {
      _carriedBarStart.reset();  // a band carried over has left; a new one starts when it comes
      co_await engine::Until([this] { return HasCharacters(); });
    }
    // A run of bars while characters stand. The time a bar's last frame runs past its end
    // belongs to the next bar, so bar k starts k bar lengths after the first one (within a
    // frame) at any frame rate, and the beat never drifts.
    double elapsed = 0.0;
    bool handOver = _carriedBarStart.has_value();
    _barStartSample = _carriedBarStart.value_or(engine::AudioSystem::Get().now());
    _carriedBarStart.reset();
    while (HasCharacters()) {
      StartBar(handOver);
      handOver = false;
      while (elapsed + kTimeTolerance < MUSIC_SQUARE_LENGTH() && HasCharacters()) {
        _currentMusicTime = static_cast<float>(elapsed);
        co_await engine::NextFrame();
        elapsed += engine::Runtime::Get().time().deltaTime();
      }
      elapsed = std::max(0.0, elapsed - MUSIC_SQUARE_LENGTH());
      _barStartSample += std::llround(static_cast<double>(MUSIC_SQUARE_LENGTH()) * engine::AudioSystem::kSampleRate);
    }
  }
}

void GameplayLocation::StartBar(bool handOver) {
  ++_barCount;
  // Every character plays, in list order, within this frame, its sound scheduled on the bar's
  // exact sample. The first bar of a band carried over rises as the other side's fades out.
  for (size_t i = 0; i < _characters.size(); ++i) {
    if (Character* character = _characters[i].get()) character->PlayMusic(_barStartSample, handOver);
  }
}

void GameplayLocation::HandOver(int64_t barStartSample) {
  for (const engine::Ref<Character>& character : _characters) {
    if (engine::AudioPlayer* audio = character ? character->MyAudio() : nullptr) audio->StopAt(barStartSample);
  }
}

void GameplayLocation::Restart() {
  if (!HasCharacters()) return;
  UiSounds::Play("Restart");
  for (size_t i = 0; i < _cells.size(); ++i) {
    engine::Ref<CharacterCell> cell(_cells[i]);
    engine::Node& cellNode = _cells[i]->node();
    engine::tweens::LocalMoveY(cellNode, kFallY, kFallSeconds)
        .SetDelay(static_cast<float>(i) * kFallStagger)
        .OnComplete([cell] {
          if (CharacterCell* c = cell.get()) {
            c->ResetCharacter();
            engine::tweens::LocalMoveY(c->node(), 0.0f, kFallSeconds);
          }
        });
  }
  _characters.clear();
}
