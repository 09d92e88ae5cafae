/*
 * Tests for the date helpers: Japanese era lookup at each era's first day and the day before it,
 * date and time text, weekday numbering, and conversion of a time_t into local time under a fixed
 * time zone.
 */
#include "foundation/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(GetWareki, EraBoundaries) {
  // era and eraYear keep counting 平成 past 2019-05-01, so 2020 is 平成 32. era2 and eraYear2 switch
  // to 令和 on that day. Before 1868-10-23, all four are empty.
  struct Case {
    int y, m, d;
    std::u16string era, eraYear, era2, eraYear2;
  } cases[] = {
      {1989, 1, 8, u"平成", u"1", u"平成", u"1"},
      {1989, 1, 7, u"昭和", u"64", u"昭和", u"64"},
      {1926, 12, 25, u"昭和", u"1", u"昭和", u"1"},
      {1926, 12, 24, u"大正", u"15", u"大正", u"15"},
      {2019, 4, 30, u"平成", u"31", u"平成", u"31"},
      {2019, 5, 1, u"平成", u"31", u"令和", u"1"},
      {2020, 6, 1, u"平成", u"32", u"令和", u"2"},
      {1912, 7, 30, u"大正", u"1", u"大正", u"1"},
      {1912, 7, 29, u"明治", u"45", u"明治", u"45"},
      {1868, 10, 23, u"明治", u"1", u"明治", u"1"},
      {1868, 10, 22, u"", u"", u"", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.y << "/" << c.m << "/" << c.d);
    const TWareki w = GetWareki(DateTimeMake(c.y, c.m, c.d));
    EXPECT_EQ(w.era, c.era);
    EXPECT_EQ(w.eraYear, c.eraYear);
    EXPECT_EQ(w.era2, c.era2);
    EXPECT_EQ(w.eraYear2, c.eraYear2);
  }
  // year holds the Western year as text.
  EXPECT_EQ(GetWareki(DateTimeMake(2020, 6, 1)).year, u"2020");
}

TEST(DateTime, TextsAndWeekday) {
  const TDateTime t = DateTimeMake(2024, 3, 5, 7, 8, 9);
  EXPECT_EQ(FormatDate(t), u"2024/03/05");
  EXPECT_EQ(FormatTime(t), u"07:08:09");
  EXPECT_EQ(t.weekday, 2);  // a Tuesday
  // Weekday 0 is Sunday, as the 2000-01-02 check below shows, so 6 is Saturday.
  EXPECT_EQ(DateTimeMake(1899, 12, 30).weekday, 6);
}

TEST(DateTime, FromTimeIsLocal) {
  const char* old = std::getenv("TZ");
  const std::string saved = old != nullptr ? old : "";
  // In POSIX notation, "JST-9" means nine hours ahead of UTC. tzset makes the new TZ take effect.
  // The EXPECTs do not abort the test, so the old TZ is always restored below.
  setenv("TZ", "JST-9", 1);
  tzset();
  // 2000-01-01 15:30:00 UTC is 2000-01-02 00:30 in Japan, a Sunday.
  const TDateTime t = DateTimeFromTime(946740600);
  EXPECT_EQ(FormatDate(t), u"2000/01/02");
  EXPECT_EQ(FormatTime(t), u"00:30:00");
  EXPECT_EQ(t.weekday, 0);
  if (old != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}

}  // namespace
