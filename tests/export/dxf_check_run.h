// DXF files as ezdxf reads them: tests/export/dxf_check.py run with
// Debian's python3, one record of fields per file.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace dxftest {

using Record = std::map<std::string, std::string>;

// True when ezdxf can be imported; otherwise records a skip (or, under CI,
// a failure) and returns false.
bool RequireEzdxf();
// The records of the files, in their order; a file the script could not
// read has the field "problem".
std::vector<Record> CheckDxf(const std::vector<std::string>& files);
// A field as a number (0 when missing), and as a list.
long Count(const Record& r, const std::string& key);
std::vector<std::string> List(const Record& r, const std::string& key);

}  // namespace dxftest

#define TOVIK_REQUIRE_EZDXF()                                                    \
  do {                                                                           \
    if (!dxftest::RequireEzdxf()) GTEST_SKIP() << "python3-ezdxf is not installed"; \
  } while (0)
