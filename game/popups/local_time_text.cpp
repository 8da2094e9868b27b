#include "game/popups/local_time_text.hpp"

#include <cctype>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <vector>

namespace {

/// The moment whose written form teaches the reader the pattern: every field has a value no
/// other field shares, and the hour is in the afternoon so a 12-hour clock shows itself.
constexpr engine::LocalDateTime kSample{2033, 11, 22, 13, 44, 55};

enum class Field { Year4, Year2, Month, Day, Hour24, Hour12, Minute, Second };

struct Pattern {
  std::vector<Field> fields;  // in the order the numbers appear
  std::string am, pm;         // the locale's markers, when its long time uses a 12-hour clock
  bool valid = false;
};

std::string Write(const engine::LocalDateTime& when, const std::locale& locale, const char* format) {
  std::tm tm = when.ToTm();
  // Fill the weekday and day of the year too: some regional patterns name the weekday.
  std::tm probe = tm;
  probe.tm_isdst = 0;
  const time_t t = timegm(&probe);
  std::tm full{};
  if (gmtime_r(&t, &full)) {
    tm.tm_wday = full.tm_wday;
    tm.tm_yday = full.tm_yday;
  }
  std::ostringstream out;
  out.imbue(locale);
  out << std::put_time(&tm, format);
  return out.str();
}

std::vector<std::string> DigitRuns(const std::string& text) {
  std::vector<std::string> runs;
  std::string current;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      current += c;
    } else if (!current.empty()) {
      runs.push_back(current);
      current.clear();
    }
  }
  if (!current.empty()) runs.push_back(current);
  return runs;
}

Pattern Learn(const std::locale& locale) {
  Pattern p;
  for (const std::string& run : DigitRuns(FormatLocalDateTime(kSample, locale))) {
    const int n = std::stoi(run);
    if (run == "2033") p.fields.push_back(Field::Year4);
    else if (n == 33 && run.size() == 2) p.fields.push_back(Field::Year2);
    else if (n == 11) p.fields.push_back(Field::Month);
    else if (n == 22) p.fields.push_back(Field::Day);
    else if (n == 13) p.fields.push_back(Field::Hour24);
    else if (n == 1) p.fields.push_back(Field::Hour12);
    else if (n == 44) p.fields.push_back(Field::Minute);
    else if (n == 55) p.fields.push_back(Field::Second);
    else return p;  // a number we cannot place: the pattern is unknown
  }
  int years = 0, months = 0, days = 0;
  bool twelveHour = false;
  for (Field f : p.fields) {
    years += f == Field::Year4 || f == Field::Year2;
    months += f == Field::Month;
    days += f == Field::Day;
    twelveHour = twelveHour || f == Field::Hour12;
  }
  if (years != 1 || months != 1 || days != 1) return p;
  if (twelveHour) {
    p.am = Write({2033, 11, 22, 1, 0, 0}, locale, "%p");
    p.pm = Write({2033, 11, 22, 13, 0, 0}, locale, "%p");
    if (p.am.empty() || p.pm.empty() || p.am == p.pm) return p;
  }
  p.valid = true;
  return p;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

std::string FormatLocalDateTime(const engine::LocalDateTime& when, const std::locale& locale) {
  return Write(when, locale, "%x %X");
}

std::optional<engine::LocalDateTime> ParseLocalDateTime(const std::string& text, const std::locale& locale) {
  const Pattern p = Learn(locale);
  if (!p.valid) return std::nullopt;
  // Only the numbers are compared with the pattern, so names that change with the date (a
  // weekday) and spacing do not matter.
  const std::vector<std::string> runs = DigitRuns(text);
  if (runs.size() != p.fields.size()) return std::nullopt;
  engine::LocalDateTime when{0, 0, 0, 0, 0, 0};
  bool hour12 = false;
  for (size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].size() > 4) return std::nullopt;
    const int n = std::stoi(runs[i]);
    switch (p.fields[i]) {
      case Field::Year4: when.year = n; break;
      case Field::Year2: when.year = 2000 + n; break;
      case Field::Month: when.month = n; break;
      case Field::Day: when.day = n; break;
      case Field::Hour24: when.hour = n; break;
      case Field::Hour12: when.hour = n; hour12 = true; break;
      case Field::Minute: when.minute = n; break;
      case Field::Second: when.second = n; break;
    }
  }
  if (hour12) {
    // Look for the marker after the last number's start, where the long time puts it, or
    // anywhere when the locale writes it first.
    const bool pm = text.find(p.pm) != std::string::npos;
    const bool am = text.find(p.am) != std::string::npos;
    if (pm == am || when.hour < 1 || when.hour > 12) return std::nullopt;
    when.hour = when.hour % 12 + (pm ? 12 : 0);
  }
  if (when.year < 1 || when.month < 1 || when.month > 12 || when.day < 1 ||
      when.day > DaysInMonth(when.year, when.month) || when.hour > 23 || when.minute > 59 || when.second > 60) {
    return std::nullopt;
  }
  return when;
}

std::locale UserLocale() {
  try {
    return std::locale("");
  } catch (const std::exception&) {
    return std::locale::classic();
  }
}
