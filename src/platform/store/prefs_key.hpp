#pragma once

#include <charconv>
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace hb {
namespace detail {

template <class T>
concept KeyInteger = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

template <class T>
concept KeyText = std::convertible_to<const T&, std::string_view>;

template <class T> void appendKeyPart(std::string& out, const T& part) {
    if constexpr (KeyInteger<T>) {
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, part);
        out.append(digits, end);
    } else {
        static_assert(KeyText<T>, "a key part is a text or an integer");
        out.append(std::string_view(part));
    }
}

} // namespace detail

// A key composed of fixed words and numbers, concatenated with no separator; numbers in
// plain decimal with a minus sign when negative: prefsKey(1, "Rings", 10) == "1Rings10".
template <class... Parts> std::string prefsKey(const Parts&... parts) {
    std::string key;
    (detail::appendKeyPart(key, parts), ...);
    return key;
}

} // namespace hb
