// The scenes of the flood fill's DOS test: each hard shape of the desktop's fill tests, drawn and
// filled from its seed. The desktop checks these fills against its reference fill; the DOS test
// shows that the VGA holds the same pixels, so the fill is exact there too, and did not run out.
#include "tests/dos/scenes.h"
#include "tests/library/flood_shapes.h"

namespace {

template <int i>
void fill_shape() {
    flood_shapes::draw_and_fill(flood_shapes::kShapes[i]);
}

}  // namespace

const Scene kScenes[] = {
    {flood_shapes::kShapes[0].name, fill_shape<0>}, {flood_shapes::kShapes[1].name, fill_shape<1>},
    {flood_shapes::kShapes[2].name, fill_shape<2>}, {flood_shapes::kShapes[3].name, fill_shape<3>},
    {flood_shapes::kShapes[4].name, fill_shape<4>}, {flood_shapes::kShapes[5].name, fill_shape<5>},
    {flood_shapes::kShapes[6].name, fill_shape<6>},
};
const int kSceneCount = sizeof kScenes / sizeof kScenes[0];
static_assert(kSceneCount == flood_shapes::kShapeCount, "a scene for every shape");
