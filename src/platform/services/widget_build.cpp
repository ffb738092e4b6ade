/*
 * Creates a named object in the scene, adds one widget component and fills in its layout. The
 * panel, label and button builders all go through object, and return a reference so that the
 * caller can set the rest, such as the layer, sprite or click bindings.
 */
#include "platform/services/widget_build.hpp"

#include "platform/engine/scene.hpp"
#include "platform/ui/widgets.hpp"

namespace hb::build {

GameObject& object(Scene& scene, GameObject* parent, const std::string& name) {
    // A null parent makes a root object, as for the dialog and the notices.
    return *scene.createObject(name, parent);
}

Panel& panel(Scene& scene, GameObject* parent, const std::string& name, glm::vec2 anchor,
             glm::vec2 size, glm::vec4 color) {
    Panel& p = *object(scene, parent, name).addComponent<Panel>();
    p.anchor = anchor;
    p.size = size;
    p.color = color;
    return p;
}

Label& label(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
             glm::vec2 anchor, glm::vec2 size, float fontSize, bool bold) {
    Label& l = *object(scene, parent, name).addComponent<Label>();
    l.text = text;
    l.anchor = anchor;
    l.size = size;
    l.fontSize = fontSize;
    l.bold = bold;
    return l;
}

Button& button(Scene& scene, GameObject* parent, const std::string& name,
               const std::string& caption, glm::vec2 anchor, glm::vec2 size, glm::vec4 color) {
    GameObject& g = object(scene, parent, name);
    Button& b = *g.addComponent<Button>();
    b.anchor = anchor;
    b.size = size;
    b.color = color;
    // The review stars pass an empty caption and get no label. Otherwise the text scales with the
    // height: a button 110 high gets font size 46.2.
    if (!caption.empty())
        label(scene, &g, "Caption", caption, {0.5f, 0.5f}, size, size.y * 0.42f, true);
    return b;
}

} // namespace hb::build
