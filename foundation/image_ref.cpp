/*
 * Splits an image reference into its name and the numbers after it, in a fixed order, until the
 * fields run out. Fields that are not numbers read as 0. The result is true for texts that stop
 * after the height, and false once the displacement fields are reached.
 */
#include "foundation/image_ref.h"

#include "foundation/numbers.h"

bool IsImageRef(std::u16string_view text) { return text.starts_with(kImageRefPrefix); }

bool ParseImageRef(std::u16string_view text, TImageRef& ref) {
  ref = TImageRef{};
  const size_t comma = text.find(u',');
  // A text without the prefix or without a comma keeps every default and still answers true.
  if (!IsImageRef(text) || comma == std::u16string_view::npos) return true;
  ref.name = std::u16string(text.substr(kImageRefPrefix.size(), comma - kImageRefPrefix.size()));
  std::u16string_view rest = text.substr(comma + 1);

  // Takes the next field; false when it was the last one.
  auto next = [&rest](std::u16string_view& field) {
    const size_t c = rest.find(u',');
    field = rest.substr(0, c);
    rest = c == std::u16string_view::npos ? std::u16string_view() : rest.substr(c + 1);
    return c != std::u16string_view::npos;
  };

  std::u16string_view field;
  if (!next(field)) {
    // A single number is the size of a square.
    ref.width = ref.height = StrToFloatDef0(field);
    return true;
  }
  ref.width = StrToFloatDef0(field);
  if (!next(field)) {
    ref.height = StrToFloatDef0(field);
    return true;
  }
  ref.height = StrToFloatDef0(field);
  // next sets the last field before reporting false, so the last field is stored and then the
  // loops stop. Fields that are absent keep drr 1 and ints -1.
  double* const reals[] = {&ref.drx, &ref.dry, &ref.drr, &ref.dan};
  int* const ints[] = {&ref.i1, &ref.i2, &ref.i3};
  bool more = true;
  for (double* r : reals) {
    if (!more) break;
    more = next(field);
    *r = StrToFloatDef0(field);
  }
  for (int* i : ints) {
    if (!more) break;
    more = next(field);
    *i = StrToIntDef0(field);
  }
  // Once i1 is given, a missing i2 or i3 becomes 0.
  if (ref.i1 != -1) {
    if (ref.i2 == -1) ref.i2 = 0;
    if (ref.i3 == -1) ref.i3 = 0;
  }
  return false;
}
