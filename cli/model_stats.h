// The unified model of a file as the viewer opens it, for stats --json and render.
#pragma once

#include <string>
#include <string_view>

#include "cli/cli_format.h"
#include "cli/json_writer.h"
#include "model/file_opener.h"

// A folder of this run for bound images (with trailing separator), so that
// two runs, or a run and the viewer, never touch each other's files;
// removed at exit, empty when none could be made.
const std::u16string& RunImageFolder();

// Opens the file into the opener's model as the viewer does, by the name of
// its format ("JWW", "JWS", "JWC", "JWK"); false when the file is refused.
bool OpenModel(TJwFileOpener& o, std::string_view format, const std::u16string& path);

// Writes the members "model" (the five element lists after flattening),
// "extents" [minx, miny, maxx, maxy] and "paper" [width, height, centerx,
// centery]; nulls when the file is not opened. Bound images go to a private
// folder of this run, removed at exit.
void WriteModelStats(JsonWriter& j, const CliFormat* format, const std::u16string& path);
