/*
 * Builds the rating dialog out of panels, labels and buttons, and turns the clicks into one answer
 * for ReviewService. Buttons are bound to handlers by the names registered in describe. Star keeps
 * the choice and redraws the row, while Submit and NotNow both end in close, which reports the
 * rating and destroys the root object. Star finds its widgets again by object name, so the names
 * given in open have to match those it looks up.
 */
#include "platform/services/review_dialog.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/transform.hpp"
#include "platform/services/review_service.hpp"
#include "platform/services/widget_build.hpp"
#include "platform/ui/widgets.hpp"

namespace hb {

namespace {
constexpr int kStars = 5;
constexpr int kDialogLayer = 90; // over every scene screen, under the console

Binding bindTo(ReviewDialog& dialog, const char* handler) {
    Binding b;
    b.target = Ref<Component>(&dialog);
    b.handler = TypeRegistry::instance().of<ReviewDialog>().handler(handler);
    return b;
}
Binding bindStar(ReviewDialog& dialog, int count) {
    Binding b = bindTo(dialog, "Star");
    // The constant carries the star's number to the handler: the third button holds 3, so its
    // click asks for three stars.
    b.constant.emplace(std::in_place_type<int>, count);
    return b;
}
} // namespace

void ReviewDialog::describe(Schema<ReviewDialog>& s) {
    s.field("stars", &ReviewDialog::stars);
    s.handler("Star", &ReviewDialog::Star)
        .handler("Submit", &ReviewDialog::Submit)
        .handler("NotNow", &ReviewDialog::NotNow);
}

ReviewDialog* ReviewDialog::open(Scene& scene, const std::string& appName) {
    GameObject& root = build::object(scene, nullptr, "ReviewDialog");
    Panel& shade = *root.addComponent<Panel>();
    shade.size = {4000.0f, 4000.0f}; // the whole window, whatever its shape
    shade.color = {0.0f, 0.0f, 0.0f, 0.6f};
    shade.drawLayer = kDialogLayer;
    ReviewDialog& dialog = *root.addComponent<ReviewDialog>();

    GameObject* box = &build::panel(scene, &root, "Box", {0.5f, 0.5f}, {1040.0f, 600.0f},
                                    {0.1f, 0.12f, 0.16f, 0.98f})
                           .gameObject();
    build::label(scene, box, "Title", "Enjoying " + appName + "?", {0.5f, 0.14f}, {960, 90}, 62, true);
    build::label(scene, box, "Prompt", "Tap a star to rate it. It helps a lot!", {0.5f, 0.29f},
                 {960, 60}, 36);
    for (int i = 1; i <= kStars; ++i) {
        Button& star = build::button(scene, box, "Star" + std::to_string(i), "", {0.5f, 0.52f},
                                     {130, 130}, {0, 0, 0, 0});
        // The middle star sits at 0 and the others at -320, -160, 160 and 320, which leaves 30
        // between buttons 130 wide. The literal 3 is the middle of five, so it has to change along
        // with kStars.
        star.position = {static_cast<float>(i - 3) * 160.0f, 0.0f};
        star.sprite = "star_empty";
        star.onClick.push_back(bindStar(dialog, i));
    }
    Button& notNow = build::button(scene, box, "NotNow", "NOT NOW", {0.28f, 0.84f}, {360, 110},
                                   {0.3f, 0.33f, 0.4f, 0.96f});
    notNow.onClick.push_back(bindTo(dialog, "NotNow"));
    Button& submit = build::button(scene, box, "Submit", "SUBMIT", {0.72f, 0.84f}, {360, 110},
                                   {0.15f, 0.66f, 0.3f, 0.96f});
    submit.interactable = false;
    submit.onClick.push_back(bindTo(dialog, "Submit"));
    return &dialog;
}

void ReviewDialog::Star(int count) {
    // Clamped to the row: 7 becomes 5, and 0 or less empties the stars and switches Submit off
    // again.
    stars = std::clamp(count, 0, kStars);
    Transform* box = transform().find("Box");
    if (!box)
        return;
    for (int i = 1; i <= kStars; ++i)
        if (Transform* t = box->find("Star" + std::to_string(i)))
            if (auto* b = t->gameObject().getComponent<Button>())
                b->sprite = i <= stars ? "star" : "star_empty";
    if (Transform* t = box->find("Submit"))
        if (auto* b = t->gameObject().getComponent<Button>())
            b->interactable = stars > 0;
}

void ReviewDialog::Submit() {
    close(stars);
}

void ReviewDialog::NotNow() {
    close(0);
}

void ReviewDialog::close(int given) {
    // A second click before the object is gone would report twice, and the second report could end
    // another launch that is still waiting.
    if (closed_)
        return;
    closed_ = true;
    engine().service<ReviewService>().dialogClosed(given);
    gameObject().destroy();
}

} // namespace hb
