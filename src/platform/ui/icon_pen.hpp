#pragma once
#include <initializer_list>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <imgui.h>

namespace hb {

class UiFonts;

// Draws shapes given in icon units: a square from -1 to 1 on both axes, y down, mapped
// onto the screen with a centre, a radius, a turn and a tint.
class IconPen {
  public:
    IconPen(ImDrawList& dl, glm::vec2 centre, float radius, float degrees, glm::vec4 tint,
            const UiFonts* fonts);

    ImVec2 at(glm::vec2 p) const;
    ImU32 col(glm::vec4 c) const;
    float px(float units) const { return units * radius_; }

    // A convex outline, in any winding.
    void fill(std::vector<glm::vec2> points, glm::vec4 c);
    // A shape every point of which sees `centre` (a star): filled as a fan of triangles.
    void fan(glm::vec2 centre, const std::vector<glm::vec2>& rim, glm::vec4 c);
    void rect(glm::vec2 lo, glm::vec2 hi, float rounding, glm::vec4 c);
    void rectOutline(glm::vec2 lo, glm::vec2 hi, float rounding, float thickness, glm::vec4 c);
    void disc(glm::vec2 c, float r, glm::vec4 colour);
    void ring(glm::vec2 c, float r, float thickness, glm::vec4 colour);
    // Angles in degrees, 0 along +x, growing clockwise on screen.
    void arc(glm::vec2 c, float r, float from, float to, float thickness, glm::vec4 colour);
    void line(glm::vec2 a, glm::vec2 b, float thickness, glm::vec4 c);
    void outline(const std::vector<glm::vec2>& points, float thickness, glm::vec4 c);
    // Upright bold text centred at `c` (the turn does not apply).
    void text(std::string_view s, glm::vec2 c, float height, glm::vec4 colour);

    static std::vector<glm::vec2> roundedRect(glm::vec2 lo, glm::vec2 hi, float rounding);

  private:
    ImDrawList& dl_;
    glm::vec2 centre_;
    float radius_;
    float cos_, sin_;
    glm::vec4 tint_;
    const UiFonts* fonts_;
};

} // namespace hb
