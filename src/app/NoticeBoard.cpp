/*
 * Keeps a first-in, first-out queue of texts and a set of used keys in a runtime service made on
 * first use.
 */
#include "app/NoticeBoard.h"

#include <memory>

#include "platform/core/Runtime.h"

NoticeBoard& NoticeBoard::Get() {
  engine::Runtime& rt = engine::Runtime::Get();
  auto* board = rt.GetService<NoticeBoard>();
  if (!board) board = &rt.AddService(std::make_unique<NoticeBoard>());
  return *board;
}

bool NoticeBoard::Post(const std::string& key, const std::string& text) {
  NoticeBoard& board = Get();
  // Next() leaves the keys in place, so a key stays used after its text was taken, even for a
  // different text.
  if (!board.keys_.insert(key).second) return false;
  board.pending_.push_back(text);
  return true;
}

std::optional<std::string> NoticeBoard::Next() {
  if (pending_.empty()) return std::nullopt;
  std::string text = std::move(pending_.front());
  pending_.pop_front();
  return text;
}
