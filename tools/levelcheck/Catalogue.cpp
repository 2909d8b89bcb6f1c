/*
 * Reads the character catalogue into a set of kind and side pairs for lookups and a list of the
 * kinds locked at first. Malformed content ends the load with a DataError that names the file.
 */
#include "Catalogue.h"

#include <algorithm>

#include "content/DataError.h"
#include "content/JsonFile.h"

namespace levelcheck {

Catalogue Catalogue::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = content::ReadJsonFile(file);
  if (!doc.is_object() || !doc.contains("_characters") || !doc.at("_characters").is_array())
    throw content::DataError(file.string() + ": expected an object with the list \"_characters\"");
  Catalogue catalogue;
  for (const auto& row : doc.at("_characters")) {
    try {
      const std::string type = row.at("Type").get<std::string>();
      catalogue._rows.insert({type, row.at("Mode").get<std::string>()});
      // A kind can have a row for each side, so it is added only if not yet listed.
      if (row.value("LockedOnStart", false) &&
          std::find(catalogue._locked.begin(), catalogue._locked.end(), type) == catalogue._locked.end())
        catalogue._locked.push_back(type);
    } catch (const nlohmann::json::exception& e) {
      throw content::DataError(file.string() + ": a row without Type or Mode (" + e.what() + ")");
    }
  }
  return catalogue;
}

}  // namespace levelcheck
