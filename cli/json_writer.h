// A small JSON writer for the command line's machine-readable output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  JsonWriter& Key(std::string_view key);
  // UTF-8 text; control characters, quotes and backslashes are escaped.
  JsonWriter& String(std::string_view utf8);
  JsonWriter& Int(std::int64_t value);
  // The shortest text that reads back as the same value; null when the
  // value is not finite.
  JsonWriter& Double(double value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  const std::string& str() const { return out_; }

 private:
  void BeforeValue();
  void AppendQuoted(std::string_view utf8);

  std::string out_;
  std::vector<bool> hasMember_;  // per open object or array: a member was written
  bool afterKey_ = false;
};
