/*
 * Turns failed preference writes into board notices, and on each update either counts down the
 * notice on screen or takes the next one. The fixed key means repeated save failures give one
 * notice per run.
 */
#include "app/NoticeBanner.h"

#include "app/NoticeBoard.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Label.h"

void NoticeBanner::Start() {
  engine::Prefs::Get().onWriteFailed.Subscribe(*this, [](const std::string& why) {
    NoticeBoard::Post(kSaveFailedKey, "Your settings could not be saved: " + why);
  });
  if (engine::Node* panel = _panel.get()) panel->SetActive(false);
}

void NoticeBanner::Update() {
  if (remaining_ > 0.0f) {
    remaining_ -= engine::Runtime::Get().time().unscaledDeltaTime();
    if (remaining_ > 0.0f) return;
    if (engine::Node* panel = _panel.get()) panel->SetActive(false);
  }
  // Reached in the same update that a notice expires, so a waiting notice replaces it without a
  // gap.
  auto text = NoticeBoard::Get().Next();
  if (!text) return;
  if (engine::Label* label = _label.get()) label->SetText(*text);
  if (engine::Node* panel = _panel.get()) panel->SetActive(true);
  remaining_ = seconds;
}
