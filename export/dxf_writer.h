// DXF text output: group codes and their values, one per line, as DXF R2007
// and later files carry them (UTF-8, "." as decimal point whatever the
// locale), and the handles that tie objects to their owners.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using TDxfHandle = std::uint64_t;

// The handles of one drawing. Those below kFirstFreeHandle are kept for
// the tables and objects every drawing has.
constexpr TDxfHandle kFirstFreeHandle = 0x100;
class TDxfHandles {
 public:
  TDxfHandle New() { return next_++; }
  // The handle New returns next: the drawing's $HANDSEED.
  TDxfHandle Next() const { return next_; }

 private:
  TDxfHandle next_ = kFirstFreeHandle;
};

class TDxfWriter {
 public:
  // Text values lose line breaks and other control characters, which would
  // end the value's line.
  void Str(int code, std::u16string_view value);
  void Str(int code, std::string_view value);
  void Int(int code, std::int64_t value);
  void Real(int code, double value);
  void Hex(int code, TDxfHandle handle);
  // A point: codes code, code + 10 (and code + 20 with z = 0).
  void Point(int code, double x, double y);
  void Point3(int code, double x, double y);

  // The start of an object: type, handle, owner.
  void Begin(std::string_view type, TDxfHandle handle, TDxfHandle owner);

  std::string& Text() { return out_; }
  void Append(std::string_view dxf) { out_ += dxf; }

 private:
  void Code(int code);
  std::string out_;
};

// Shortest text that reads back as the same double.
std::string DxfReal(double value);
