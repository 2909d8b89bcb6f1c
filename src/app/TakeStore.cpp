/*
 * Maps a menu mode and a character kind to one file path, which all the other operations go
 * through. Saving encodes the samples as WAV bytes before writing; loading returns a request for
 * the same file, so both sides agree on the location without an index.
 */
#include "app/TakeStore.h"

#include "app/Format.h"
#include "app/WavEncoder.h"
#include "platform/audio/AudioLoader.h"
#include "platform/storage/Files.h"

std::filesystem::path TakeStore::PathOf(GameModeType mode, CharacterType kind) {
  // Folder and file names come from the formatted enum values, so if that text changes, takes
  // saved earlier are no longer found.
  return engine::Files::PersistentDataPath() / "Recordings" / Format("{0}", mode) / Format("{0}.wav", kind);
}

bool TakeStore::Has(GameModeType mode, CharacterType kind) { return engine::Files::FileExists(PathOf(mode, kind)); }

bool TakeStore::Save(GameModeType mode, CharacterType kind, const std::vector<float>& samples, int channels,
                     int sampleRate, std::string* error) {
  const std::filesystem::path path = PathOf(mode, kind);
  if (!engine::Files::DirectoryExists(path.parent_path())) engine::Files::CreateDirectory(path.parent_path());
  return engine::Files::WriteAllBytes(path, WavEncoder::Encode(samples, channels, sampleRate), error);
}

void TakeStore::Remove(GameModeType mode, CharacterType kind) {
  const std::filesystem::path path = PathOf(mode, kind);
  if (engine::Files::FileExists(path)) engine::Files::Delete(path);
}

std::shared_ptr<engine::AudioRequest> TakeStore::Load(GameModeType mode, CharacterType kind) {
  return engine::AudioLoader::Request("file://" + PathOf(mode, kind).string(), engine::AudioType::WAV);
}
