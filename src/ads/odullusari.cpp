/*
 * Exposes the inherited material and handlers by name for the offer whose reward paints yellow.
 */
#include "ads/odullusari.hpp"

#include "platform/render/render_fields.hpp"

namespace hb {

void odullusari::describe(Schema<odullusari>& s) {
    s.field("teker", &odullusari::teker);
    s.handler("ac", &odullusari::ac).handler("reds", &odullusari::reds).handler("yellov", &odullusari::yellov);
}

} // namespace hb
