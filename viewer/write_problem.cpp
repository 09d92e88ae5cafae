/*
 * Maps each write target state to the message the window shows, and derives an export's offered
 * name from the drawing's path.
 */
#include "viewer/write_problem.h"

#include "foundation/paths.h"

std::u16string WriteProblem(TWriteTarget t) {
  switch (t) {
    case TWriteTarget::NoFolder: return u"保存先のフォルダがありません。";
    case TWriteTarget::FolderReadOnly: return u"保存先のフォルダに書き込む許可がありません。";
    case TWriteTarget::IsFolder: return u"フォルダの名前です。ファイル名を指定してください。";
    // Ok and any other state get this generic message.
    default: return u"書き込めませんでした。";
  }
}

std::u16string ExportName(std::u16string_view drawing, std::u16string_view ext) {
  // An empty drawing path falls back to the name drawing.
  return ChangeExtSafe(drawing.empty() ? std::u16string_view(u"drawing") : drawing, ext);
}
