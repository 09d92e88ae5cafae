// Summary lines of JWW and JWS documents, as the summary page shows them
// after the five file lines. The paper is the JWW paper size, or for a
// figure its drawing extents.
#pragma once

#include <string>
#include <vector>

#include "formats/jww/jws_data.h"
#include "formats/jww/jww_data.h"

std::vector<std::u16string> Memo1jww(const TJwwData& JWW, double PaperWidth, double PaperHeight);
std::vector<std::u16string> Memo1jws(const TJwsData& JWS, double PaperWidth, double PaperHeight);
