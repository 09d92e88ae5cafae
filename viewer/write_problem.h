// Why an export could not be written, in the words the window shows, and
// the name an export is offered under.
#pragma once

#include <string>
#include <string_view>

#include "foundation/write_target.h"

// The reason for a target that cannot be written; with Ok, that writing
// failed all the same (a full disk, a folder gone meanwhile).
std::u16string WriteProblem(TWriteTarget t);

// The drawing's path with the export's extension (".pdf", ".dxf" ...).
std::u16string ExportName(std::u16string_view drawing, std::u16string_view ext);
