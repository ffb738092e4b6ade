/*
 * Turns a string into glyph quads and a tinted material for the renderer. drawItem() asks for both
 * on each call, and they are built lazily, so edited fields take effect at the next request.
 * Without a font both are null and the item is reported as not drawable.
 */
#include "platform/render/text_mesh.hpp"

#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"

namespace hb {

void TextMesh::describe(Schema<TextMesh>& s) {
    s.field("text", &TextMesh::text)
        .field("characterSize", &TextMesh::characterSize)
        .field("anchor", &TextMesh::anchor)
        .field("color", &TextMesh::color)
        .field("lineSpacing", &TextMesh::lineSpacing);
}

const Mesh* TextMesh::meshObject() {
    const Font* font = engine().service<RenderSystem>().font();
    if (!font)
        return nullptr;
    // Colour is not compared because it lives in the material, so a tint change never rebuilds
    // glyphs. Later rebuilds refill the same Mesh object, keeping its address.
    if (!mesh_ || builtText_ != text || builtSize_ != characterSize || builtAnchor_ != anchor ||
        builtSpacing_ != lineSpacing) {
        if (!mesh_)
            mesh_ = std::make_unique<Mesh>();
        mesh_->setData(font->buildText(text, characterSize, anchor, lineSpacing));
        builtText_ = text;
        builtSize_ = characterSize;
        builtAnchor_ = anchor;
        builtSpacing_ = lineSpacing;
    }
    return mesh_.get();
}

Material* TextMesh::materialObject() {
    const Font* font = engine().service<RenderSystem>().font();
    if (!font)
        return nullptr;
    // The atlas is bound once, at creation; the colour is refreshed on every call.
    if (!material_) {
        material_ =
            std::make_shared<Material>("Text (" + gameObject().name() + ")", ShaderKind::Text);
        material_->setMainTexture(font->atlas());
    }
    material_->setColor(color);
    return material_.get();
}

bool TextMesh::drawItem(DrawItem& out) {
    out.mesh = meshObject();
    out.material = materialObject();
    out.castShadows = false; // glyph quads would shadow as solid boxes
    return out.mesh && out.material;
}

} // namespace hb
