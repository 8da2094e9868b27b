#pragma once
// The exit time as the player's own clock would write it: the regional short date followed by
// the regional long time, and a reader for exactly that text.
//
// The standard library can write a date in any locale's pattern but cannot always read its own
// output back (two-digit years, 12-hour clocks, day-first orders), so the reader learns the
// pattern instead: it writes one known moment with the locale and maps the numbers it sees back
// to the fields they came from.
#include <locale>
#include <optional>
#include <string>

#include "engine/device.hpp"

/// `when` as the locale's short date, a space, and the locale's long time.
std::string FormatLocalDateTime(const engine::LocalDateTime& when, const std::locale& locale);

/// Reads text written by FormatLocalDateTime with the same locale. A text fits a pattern only
/// with as many numbers, each as wide as the pattern writes it (a four-digit year never goes
/// into a two-digit one), and the same date separator. Text that does not fit the locale's own
/// pattern was written before the player's regional format changed: it is read by the first of
/// the common regional patterns it fits (day or month first, two- or four-digit years, slashes,
/// dots or dashes, 24- or 12-hour clocks), passing over a reading later than `notAfter` when
/// one is given (the clock says it cannot be). Nothing when no pattern fits or no real date is
/// named.
std::optional<engine::LocalDateTime> ParseLocalDateTime(const std::string& text, const std::locale& locale,
                                                        std::optional<engine::LocalDateTime> notAfter = std::nullopt);

/// The player's regional settings (LC_TIME / LANG); the classic locale when they name none that
/// is installed.
std::locale UserLocale();
