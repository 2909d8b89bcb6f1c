/*
 * Turns a failed read into a thrown DataError with the reader's message, so callers need no error
 * check.
 */
#include "content/JsonFile.h"

#include "content/DataError.h"
#include "platform/resources/DataFile.h"

namespace content {

nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  nlohmann::json doc;
  std::string error;
  if (!engine::DataFile::Read(file, file.string(), doc, error)) throw DataError(error);
  return doc;
}

}  // namespace content
