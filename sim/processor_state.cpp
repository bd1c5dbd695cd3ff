// Model names.
#include "sim/processor_state.h"

namespace sim {

std::optional<model> model_from_number(std::string_view number) {
    if (number == "4200") return model::k4200;
    if (number == "7100") return model::k7100;
    if (number == "5400") return model::k5400;
    return std::nullopt;
}

}  // namespace sim
