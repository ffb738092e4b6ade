/*
 * Paints by changing the material that teker points to; with none set it only logs the object's
 * name.
 */
#include "ads/WheelColourOffer.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/engine/game_object.hpp"
#include "platform/render/material.hpp"

namespace hb {

void WheelColourOffer::reds() {
    paint(kRed);
}
void WheelColourOffer::yellov() {
    paint(kYellow);
}

void WheelColourOffer::paint(const glm::vec4& colour) {
    if (teker)
        teker->setColor(colour);
    else
        logLine(gameObject().name() + ": teker is not set");
}

} // namespace hb
