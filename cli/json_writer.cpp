/*
 * Builds JSON text in a string through chained calls for objects, arrays, keys, strings, integers,
 * doubles, booleans and null. A stack holds one flag per open object or array, recording whether
 * it has a member yet, so commas go only between members. afterKey_ stops the comma before the
 * value that follows a key. Callers must pair each Begin with its End and follow each Key with
 * exactly one value.
 */
#include "cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

// Writing {"a":1,"b":2}: Key("a") finds the flag false, so no comma is written and the flag
// becomes true. Int(1) follows a key and adds nothing. Key("b") finds the flag true and writes a
// comma first.
void JsonWriter::BeforeValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (!hasMember_.empty()) {
    if (hasMember_.back()) out_ += ',';
    hasMember_.back() = true;
  }
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  out_ += '{';
  hasMember_.push_back(false);
  return *this;
}

// End adds no comma, so the closing bracket follows the last member directly. Popping also
// restores the enclosing level's flag.
JsonWriter& JsonWriter::EndObject() {
  out_ += '}';
  hasMember_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  out_ += '[';
  hasMember_.push_back(false);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  out_ += ']';
  hasMember_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendQuoted(key);
  out_ += ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view utf8) {
  BeforeValue();
  AppendQuoted(utf8);
  return *this;
}

void JsonWriter::AppendQuoted(std::string_view utf8) {
  out_ += '"';
  for (const char c : utf8) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out_ += '\\';
      out_ += c;
    } else if (u < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out_ += buf;
    } else {
      out_ += c;
    }
  }
  out_ += '"';
}

JsonWriter& JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  out_ += std::to_string(value);
  return *this;
}

// JSON has no NaN or infinity, so those values become null. to_chars writes the shortest form that
// reads back as the same double, which fits in 32 bytes.
JsonWriter& JsonWriter::Double(double value) {
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  out_.append(buf, res.ptr);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  out_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  out_ += "null";
  return *this;
}
