/*
 * Runs the checking script named by DXF_CHECK under /usr/bin/python3 and parses its standard
 * output into one record per output line. Each line holds tab-separated key=value fields. Count
 * and List then read single fields, as a number or as a list split on the 0x1f unit separator.
 * RequireEzdxf is meant to run first, so a test is skipped when ezdxf cannot be imported.
 */
#include "tests/export/dxf_check_run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "tests/support/test_data.h"

namespace dxftest {

namespace {

// Debian's own interpreter: another python3 earlier on the PATH may not
// see Debian's ezdxf.
constexpr const char* kPython = "/usr/bin/python3";

}  // namespace

// A missing module fails the test only when CI is exactly "true"; otherwise this returns false and
// the caller skips.
bool RequireEzdxf() {
  const std::string cmd = std::string(kPython) + " -c 'import ezdxf' 2>/dev/null";
  if (std::system(cmd.c_str()) == 0) return true;
  const char* ci = std::getenv("CI");
  if (ci != nullptr && std::string(ci) == "true") ADD_FAILURE() << "python3-ezdxf is missing under CI";
  return false;
}

std::vector<Record> CheckDxf(const std::vector<std::string>& files) {
  std::string cmd = std::string(kPython) + " " + testdata::ShellQuoted(DXF_CHECK);
  for (const std::string& f : files) cmd += " " + testdata::ShellQuoted(f);
  std::vector<Record> records;
  std::istringstream in(testdata::CommandOutput(cmd));
  for (std::string line; std::getline(in, line);) {
    Record r;
    std::istringstream fields(line);
    for (std::string field; std::getline(fields, field, '\t');) {
      // The split is at the first '=', so a value may itself contain '='; a field with no '=' is
      // dropped.
      const std::size_t eq = field.find('=');
      if (eq != std::string::npos) r[field.substr(0, eq)] = field.substr(eq + 1);
    }
    records.push_back(std::move(r));
  }
  return records;
}

long Count(const Record& r, const std::string& key) {
  const auto it = r.find(key);
  // strtol also gives 0 for a value that is not a number.
  return it == r.end() ? 0 : std::strtol(it->second.c_str(), nullptr, 10);
}

std::vector<std::string> List(const Record& r, const std::string& key) {
  std::vector<std::string> items;
  const auto it = r.find(key);
  // An empty value gives an empty list, not a list holding one empty item.
  if (it == r.end() || it->second.empty()) return items;
  std::istringstream in(it->second);
  for (std::string item; std::getline(in, item, '\x1f');) items.push_back(item);
  return items;
}

}  // namespace dxftest
