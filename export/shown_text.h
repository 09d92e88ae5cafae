// The characters a Jw_cad text shows, for a CAD program's plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/dates.h"
#include "formats/jww/ref_list.h"

// Reference texts ("%%" keys of refs) and text variables become their
// values (groupScale is the scale of the text's layer group, now the time
// the variables tell); the fit markers at the end ("･", "・", "^" and a
// digit) and the inline codes of style, colour and placement ("^!", "^$3",
// "^u" ...) are removed, the characters they place kept.
std::u16string ShownText(std::u16string_view s, const std::vector<TStr2List>* refs, const TDateTime& now,
                         double groupScale);
