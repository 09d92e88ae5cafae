// Whether an element of the model shows under the current layer states and
// the auxiliary-display setting of GraAtt. The drawing dispatch draws only
// such elements and the searches consider only them.
#pragma once

#include "formats/jww/jww_records.h"

class TgraAttribute;

// kind is the model kind (kJwLine .. kJwSolid).
bool EntVisible(const TgraAttribute& a, int kind, const TEntJwwAttr& att);
// The same under GraAtt; false while there is none: nothing is drawn before
// the first drawing is opened.
bool EntVisible(int kind, const TEntJwwAttr& att);

// Layer index of the pen setters: group * 16 + layer.
inline int EntLay(const TEntJwwAttr& att) { return att.nGLayer * 16 + att.nLayer; }
