/*
 * Maps the font family names that drawings use for Japanese Windows fonts to lists of IPA
 * replacement families, and registers those lists with Qt. Each table entry pairs one family name
 * with a nullptr-terminated list of replacements, and several spellings of one name share a list.
 * InstallJapaneseFontSubstitutions walks the table once, turns each UTF-16 literal into a QString
 * and hands Qt every family's list.
 */
#include "render/qt/font_substitutions.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <mutex>

namespace {

struct Substitution {
  const char16_t* family;
  // Read up to its nullptr, in the order listed.
  const char16_t* const* replacements;
};

// Fixed-pitch faces first for the fixed-pitch names, proportional ones for
// the "P" and UI names; the other IPA families follow as fallbacks.
constexpr const char16_t* kGothic[] = {u"IPAGothic", u"IPAPGothic", u"IPAMincho", nullptr};
constexpr const char16_t* kPGothic[] = {u"IPAPGothic", u"IPAGothic", u"IPAPMincho", nullptr};
constexpr const char16_t* kMincho[] = {u"IPAMincho", u"IPAPMincho", u"IPAGothic", nullptr};
constexpr const char16_t* kPMincho[] = {u"IPAPMincho", u"IPAMincho", u"IPAPGothic", nullptr};

// Each spelling is its own key to Qt, so each needs its own entry.
constexpr Substitution kSubstitutions[] = {
    {u"ＭＳ ゴシック", kGothic},   {u"ＭＳゴシック", kGothic},  {u"MS ゴシック", kGothic},
    {u"MS Gothic", kGothic},       {u"ＭＳ 明朝", kMincho},     {u"ＭＳ明朝", kMincho},
    {u"MS 明朝", kMincho},         {u"MS Mincho", kMincho},     {u"ＭＳ Ｐゴシック", kPGothic},
    {u"ＭＳＰゴシック", kPGothic}, {u"MS Pゴシック", kPGothic}, {u"MS PGothic", kPGothic},
    {u"MS UI Gothic", kPGothic},   {u"ＭＳ Ｐ明朝", kPMincho},  {u"ＭＳＰ明朝", kPMincho},
    {u"MS P明朝", kPMincho},       {u"MS PMincho", kPMincho},   {u"メイリオ", kPGothic},
    {u"Meiryo", kPGothic},         {u"Meiryo UI", kPGothic},    {u"游ゴシック", kPGothic},
    {u"Yu Gothic", kPGothic},      {u"游明朝", kPMincho},       {u"Yu Mincho", kPMincho},
};

// std::u16string finds the literal's length from its terminating null.
QString Q(const char16_t* s) { return QString::fromStdU16String(std::u16string(s)); }

}  // namespace

void InstallJapaneseFontSubstitutions() {
  // call_once also makes concurrent first calls register only once; the others wait until it is
  // done.
  static std::once_flag once;
  std::call_once(once, [] {
    for (const Substitution& s : kSubstitutions) {
      QStringList list;
      // Stops at the nullptr that ends each list.
      for (const char16_t* const* r = s.replacements; *r != nullptr; ++r) list << Q(*r);
      QFont::insertSubstitutions(Q(s.family), list);
    }
  });
}
