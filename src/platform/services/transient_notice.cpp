/*
 * Shows a line of text on a panel that adds up its own time and destroys its object once shownFor
 * reaches seconds.
 */
#include "platform/services/transient_notice.hpp"

#include "platform/engine/engine.hpp"
#include "platform/services/widget_build.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

void TransientNotice::describe(Schema<TransientNotice>& s) {
    s.field("seconds", &TransientNotice::seconds).field("shownFor", &TransientNotice::shownFor);
}

TransientNotice* TransientNotice::show(Scene& scene, const std::string& name,
                                       const std::string& text) {
    // The match is by name among the root objects, whatever components they carry, so a notice's
    // name must not be shared with another root object.
    for (GameObject* old : scene.roots())
        if (old->name() == name && !old->destroyed())
            old->destroy();
    Panel& back = build::panel(scene, nullptr, name, {0.5f, 0.93f}, {520, 100},
                               {0.06f, 0.07f, 0.09f, 0.9f});
    // Above the review dialog's layer 90, so its shade does not cover the notice.
    back.drawLayer = 95;
    build::label(scene, &back.gameObject(), "Text", text, {0.5f, 0.5f}, {500, 100}, 48, true);
    return back.gameObject().addComponent<TransientNotice>();
}

void TransientNotice::update() {
    shownFor += engine().deltaTime();
    if (shownFor >= seconds)
        gameObject().destroy();
}

} // namespace hb
