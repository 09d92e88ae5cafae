// Subcommands of tovik-cli. Each takes the arguments after its name and
// returns the exit code: 0 success, 1 a file was not accepted, not read
// completely or had block placements or images left out, 2 usage.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/jww/jww_records.h"
#include "foundation/write_target.h"

int RunInfo(std::span<const std::string_view> args);
int RunStats(std::span<const std::string_view> args);
int RunSave(std::span<const std::string_view> args);
int RunConvert(std::span<const std::string_view> args);
// Only in builds with Qt (TOVIK_CLI_RENDER).
int RunRender(std::span<const std::string_view> args);
int RunThumbnail(std::span<const std::string_view> args);

// One line on stderr; returns 2.
int Usage(std::string_view message);
// "tovik-cli: FILE: message" on stderr; returns 1.
int FileError(std::string_view file, std::string_view message);
// The message for a file that was not read completely: "the file could not
// be read completely (stopped at byte 2,871 of 3,000)", with where reading
// stopped and the file's size; without the bracket where that is not known.
std::string IncompleteRead(std::string_view file, std::optional<std::size_t> stoppedAt);
// The same for an output that cannot be written, saying why.
int TargetError(std::string_view file, TWriteTarget target);
// 0 when FILE is a regular file that may be read. Else says why (no such
// file, a folder, a FIFO or device, permission denied) and returns 1:
// commands look before they open, so that nothing waits on a FIFO.
int CheckInput(std::string_view file);

// The name of a reason why a bound image was not extracted, for JSON.
std::string_view ImageProblemCode(TBindImageProblem p);
// One message for each bound image that was not extracted; 1 when there
// were any, else 0.
int ImageErrors(std::string_view file, std::span<const TBindImageType> images);
