/*
 * Turns the character catalogue's JSON into a set of (Type, Mode) pairs and a list of the types
 * locked at first. Rows are checked one at a time, and the first bad one ends the load with a
 * DataError, so a caller never gets a partial catalogue.
 */
#include "Catalogue.h"

#include <algorithm>

#include "content/DataError.h"
#include "content/JsonFile.h"
#include "platform/resources/JsonReader.h"

namespace levelcheck {

Catalogue Catalogue::Load(const std::filesystem::path& file) {
  const nlohmann::json doc = content::ReadJsonFile(file);
  if (!doc.is_object() || !doc.contains("_characters") || !doc.at("_characters").is_array())
    throw content::DataError(file.string() + ": expected an object with the list \"_characters\"");
  engine::JsonReader reader(file.string());
  Catalogue catalogue;
  const auto& rows = doc.at("_characters");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string where = "_characters[" + std::to_string(i) + "]";
    std::string type;
    std::string mode;
    bool locked = false;
    if (!rows[i].is_object()) reader.Fail(where, "an object", rows[i]);
    // The ok() test keeps a row that already failed as a non-object from being reported a second
    // time.
    if (reader.ok() && (!rows[i].contains("Type") || !rows[i].contains("Mode")))
      reader.Fail(where, "a row with a Type and a Mode", rows[i]);
    if (!reader.ok() || !reader.String(rows[i], "Type", type, where) || !reader.String(rows[i], "Mode", mode, where) ||
        !reader.Bool(rows[i], "LockedOnStart", locked, where))
      throw content::DataError(reader.error());
    catalogue._rows.insert({type, mode});
    // A type locked in two modes adds two pairs but one entry here; searching the vector keeps
    // first-seen order.
    if (locked && std::find(catalogue._locked.begin(), catalogue._locked.end(), type) == catalogue._locked.end())
      catalogue._locked.push_back(type);
  }
  return catalogue;
}

}  // namespace levelcheck
