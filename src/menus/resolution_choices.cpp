/*
 * Keeps a fixed table of window sizes and turns a position in it into a label or a render setting.
 * Labels and applyResolution read the same table, so their indexes agree.
 */
#include "menus/resolution_choices.hpp"

#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"

namespace hb {

const std::vector<ResolutionChoice>& resolutionChoices() {
    // Order matters: index 3 means 1920 x 1080 only while the entries before it stay put.
    static const std::vector<ResolutionChoice> choices{
        {1280, 720}, {1366, 768}, {1600, 900}, {1920, 1080}, {2560, 1440}};
    return choices;
}

std::vector<std::string> resolutionOptionTexts() {
    std::vector<std::string> out;
    for (const ResolutionChoice& c : resolutionChoices())
        out.push_back(std::to_string(c.width) + " x " + std::to_string(c.height));
    return out;
}

bool applyResolution(int index) {
    const auto& choices = resolutionChoices();
    // Rejects -1 and 5 alike before the render system is touched.
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return false;
    const ResolutionChoice& c = choices[static_cast<size_t>(index)];
    engine().service<RenderSystem>().setResolution(c.width, c.height, false);
    return true;
}

} // namespace hb
