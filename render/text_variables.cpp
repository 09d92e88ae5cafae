/*
 * Turns a Jw_cad text-variable name into its text: the first character picks the date source and
 * the padding, the rest picks the field. $, & and % read the clock passed in, while _ and = read
 * the drawing's file date; only % knows the memos, scales and name prefixes. Keys match exactly,
 * so an unknown key, or a key its prefix does not offer, gives false and leaves value untouched.
 */
#include "render/text_variables.h"

#include <cmath>
#include <vector>

#include "foundation/numbers.h"
#include "foundation/paths.h"
#include "foundation/strings.h"
#include "model/model_globals.h"

namespace {

// Path components kept for "$F1".."%F9" (the last is the file name).
constexpr int kMaxPathParts = 81;

// Indexed through Wrap by the weekday field, with Sunday first.
constexpr const char16_t* kWeekdays[7] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
constexpr const char16_t* kWeekdaysEn[7] = {u"SUN", u"MON", u"TUE", u"WED", u"THU", u"FRI", u"SAT"};
constexpr const char16_t* kMonthsEn[12] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                           u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};

std::u16string Num(int v) { return IntToText(v); }
std::u16string Two(int v) { return v < 10 ? u"0" + Num(v) : Num(v); }
std::u16string Spaced(int v) { return v < 10 ? u" " + Num(v) : Num(v); }

// How a one-character number is widened: $ keeps it, & and _ put a space in
// front, % and = a "0".
std::u16string Widen(char16_t prefix, int v) {
  // Widen(u'&', 5) gives " 5", Widen(u'%', 5) gives "05" and Widen(u'$', 5) gives "5"; values of
  // two or more digits pass unchanged.
  switch (prefix) {
    case u'&':
    case u'_': return Spaced(v);
    case u'%':
    case u'=': return Two(v);
    default: return Num(v);
  }
}

// Era years: $ puts a space after a one-character value.
std::u16string WidenEraYear(char16_t prefix, const std::u16string& v) {
  // Only a one-character era year is widened: for "3", $ gives "3 ", & and _ give " 3", and % and
  // = give "03".
  if (v.size() != 1) return v;
  switch (prefix) {
    case u'$': return v + u" ";
    case u'&':
    case u'_': return u" " + v;
    default: return u"0" + v;
  }
}

// The first year of an era is written 元 instead of 1, and no widening is applied to it.
std::u16string EraYear2(char16_t prefix, const TWareki& w) {
  if (w.eraYear2 == u"1") return u"元";
  return WidenEraYear(prefix, w.eraYear2);
}

std::u16string DateSpaced(const TDateTime& t) { return Num(t.year) + u"/" + Spaced(t.month) + u"/" + Spaced(t.day); }
std::u16string DateTwo(const TDateTime& t) { return Num(t.year) + u"/" + Two(t.month) + u"/" + Two(t.day); }
std::u16string TimeTwo(const TDateTime& t) { return Two(t.hour) + u":" + Two(t.minute) + u":" + Two(t.second); }

// The open drawing's path as a user reads it: a name that is not UTF-8 has
// its bytes kept as escapes, which are no characters to draw.
std::u16string ShownFileName() { return DisplayPath(JwFileName); }

std::u16string FileNameNoExt() { return ChangeExtSafe(ExtractName(ShownFileName()), u""); }

// Digits 1 to 9 and a to f give 1 to 15; anything else, '0' included, gives 0, which the caller
// takes as no variable.
int HexValue(char16_t c) {
  if (c >= u'1' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  return 0;
}

// Counts n back from the number PathSplit returns and takes the first part when that runs past the
// start; an empty split gives empty text.
std::u16string PathPart(int n) {
  std::vector<std::u16string> parts;
  const int last = PathSplit(ShownFileName(), parts, kMaxPathParts - 1);
  const int i = last - n;
  if (parts.empty()) return u"";
  return parts[i < 0 ? 0 : static_cast<std::size_t>(i)];
}

// Scale texts: g >= 1 is "1/g", smaller scales "t/1" with t to one decimal.
std::u16string ScaleText(double g, double inverse, bool withRatio) {
  // For g = 0.5 with inverse 2, t = trunc(20.5) / 10 = 2, followed by "/1"; an inverse of 3.36
  // gives trunc(34.1) / 10 = 3.4.
  if (g >= 1) return (withRatio ? u"1/" : u"") + FloatToText(g);
  const double t = std::trunc(inverse * 10 + 0.5) / 10;
  return FloatToText(t) + (withRatio ? u"/1" : u"");
}

// Table index of a calendar field, safe for any value a file date may hold.
int Wrap(int v, int n) { return ((v % n) + n) % n; }

bool IsPrefix(char16_t c) { return c == u'$' || c == u'&' || c == u'%' || c == u'_' || c == u'='; }

}  // namespace

// The name needs a prefix and at least one key character; t is the clock for $, & and %, and the
// file date for _ and =.
bool TextVariableValue(std::u16string_view name, const TDateTime& now, double groupScale, std::u16string& value) {
  if (name.size() < 2 || !IsPrefix(name[0])) return false;
  const char16_t p = name[0];
  const std::u16string_view key = name.substr(1);
  const bool current = p == u'$' || p == u'&' || p == u'%';
  const TDateTime& t = current ? now : JwFileDate;

  // Names that only "%" knows.
  if (p == u'%') {
    if (key == u"mm") return value = JwMemo1 + u"･･" + JwMemo2, true;
    if (key == u"m1") return value = JwMemo1, true;
    if (key == u"m2") return value = JwMemo2, true;
    if (key == u"SS") return value = ScaleText(groupScale, 1 / groupScale, true), true;
    if (key == u"ss") return value = ScaleText(groupScale, 1 / groupScale, false), true;
    // The print variants divide the group scale by JwPrtBai: a group at 100 with JwPrtBai 2 reads
    // as 1/50.
    if (key == u"SP") return value = ScaleText(groupScale / JwPrtBai, 1 / groupScale * JwPrtBai, true), true;
    if (key == u"sp") return value = ScaleText(groupScale / JwPrtBai, 1 / groupScale * JwPrtBai, false), true;
    // %f1 to %ff give the first 1 to 15 characters of the file name without its extension; %f0 and
    // %fg fall through to no variable.
    if (key.size() == 2 && key[0] == u'f' && HexValue(key[1]) > 0) {
      return value = StrMid(FileNameNoExt(), 0, HexValue(key[1])), true;
    }
  }

  // $F, &F and %F give the shown path; _F and =F give the file date and time, _ with spaced and =
  // with two-digit month and day.
  if (key == u"F") {
    if (current) {
      value = ShownFileName();
    } else {
      value = (p == u'_' ? DateSpaced(t) : DateTwo(t)) + u" " + TimeTwo(t);
    }
    return true;
  }
  // F1 to F9 name a path component and exist only for the clock prefixes.
  if (key.size() == 2 && key[0] == u'F' && key[1] >= u'1' && key[1] <= u'9') {
    if (!current) return false;
    value = PathPart(key[1] - u'0');
    return true;
  }
  if (key == u"f") {
    if (p == u'%') {
      value = ExtractName(ShownFileName());
    } else if (current) {
      value = FileNameNoExt();
    } else {
      value = p == u'_' ? DateSpaced(t) : DateTwo(t);
    }
    return true;
  }
  if (key == u"j") return value = DateSpaced(t), true;

  // The era data is derived once from t and used by every key below.
  const TWareki w = GetWareki(t);
  if (key == u"J") {
    // The era year of this form is never widened.
    value = w.era2 + (w.eraYear2 == u"1" ? std::u16string(u"元") : w.eraYear2) + u"年" + Spaced(t.month) + u"月" +
            Spaced(t.day) + u"日";
    return true;
  }
  // The year's last two digits: 2005 gives 5, which & widens to " 5".
  if (key == u"y") return value = Widen(p, t.year % 100), true;
  if (key == u"Y") return value = WidenEraYear(p, w.eraYear), true;
  if (key == u"E" || key == u"G") return value = EraYear2(p, w), true;
  if (key == u"GＧ") return value = w.era2, true;
  if (key == u"GＧＥ") return value = w.era2 + EraYear2(p, w), true;
  if (key == u"GＧＥＥ") return value = w.era2 + EraYear2(p, w) + u"年", true;
  if (key == u"m") return value = Widen(p, t.month), true;
  if (key == u"d") return value = Widen(p, t.day), true;
  if (key == u"w" || key == u"W") return value = kWeekdays[Wrap(t.weekday, 7)], true;
  if (key == u"ma") return value = kMonthsEn[Wrap(t.month - 1, 12)], true;
  if (key == u"wa") return value = kWeekdaysEn[Wrap(t.weekday, 7)], true;
  if (key == u"n") return value = t.hour < 12 ? u"AM" : u"PM", true;
  if (key == u"N") return value = t.hour < 12 ? u"前" : u"後", true;
  // A 12-hour clock starting from 0: hour 13 gives 1, and noon gives 0.
  if (key == u"h") return value = Widen(p, t.hour % 12), true;
  if (key == u"H") return value = Widen(p, t.hour), true;
  if (key == u"M") return value = Widen(p, t.minute), true;
  if (key == u"S") return value = Widen(p, t.second), true;
  if (key == u"T") return value = JwDrawTime, true;
  return false;
}
