// Why a file the user asked for could not be opened, in the words the
// window shows: the file system's reason when there is one, else that the
// file is no drawing Tovik reads.
#pragma once

#include <string>
#include <string_view>

std::u16string OpenProblem(std::u16string_view path);
