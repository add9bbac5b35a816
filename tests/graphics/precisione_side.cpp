// One side of precisione_side.h: GIORNATA_SIDE names the namespace, and GIORNATA_ESTESO_SOFTWARE
// picks the type as it does for the toolkit.
#include "tests/graphics/precisione_side.h"

#include "graphics/precisione.h"

namespace GIORNATA_SIDE {
std::int16_t pixel16_of(esteso v) { return pixel16(v); }
double come_double_of(esteso v) { return come_double(v); }
float come_float_of(esteso v) { return come_float(v); }
}  // namespace GIORNATA_SIDE
