// The exit time's text: written in a regional pattern and read back by the same pattern, in
// locales with different date orders, year widths and clocks.
#include <gtest/gtest.h>

#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/popups/local_time_text.hpp"

namespace {

using engine::LocalDateTime;

std::optional<std::locale> Installed(const char* name) {
  try {
    return std::locale(name);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

class LocalTimeTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(LocalTimeTextTest, WhatIsWrittenReadsBackToTheSameMoment) {
  const auto locale = Installed(GetParam());
  if (!locale) GTEST_SKIP() << GetParam() << " is not installed";
  // Morning and afternoon (12-hour clocks), midnight and noon, single-digit fields, a leap
  // day, the turn of a year and a date from before the pattern's own sample year.
  const LocalDateTime moments[] = {
      {2026, 3, 1, 8, 5, 9},   {2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0},
      {2028, 2, 29, 12, 0, 0}, {2031, 7, 4, 12, 30, 1},    {2019, 10, 22, 13, 44, 55},
  };
  for (const LocalDateTime& when : moments) {
    const std::string text = FormatLocalDateTime(when, *locale);
    const auto back = ParseLocalDateTime(text, *locale);
    ASSERT_TRUE(back.has_value()) << GetParam() << ": \"" << text << "\"";
    EXPECT_EQ(*back, when) << GetParam() << ": \"" << text << "\"";
  }
}

TEST_P(LocalTimeTextTest, TextThatIsNotADateInThePatternIsNotRead) {
  const auto locale = Installed(GetParam());
  if (!locale) GTEST_SKIP() << GetParam() << " is not installed";
  const std::string good = FormatLocalDateTime({2026, 3, 1, 8, 5, 9}, *locale);
  for (const std::string& bad : {std::string(), std::string("yesterday"), good.substr(0, good.size() / 2),
                                 std::string("99/99/99 99:99:99"), std::string("1 2 3 4 5 6 7 8")}) {
    EXPECT_FALSE(ParseLocalDateTime(bad, *locale).has_value()) << GetParam() << ": \"" << bad << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, LocalTimeTextTest,
                         ::testing::Values("C", "en_US.UTF-8", "de_DE.UTF-8", "sr_RS.UTF-8", "en_GB.UTF-8"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(LocalTimeText, TextWrittenBeforeTheRegionalFormatChangedIsReadByItsOwnPattern) {
  // A device's regional format changes between two runs: the stored exit time is in the old
  // pattern. A four-digit year never goes into a two-digit one (which made "2026" the year
  // 4026), and the separators tell day-first dots from month-first slashes.
  const auto us = Installed("en_US.UTF-8");
  const auto de = Installed("de_DE.UTF-8");
  const auto gb = Installed("en_GB.UTF-8");
  if (!us || !de || !gb) GTEST_SKIP() << "en_US, de_DE or en_GB (UTF-8) is not installed";
  const LocalDateTime march{2026, 3, 1, 8, 5, 9};
  EXPECT_EQ(ParseLocalDateTime(FormatLocalDateTime(march, *de), *de), march);
  EXPECT_EQ(ParseLocalDateTime(FormatLocalDateTime(march, *de), *us), march);  // "01.03.2026 08:05:09"

  struct Case {
    const char* text;
    const std::locale* now;
    std::optional<LocalDateTime> notAfter;
    std::optional<LocalDateTime> expected;
  };
  const Case cases[] = {
      {"03/08/2026 10:00:00", &*us, std::nullopt, LocalDateTime{2026, 3, 8, 10, 0, 0}},  // month first, as here
      {"03/08/2026 10:00:00", &*gb, std::nullopt, LocalDateTime{2026, 8, 3, 10, 0, 0}},  // day first, as here
      // Read day-first it lies in the future, so the month-first reading is the one.
      {"03/08/2026 10:00:00", &*gb, LocalDateTime{2026, 5, 1, 0, 0, 0}, LocalDateTime{2026, 3, 8, 10, 0, 0}},
      {"2026-03-08 22:15:00", &*us, std::nullopt, LocalDateTime{2026, 3, 8, 22, 15, 0}},
      {"2026/99/99 10:00:00", &*us, std::nullopt, std::nullopt},
      {"03/08/20261 10:00:00", &*gb, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseLocalDateTime(c.text, *c.now, c.notAfter), c.expected);
  }
}

}  // namespace
