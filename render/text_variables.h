// Jw_cad text variables: a text that equals a variable name ("%f", "=F",
// "$J", "%SS", ...) is drawn as its value, built from the file information
// of the open drawing (model_globals.h) and the current date and time.
#pragma once

#include <string>
#include <string_view>

#include "foundation/dates.h"

// False for texts that cannot be a variable name, without asking the clock.
constexpr bool MayBeTextVariable(std::u16string_view s) {
  return s.size() >= 2 && s.size() <= 6 &&
         (s[0] == u'$' || s[0] == u'&' || s[0] == u'%' || s[0] == u'_' || s[0] == u'=');
}

// True when name is a variable; value receives its text. groupScale is the
// scale of the layer group of the text.
bool TextVariableValue(std::u16string_view name, const TDateTime& now, double groupScale, std::u16string& value);
