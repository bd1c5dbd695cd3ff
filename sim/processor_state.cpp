// Model names.
#include "sim/processor_state.h"

#include <cctype>
#include <string>

namespace sim {

// Turns text into the values the simulated processor uses: a model number must match exactly or
// gives nullopt, and a firmware text becomes one integer in hundredths.
std::optional<model> model_from_number(std::string_view number) {
    if (number == "4200") return model::k4200;
    if (number == "7100") return model::k7100;
    if (number == "5400") return model::k5400;
    return std::nullopt;
}

int firmware_number(const processor_state& state) {
    std::string_view text = state.firmware;
    // Stops at the first non-digit, so "297b" gives 297 and a text without a leading digit gives
    // 0.
    auto leading_number = [](std::string_view t, std::size_t most) {
        int n = 0;
        for (std::size_t i = 0; i < t.size() && i < most && std::isdigit(static_cast<unsigned char>(t[i])); ++i)
            n = n * 10 + (t[i] - '0');
        return n;
    };
    std::size_t point = text.find('.');
    if (point == std::string_view::npos) return leading_number(text, text.size());
    // "2.5" is 2.50: the hundredths are two digits.
    std::string hundredths = std::string(text.substr(point + 1, 2));
    // "2.5" thus gives 2 * 100 + 50 = 250, not 205.
    hundredths.resize(2, '0');
    return leading_number(text, point) * 100 + leading_number(hundredths, 2);
}

}  // namespace sim
