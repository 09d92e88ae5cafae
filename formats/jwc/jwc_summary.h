// Text summaries of a JWC drawing and a JWK figure, one line per entry.
// The paper is the one the opener found: the paper of the drawing's size
// code for JWC, the figure's extents for JWK.
#pragma once

#include <string>
#include <vector>

#include "formats/jwc/jwc_data.h"
#include "formats/jwc/jwk_data.h"

std::vector<std::u16string> Memo1jwc(const TJwcData& JWC, double PaperWidth, double PaperHeight);
std::vector<std::u16string> Memo1jwk(const TJwkData& JWK, double PaperWidth, double PaperHeight);
