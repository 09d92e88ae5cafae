// Field-by-field comparison of two documents, for round-trip tests:
// coordinates to single precision, everything else exactly.
#pragma once

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwk_data.h"

namespace jwctest {

void ExpectSameJwc(const TJwcData& a, const TJwcData& b);
void ExpectSameJwk(const TJwkData& a, const TJwkData& b);

}  // namespace jwctest
