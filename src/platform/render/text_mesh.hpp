#pragma once

#include "platform/engine/schema.hpp"
#include "platform/engine/text_source.hpp"
#include "platform/render/drawable.hpp"
#include "platform/render/mesh.hpp"
#include "platform/render/render_fields.hpp"

#include <memory>

namespace hb {

// Text standing in the world (signs, plates, floating labels), facing its object's -Z so that
// a camera looking along +Z reads it. `characterSize` is the height of one line in metres.
class TextMesh : public Drawable, public TextSource {
  public:
    std::string text;
    float characterSize = 1.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    glm::vec4 color{1.0f};
    float lineSpacing = 1.0f;

    static void describe(Schema<TextMesh>& s);
    std::string displayText() const override { return text; }

    // The glyph quads for the current text (rebuilt when text, size or anchor change); null
    // when the font cannot be loaded.
    const Mesh* meshObject();
    Material* materialObject();
    bool drawItem(DrawItem& out) override;

  private:
    std::unique_ptr<Mesh> mesh_;
    std::shared_ptr<Material> material_;
    std::string builtText_;
    float builtSize_ = -1.0f;
    TextAnchor builtAnchor_ = TextAnchor::MiddleCenter;
    float builtSpacing_ = -1.0f;
};

} // namespace hb
