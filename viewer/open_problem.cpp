/*
 * Maps the file system's verdict on a path to the window's message; any result without its own
 * case gets the not-a-drawing message.
 */
#include "viewer/open_problem.h"

#include "foundation/read_source.h"

std::u16string OpenProblem(std::u16string_view path) {
  switch (CheckReadSource(path)) {
    case TReadSource::Missing: return u"ファイルが見つかりません。";
    case TReadSource::IsFolder: return u"フォルダです。ファイルを選んでください。";
    case TReadSource::NotRegular: return u"通常のファイルではありません。";
    case TReadSource::NoPermission: return u"読み取りの許可がありません。";
    case TReadSource::Unreadable: return u"ファイルを読めません。";
    default: return u"Jw_cad の図面（JWW・JWS・JWC・JWK）ではないか、読めない版です。";
  }
}
