/*
 * Decodes sounds ahead of use and hands each clip over once. Start resolves a resource path to a
 * file and queues a request; Ready looks it up by resource path, Take by file. Take removes the
 * request, after which Ready answers true again, while started_ keeps the path so it is not queued
 * twice.
 */
#include "platform/audio/SoundPreloads.h"

#include "platform/audio/AudioLoadQueue.h"
#include "platform/audio/AudioLoaders.h"
#include "platform/core/Runtime.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {
AudioType TypeOf(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".wav") return AudioType::WAV;
  if (ext == ".ogg") return AudioType::OGG;
  if (ext == ".flac") return AudioType::FLAC;
  return AudioType::Unknown;
}
}  // namespace

void SoundPreloads::Start(const std::string& resourcePath) {
  if (!started_.insert(resourcePath).second) return;
  const auto file = Resources::Get().Resolve(resourcePath, SoundExtensions());
  if (!file) return;
  // The request is shared: decoding_ keeps one reference for Ready and Take, the load queue gets
  // the other.
  auto request =
      std::make_shared<AudioRequest>("file://" + file->string(), TypeOf(*file), Runtime::Get().time().frameCount());
  files_[resourcePath] = *file;
  decoding_[*file] = request;
  loads_.Add(std::move(request));
}

bool SoundPreloads::Ready(const std::string& resourcePath) {
  const auto file = files_.find(resourcePath);
  if (file == files_.end()) return true;
  const auto found = decoding_.find(file->second);
  if (found == decoding_.end() || found->second->isDone()) return true;
  if (!lockstep_) return false;
  loads_.Finish(*found->second);
  return true;
}

std::shared_ptr<SoundClip> SoundPreloads::Take(const std::filesystem::path& file) {
  const auto found = decoding_.find(file);
  if (found == decoding_.end()) return nullptr;
  // This copy keeps the request alive once its map entry is erased.
  const std::shared_ptr<AudioRequest> request = found->second;
  decoding_.erase(found);
  if (!request->isDone()) loads_.Finish(*request);
  return request->clip();
}

}  // namespace engine
