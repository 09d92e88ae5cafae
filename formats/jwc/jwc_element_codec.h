// The element records shared by JWC and JWK files. Coordinates and radii are
// Singles in file units; unit is millimetres per file unit (1 for JWK).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "formats/jwc/jwc_records.h"
#include "foundation/byte_writer.h"

constexpr std::size_t kJwcLineSize = 22;
constexpr std::size_t kJwcArcSize = 32;
constexpr std::size_t kJwcMojiSize = 24;
constexpr std::size_t kJwcTenSize = 12;

// rec holds exactly one record of the matching size.
TEntJwcLine DecodeJwcLine(std::span<const std::uint8_t> rec, double unit);
TEntJwcArc2 DecodeJwcArc(std::span<const std::uint8_t> rec, double unit);
// The string address is the 16-bit field at bytes 16-17; with segmented, the
// segment at bytes 18-19 is added as segment * 16 (JWC). The string is empty.
TEntJwcMoji2 DecodeJwcMoji(std::span<const std::uint8_t> rec, double unit, bool segmented);
TEntJwcTen DecodeJwcTen(std::span<const std::uint8_t> rec, double unit);

// Colours and line types pass the value checks on the way out.
void PutJwcLine(ByteWriter& out, const TEntJwcLine& e, double unit);
// False (nothing appended) when the flatness or an angle does not fit its
// fixed-point field.
bool PutJwcArc(ByteWriter& out, const TEntJwcArc2& e, double unit);
// The string address is written as the two 16-bit words lo (bytes 16-17)
// and hi (bytes 18-19).
void PutJwcMoji(ByteWriter& out, const TEntJwcMoji2& e, double unit, std::uint16_t lo, std::uint16_t hi);
void PutJwcTen(ByteWriter& out, const TEntJwcTen& e, double unit);
