/*
 * Switches the scene's listed nodes, images and labels between the sorting mode and the others,
 * skipping references that are empty.
 */
#include "sorting/ConfigsHolder.h"

#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"

const ConfigsHolder::LevelsConfig& ConfigsHolder::LevelsProgressionConfig() const {
  // Static because a reference is returned: it must outlive the call.
  static const LevelsConfig kNone;
  return levelsProgressionConfig ? *levelsProgressionConfig : kNone;
}

void ConfigsHolder::ShowForLocation(GameModeType mode) {
  const bool sorting = mode == GameModeType::Sorting;
  for (const auto& node : baseGameInactiveObjects)
    if (node) node->SetActive(!sorting);
  // Running second, this loop decides for a node in both lists.
  for (const auto& node : baseGameActiveObjects)
    if (node) node->SetActive(sorting);
}

void ConfigsHolder::SetBlockRaycastTargets(bool targets) {
  for (const auto& image : blockRaycastImages)
    if (image) image->raycastTarget = targets;
  for (const auto& label : blockRaycastTxts)
    if (label) label->raycastTarget = targets;
}
