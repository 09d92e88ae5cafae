/*
 * Builds TDateTime values from the clock, a time_t or given fields, formats them as zero-padded
 * text, and names the Japanese era of a date by comparing it as a yyyymmdd number.
 */
#include "foundation/dates.h"

#include <chrono>
#include <string>

#include "foundation/numbers.h"

namespace {

TDateTime FromTm(const std::tm& tm, int millisecond) {
  TDateTime t;
  t.year = tm.tm_year + 1900;
  t.month = tm.tm_mon + 1;
  t.day = tm.tm_mday;
  t.hour = tm.tm_hour;
  t.minute = tm.tm_min;
  t.second = tm.tm_sec;
  t.millisecond = millisecond;
  t.weekday = tm.tm_wday;
  return t;
}

std::u16string Padded(int v, size_t width) {
  std::u16string s = IntToText(v);
  // Only pads: a value with more digits than width is kept whole.
  if (s.size() < width) s.insert(0, width - s.size(), u'0');
  return s;
}

}  // namespace

TDateTime DateTimeNow() {
  const auto now = std::chrono::system_clock::now();
  // Milliseconds since the epoch modulo 1000 are negative before the epoch, so 1000 is added to
  // bring them into 0 to 999.
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  // A time localtime_r cannot convert yields the default TDateTime.
  if (localtime_r(&t, &tm) == nullptr) return TDateTime{};
  return FromTm(tm, static_cast<int>(ms < 0 ? ms + 1000 : ms));
}

TDateTime DateTimeFromTime(std::time_t t) {
  std::tm tm{};
  if (localtime_r(&t, &tm) == nullptr) return TDateTime{};
  return FromTm(tm, 0);
}

TDateTime DateTimeMake(int year, int month, int day, int hour, int minute, int second) {
  TDateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  const std::chrono::year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  // c_encoding numbers Sunday 0, the same as tm_wday in FromTm.
  t.weekday = static_cast<int>(std::chrono::weekday(std::chrono::sys_days(ymd)).c_encoding());
  return t;
}

std::u16string FormatDate(const TDateTime& t) {
  return Padded(t.year, 4) + u"/" + Padded(t.month, 2) + u"/" + Padded(t.day, 2);
}

std::u16string FormatTime(const TDateTime& t) {
  return Padded(t.hour, 2) + u":" + Padded(t.minute, 2) + u":" + Padded(t.second, 2);
}

TWareki GetWareki(const TDateTime& t) {
  const int y = t.year;
  const int d = y * 10000 + t.month * 100 + t.day;
  TWareki w;
  w.year = IntToText(y);
  int era_year = 0;
  // Example: 1989/01/08 gives d 19890108 and Heisei year 1989 - 1988 = 1; a date before Meiji
  // leaves era and eraYear empty.
  if (d >= 19890108) {
    w.era = u"平成";
    era_year = y - 1988;
  } else if (d >= 19261225) {
    w.era = u"昭和";
    era_year = y - 1925;
  } else if (d > 19120729) {
    w.era = u"大正";
    era_year = y - 1911;
  } else if (d > 18681022) {
    w.era = u"明治";
    era_year = y - 1867;
  }
  if (!w.era.empty()) w.eraYear = IntToText(era_year);
  w.era2 = w.era;
  w.eraYear2 = w.eraYear;
  // From 2019/05/01 on, d exceeds 20190500 and era2 turns to Reiwa, year 1 for 2019, while era
  // keeps the older name.
  if (d > 20190500) {
    w.era2 = u"令和";
    w.eraYear2 = IntToText(y - 2018);
  }
  return w;
}
