// Local date-times and the Japanese calendar.
#pragma once

#include <ctime>
#include <string>

struct TDateTime {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 6;  // 0 Sunday .. 6 Saturday
};

TDateTime DateTimeNow();
TDateTime DateTimeFromTime(std::time_t t);  // local time
TDateTime DateTimeMake(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// "yyyy/mm/dd" and "hh:nn:ss".
std::u16string FormatDate(const TDateTime& t);
std::u16string FormatTime(const TDateTime& t);

struct TWareki {
  std::u16string year;
  std::u16string era;
  std::u16string eraYear;
  std::u16string era2;
  std::u16string eraYear2;
};
// era/eraYear never name the newest era; era2/eraYear2 do.
TWareki GetWareki(const TDateTime& t);
