// Jw_cad text variables: a text that equals a variable name ("%f", "=F",
// "$J", "%SS", ...) is drawn as its value, built from the file information
// of the open drawing (model_globals.h) and the current date and time.
#pragma once

#include <string>
#include <string_view>

#include "foundation/dates.h"

// True when name is a variable; value receives its text.
bool TextVariableValue(std::u16string_view name, const TDateTime& now, std::u16string& value);
