#pragma once
// Money as every screen shows it: the wallet's form, "1,234 $". A label whose text some
// component writes in its own way ("$2", " 1", "1250 $", "80") is drawn in this form once
// it asks for it, so the player reads one format while the text keeps what was written.
#include <locale>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/game_object.hpp"

namespace hb {

// How a label draws its text: as written, or as money.
enum class TextFormat { Plain, Money, MoneyChange };

// Digits grouped by the locale's separator and group sizes; the C locale, which does not
// group, groups by threes with a comma.
std::string groupDigits(long long value, const std::locale& locale);

// Amounts of 50 and below stay plain digits, larger ones are grouped; then " $". With
// `signedChange` a gain reads "+150 $" (a loss always has its minus).
std::string moneyText(long long amount, bool signedChange = false);

// The one amount in a money text: digits with optional group separators, a sign, the
// currency sign and blanks. Anything else ("OWNED", "MAX", two numbers) is not one.
std::optional<long long> amountIn(std::string_view text);

// `text` as a label in `format` draws it.
std::string formatted(const std::string& text, TextFormat format);

namespace fields {
// "plain", "money" or "moneyChange"; anything else is a scene fault.
TextFormat textFormatFromText(const std::string& text);
const char* textFormatName(TextFormat f);
} // namespace fields

template <> struct FieldTraits<TextFormat> {
    static const char* name() { return "TextFormat"; }
    static void fromJson(TextFormat& v, const nlohmann::json& j, const RefResolver&) {
        v = fields::textFormatFromText(fields::stringFromJson(j));
    }
    static void fromText(TextFormat& v, const std::string& t, const RefResolver&) {
        v = fields::textFormatFromText(t);
    }
    static std::string toText(TextFormat v) { return fields::textFormatName(v); }
};

} // namespace hb
