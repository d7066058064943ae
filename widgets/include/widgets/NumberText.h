// SPDX-FileCopyrightText: 2026 The Pirolda developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace widgets {

// Text to a 32-bit integer as the original run-time library read it: leading
// blanks, an optional sign, decimal digits or "$" and hexadecimal digits, and
// nothing after. Hexadecimal takes the full 32 bits, so "$FFFFFFFF" is -1.
[[nodiscard]] std::optional<std::int32_t> textToInt(QStringView text);

// numerator / denominator in the format "0.0": one decimal, no grouping, halves
// rounded away from zero. A zero denominator has no quotient; it reads as 0.
[[nodiscard]] QString formatOneDecimal(std::int32_t numerator, std::int32_t denominator, QChar decimalPoint);

} // namespace widgets
