#pragma once
#include <string_view>

namespace hb {

class Scene;

// Makes the rigid body of the first shown object with this tag kinematic, so that
// physics no longer moves it (the truck at the end of a level). Nothing when there is
// no such object or it has no body.
void freezeTaggedBody(Scene& scene, std::string_view tag);

} // namespace hb
