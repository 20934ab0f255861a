#pragma once
#include <string>
#include <string_view>

namespace tap {

class StringUtils {
public:
    // Vietnamese letters to their base letters (upper-case forms too), for search keys.
    static std::string ConvertStringToUnUnicode(std::string_view text);
    // Whole number with the engine's group separator: 1234567 -> "1,234,567".
    static std::string getNumberDot(double value);
    // Canonical decomposition with every combining diacritical mark dropped, then đ/Đ to d/D.
    static std::string convertToUnSign3(std::string_view text);
};

} // namespace tap
