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

TEST(LocalTimeText, TheDateOrderOfTheLocaleDecides) {
  // 03.01 is the third of January to a day-first reader and the first of March to a
  // month-first one: text written in one order must not be misread in the other as a
  // valid but wrong date.
  const auto us = Installed("en_US.UTF-8");
  const auto de = Installed("de_DE.UTF-8");
  if (!us || !de) GTEST_SKIP() << "en_US.UTF-8 or de_DE.UTF-8 is not installed";
  const LocalDateTime march{2026, 3, 1, 8, 5, 9};
  const auto asUs = ParseLocalDateTime(FormatLocalDateTime(march, *de), *us);
  EXPECT_FALSE(asUs.has_value() && *asUs == march);
  EXPECT_EQ(ParseLocalDateTime(FormatLocalDateTime(march, *de), *de), march);
}

}  // namespace
