#include "game/popups/local_time_text.hpp"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

/// The moment whose written form teaches the reader the pattern: every field has a value no
/// other field shares, and the hour is in the afternoon so a 12-hour clock shows itself.
constexpr engine::LocalDateTime kSample{2033, 11, 22, 13, 44, 55};

enum class Field { Year4, Year2, Month, Day, Hour24, Hour12, Minute, Second };

struct Pattern {
  std::vector<Field> fields;  // in the order the numbers appear
  std::string am, pm;         // the locale's markers, when its long time uses a 12-hour clock
  char dateSeparator = 0;     // what follows the first number ('/', '.', '-'); 0: anything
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

/// The character right after the first number of `text`, 0 when there is none.
char FirstSeparator(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  return i < text.size() ? text[i] : 0;
}

Pattern Learn(const std::locale& locale) {
  Pattern p;
  const std::string sample = FormatLocalDateTime(kSample, locale);
  for (const std::string& run : DigitRuns(sample)) {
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
  p.dateSeparator = FirstSeparator(sample);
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

/// Reads `text` by exactly one pattern: as many numbers as it has fields, each as wide as its
/// field is written (four digits for a four-digit year, two for a two-digit one, one or two for
/// the rest), the same date separator, and a real date and time.
std::optional<engine::LocalDateTime> ReadBy(const Pattern& p, const std::string& text) {
  const std::vector<std::string> runs = DigitRuns(text);
  if (runs.size() != p.fields.size()) return std::nullopt;
  if (p.dateSeparator != 0 && FirstSeparator(text) != p.dateSeparator) return std::nullopt;
  engine::LocalDateTime when{0, 0, 0, 0, 0, 0};
  bool hour12 = false;
  for (size_t i = 0; i < runs.size(); ++i) {
    const size_t width = runs[i].size();
    const Field f = p.fields[i];
    if (f == Field::Year4 ? width != 4 : f == Field::Year2 ? width != 2 : width > 2) return std::nullopt;
    const int n = std::stoi(runs[i]);
    switch (f) {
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
    const bool pm = text.find(p.pm) != std::string::npos;
    const bool am = text.find(p.am) != std::string::npos;
    if (pm == am || when.hour < 1 || when.hour > 12) return std::nullopt;
    when.hour = when.hour % 12 + (pm ? 12 : 0);
  }
  if (when.year < 1 || when.month < 1 || when.month > 12 || when.day < 1 ||
      when.day > engine::DaysInMonth(when.year, when.month) || when.hour > 23 || when.minute > 59 ||
      when.second > 60) {
    return std::nullopt;
  }
  return when;
}

/// The patterns a player's device may have written the text in before its regional format
/// changed: the common date orders and separators with the locale's own clock, then with a
/// 24-hour and a 12-hour one. Month-first orders come first for a month-first locale.
std::vector<Pattern> CommonPatterns(const Pattern& own) {
  using F = Field;
  struct DateForm {
    F a, b, c;
    char separator;
  };
  const bool monthFirst = [&] {
    for (F f : own.fields) {
      if (f == F::Month) return true;
      if (f == F::Day) return false;
    }
    return false;
  }();
  std::vector<DateForm> dates = {{F::Day, F::Month, F::Year4, '/'},  {F::Day, F::Month, F::Year2, '/'},
                                 {F::Month, F::Day, F::Year2, '/'},  {F::Month, F::Day, F::Year4, '/'},
                                 {F::Day, F::Month, F::Year4, '.'},  {F::Day, F::Month, F::Year2, '.'},
                                 {F::Year4, F::Month, F::Day, '-'},  {F::Day, F::Month, F::Year4, '-'},
                                 {F::Year4, F::Month, F::Day, '/'},  {F::Year4, F::Month, F::Day, '.'}};
  if (monthFirst) std::swap_ranges(dates.begin(), dates.begin() + 2, dates.begin() + 2);

  std::vector<F> ownTime;
  for (F f : own.fields) {
    if (f == F::Hour24 || f == F::Hour12 || f == F::Minute || f == F::Second) ownTime.push_back(f);
  }
  const std::string am = own.am.empty() ? "AM" : own.am, pm = own.pm.empty() ? "PM" : own.pm;
  const std::vector<std::vector<F>> times = {ownTime, {F::Hour24, F::Minute, F::Second}, {F::Hour12, F::Minute, F::Second}};

  std::vector<Pattern> out;
  for (const std::vector<F>& time : times) {
    for (const DateForm& d : dates) {
      Pattern p;
      p.fields = {d.a, d.b, d.c};
      p.fields.insert(p.fields.end(), time.begin(), time.end());
      p.dateSeparator = d.separator;
      if (std::find(time.begin(), time.end(), F::Hour12) != time.end()) {
        p.am = am;
        p.pm = pm;
      }
      p.valid = true;
      out.push_back(std::move(p));
    }
  }
  return out;
}

}  // namespace

std::string FormatLocalDateTime(const engine::LocalDateTime& when, const std::locale& locale) {
  return Write(when, locale, "%x %X");
}

std::optional<engine::LocalDateTime> ParseLocalDateTime(const std::string& text, const std::locale& locale,
                                                        std::optional<engine::LocalDateTime> notAfter) {
  const Pattern own = Learn(locale);
  if (own.valid) {
    if (auto when = ReadBy(own, text)) return when;
  }
  const auto later = [&](const engine::LocalDateTime& w) {
    if (!notAfter) return false;
    const auto key = [](const engine::LocalDateTime& t) {
      return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
    };
    return key(w) > key(*notAfter);
  };
  for (const Pattern& p : CommonPatterns(own)) {
    if (auto when = ReadBy(p, text); when && !later(*when)) return when;
  }
  return std::nullopt;
}

std::locale UserLocale() {
  try {
    return std::locale("");
  } catch (const std::exception&) {
    return std::locale::classic();
  }
}
