/*
 * Binds the inherited wheel material and press handlers by name, so a scene can reach them.
 */
#include "ads/odullured.hpp"

#include "platform/render/render_fields.hpp"

namespace hb {

void odullured::describe(Schema<odullured>& s) {
    s.field("teker", &odullured::teker);
    s.handler("ac", &odullured::ac).handler("reds", &odullured::reds).handler("yellov", &odullured::yellov);
}

} // namespace hb
