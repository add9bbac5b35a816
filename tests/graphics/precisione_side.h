// precisione.h's helpers built twice, once over each extended type (precisione_side.cpp with
// and without GIORNATA_ESTESO_SOFTWARE), so one test can call both.
#pragma once

#include <cstdint>

#include "graphics/esteso_software.h"

namespace x87 {
std::int16_t pixel16_of(long double v);
double come_double_of(long double v);
float come_float_of(long double v);
}  // namespace x87

namespace software {
std::int16_t pixel16_of(esteso_software v);
double come_double_of(esteso_software v);
float come_float_of(esteso_software v);
}  // namespace software
