/*
 * Loads a whole file into memory and refuses it when it exceeds kMaxJwcFileSize.
 */
#include "formats/jwc/jwc_file_io.h"

#include "foundation/paths.h"

bool JwcOpenFile(std::u16string_view FName, FileBytes& out) {
  return out.Open(ToFsPath(FName)) && out.bytes().size() <= kMaxJwcFileSize;
}
