#pragma once
#include <string>

#include <glm/glm.hpp>

namespace hb {

class Button;
class GameObject;
class Label;
class Panel;
class Scene;

// Small builders for the few screens the services put up themselves (the review dialog,
// notices), laid out like scene data: anchor in the parent, size in reference pixels.
namespace build {
GameObject& object(Scene& scene, GameObject* parent, const std::string& name);
Panel& panel(Scene& scene, GameObject* parent, const std::string& name, glm::vec2 anchor,
             glm::vec2 size, glm::vec4 color);
Label& label(Scene& scene, GameObject* parent, const std::string& name, const std::string& text,
             glm::vec2 anchor, glm::vec2 size, float fontSize, bool bold = false);
// A button with a caption label as its first child.
Button& button(Scene& scene, GameObject* parent, const std::string& name,
               const std::string& caption, glm::vec2 anchor, glm::vec2 size, glm::vec4 color);
} // namespace build

} // namespace hb
