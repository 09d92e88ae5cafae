// The unified model of a file as the viewer opens it, for stats --json.
#pragma once

#include <string>

#include "cli/cli_format.h"
#include "cli/json_writer.h"

// Writes the members "model" (the five element lists after flattening),
// "extents" [minx, miny, maxx, maxy] and "paper" [width, height, centerx,
// centery]; nulls when the file is not opened. Bound images go to a private
// folder of this run, removed at exit.
void WriteModelStats(JsonWriter& j, const CliFormat* format, const std::u16string& path);
