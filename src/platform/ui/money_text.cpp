/*
 * Turns amounts into money text and reads them back out of text written in other ways. For a
 * label, formatted is the way in: amountIn parses the text, then moneyText writes the amount again
 * with groupDigits and the sign. Text without exactly one amount passes through unchanged. For
 * example "1250 $" parses to 1250 and comes out as "1,250 $" under the C locale.
 */
#include "platform/ui/money_text.hpp"

#include <algorithm>
#include <climits>

namespace hb {

std::string groupDigits(long long value, const std::locale& locale) {
    const bool negative = value < 0;
    // Through unsigned, so that the smallest long long has a magnitude.
    const unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                  : static_cast<unsigned long long>(value);
    const std::string digits = std::to_string(magnitude);

    const auto& punct = std::use_facet<std::numpunct<char>>(locale);
    std::string grouping = punct.grouping();
    char separator = punct.thousands_sep();
    // An empty, non-positive or CHAR_MAX first entry means the locale sets no grouping, so threes
    // and a comma take over.
    if (grouping.empty() || grouping[0] <= 0 || grouping[0] == CHAR_MAX) {
        grouping.assign(1, '\3');
        separator = ',';
    }
    std::string out;
    size_t group = 0;
    int inGroup = 0;
    int size = grouping[0];
    // Runs from the last digit, since groups count from the right, and builds the text reversed:
    // 1234 gives "432,1", turned round at the end.
    for (size_t i = digits.size(); i-- > 0;) {
        if (size > 0 && inGroup == size) {
            out.push_back(separator);
            inGroup = 0;
            // The last size in the list repeats; a size of 0 ends the grouping for the digits that
            // are left.
            if (group + 1 < grouping.size()) {
                ++group;
                const char next = grouping[group];
                size = (next <= 0 || next == CHAR_MAX) ? 0 : next;
            }
        }
        out.push_back(digits[i]);
        ++inGroup;
    }
    if (negative)
        out.push_back('-');
    std::reverse(out.begin(), out.end());
    return out;
}

std::string moneyText(long long amount, bool signedChange) {
    std::string number = amount <= 50 ? std::to_string(amount) : groupDigits(amount, std::locale());
    if (signedChange && amount > 0)
        number.insert(number.begin(), '+');
    return number + " $";
}

std::optional<long long> amountIn(std::string_view text) {
    constexpr int kMaxDigits = 18; // stays inside long long
    long long value = 0;
    int digits = 0;
    bool negative = false;
    bool numberEnded = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            // Rejects a second number, as in "12 34", and a 19th digit before value could
            // overflow.
            if (numberEnded || ++digits > kMaxDigits)
                return std::nullopt;
            value = value * 10 + (c - '0');
        } else if ((c == ',' || c == '.' || c == '\'') && digits > 0 && i + 1 < text.size() &&
                   text[i + 1] >= '0' && text[i + 1] <= '9') {
            // a group separator between digits
        } else if ((c == '-' || c == '+') && digits == 0) {
            negative = c == '-';
        } else if (c == ' ' || c == '$') {
            // A blank or $ before the digits ends nothing, so "$2" reads as 2; after them it
            // closes the number.
            numberEnded = digits > 0;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    return negative ? -value : value;
}

std::string formatted(const std::string& text, TextFormat format) {
    if (format == TextFormat::Plain)
        return text;
    const std::optional<long long> amount = amountIn(text);
    return amount ? moneyText(*amount, format == TextFormat::MoneyChange) : text;
}

namespace fields {
TextFormat textFormatFromText(const std::string& text) {
    // Compares against textFormatName, so both directions share one set of names.
    for (TextFormat f : {TextFormat::Plain, TextFormat::Money, TextFormat::MoneyChange})
        if (text == textFormatName(f))
            return f;
    throw FieldError("'" + text + "' is no text format (plain, money or moneyChange)");
}

const char* textFormatName(TextFormat f) {
    switch (f) {
    case TextFormat::Money:
        return "money";
    case TextFormat::MoneyChange:
        return "moneyChange";
    default:
        return "plain";
    }
}
} // namespace fields

} // namespace hb
