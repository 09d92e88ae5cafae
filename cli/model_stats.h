// The unified model of a file as the viewer opens it, for stats --json and render.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/json_writer.h"
#include "model/file_opener.h"

// A folder of this run for bound images (with trailing separator), so that
// two runs, or a run and the viewer, never touch each other's files;
// removed at exit, empty when none could be made.
const std::u16string& RunImageFolder();

// Opens the file into the opener's model as the viewer does; false when no
// format accepts it. The opener finds the format by the file's signature
// itself: the name of the one tovik-cli detected is not needed.
bool OpenModel(TJwFileOpener& o, std::string_view format, const std::u16string& path);

// The bound images of the open drawing with what became of them; none for
// formats without images.
std::span<const TBindImageType> OpenedImages(const TJwFileOpener& o);

// Writes the members "model" (the five element lists after flattening),
// "extents" [minx, miny, maxx, maxy] and "paper" [width, height, centerx,
// centery], nulls when the file is not opened; when block placements were
// left out also "block_cycles_cut" (placements that would have placed a
// definition inside itself) and "block_limit_reached" (true); when bound
// images could not be extracted "images_not_extracted", each with its name
// and reason, and images holds them. Bound images go to a private folder
// of this run, removed at exit. Returns what the opening did.
TJwOpenResult WriteModelStats(JsonWriter& j, const std::u16string& path, std::vector<TBindImageType>& images);

// Messages for the block placements an opening left out; 1 when there were
// any, else 0.
int BlockCutErrors(std::string_view file, std::int32_t cyclesCut, bool limitReached);
