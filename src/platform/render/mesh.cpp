/*
 * Holds triangle data on the CPU and mirrors it into GL buffers when it is drawn. MeshData is the
 * editable form, which can be merged or made flat; Mesh::setData cleans it into interleaved floats
 * and valid triangles, works out the bounds and marks the mesh dirty without touching GL. The
 * first drawInstances after that uploads, as does the first one on a new context, told apart by
 * the epoch number. The GL names are mutable because drawing is const.
 */
#include "platform/render/mesh.hpp"

#include "platform/render/gl_epoch.hpp"

#include <atomic>
#include <cstddef>
#include <utility>

namespace hb {

// 16 floats of model matrix, 9 of normal matrix and 4 of colour make 29. Padding would break the
// offsets used in drawInstances.
static_assert(sizeof(InstanceData) == 29 * sizeof(float), "instance attributes are packed floats");
constexpr GLuint kFirstInstanceAttribute = 3;

// Adds a transformed copy of the other mesh. Its indices are shifted by the vertex count before
// the merge: with 4 vertices already here, its index 2 becomes 6.
void MeshData::append(const MeshData& other, const glm::mat4& transform) {
    const auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale. The transform
    // therefore has to be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Keep the optional arrays in step with the positions before mixing meshes.
    const bool withNormals = !other.normals.empty() || !normals.empty();
    // Vertices that came without normals get an up vector. When neither mesh has normals the array
    // stays empty, so setData can still compute flat ones.
    if (withNormals && normals.size() < positions.size())
        normals.resize(positions.size(), glm::vec3(0, 1, 0));
    if (uvs.size() < positions.size())
        uvs.resize(positions.size(), glm::vec2(0));
    for (size_t i = 0; i < other.positions.size(); ++i) {
        positions.push_back(glm::vec3(transform * glm::vec4(other.positions[i], 1.0f)));
        if (withNormals) {
            glm::vec3 n = i < other.normals.size() ? other.normals[i] : glm::vec3(0, 1, 0);
            normals.push_back(glm::normalize(normalMatrix * n));
        }
        uvs.push_back(i < other.uvs.size() ? other.uvs[i] : glm::vec2(0));
    }
    // A mirroring transform turns the winding inside out; swap to keep faces outward.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Swapping the last two corners turns (a, b, c) into (a, c, b). One or two leftover indices at
    // the end are dropped.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        indices.push_back(base + other.indices[i]);
        indices.push_back(base + other.indices[mirrored ? i + 2 : i + 1]);
        indices.push_back(base + other.indices[mirrored ? i + 1 : i + 2]);
    }
}

// Corners are no longer shared, so a cube of 8 vertices and 12 triangles becomes 36 vertices.
// Triangles with an index out of range are left out, and so are vertices that no triangle uses.
void MeshData::makeFlat() {
    MeshData flat;
    flat.positions.reserve(indices.size());
    flat.normals.reserve(indices.size());
    flat.uvs.reserve(indices.size());
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
            continue;
        glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        float len = glm::length(n);
        // A triangle without area has a zero cross product; dividing by its length would give NaN,
        // so it gets an up normal.
        n = len > 0.0f ? n / len : glm::vec3(0, 1, 0);
        for (uint32_t k : {a, b, c}) {
            flat.indices.push_back(static_cast<uint32_t>(flat.positions.size()));
            flat.positions.push_back(positions[k]);
            flat.normals.push_back(n);
            flat.uvs.push_back(k < uvs.size() ? uvs[k] : glm::vec2(0));
        }
    }
    *this = std::move(flat);
}

Mesh::~Mesh() {
    release();
}

void Mesh::release() const {
    // Names from an earlier context are only forgotten. Deleting them could hit unrelated objects
    // that have the same numbers in the current one.
    if (vao_ && epoch_ == gl::epoch()) {
        glDeleteBuffers(1, &ebo_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
    }
    vao_ = vbo_ = ebo_ = 0;
}

void Mesh::setData(const MeshData& source) {
    // One counter serves all meshes, and it is incremented before use, so the first revision is 1
    // and 0 keeps its meaning of no data.
    static std::atomic<uint64_t> lastRevision{0};
    revision_ = ++lastRevision;
    const MeshData* data = &source;
    MeshData flat;
    // Any mismatch counts as missing normals: a partly filled array is discarded and flat normals
    // are computed on a copy, leaving the source alone.
    if (source.normals.size() != source.positions.size()) {
        flat = source;
        flat.makeFlat();
        data = &flat;
    }
    const size_t count = data->positions.size();
    vertices_.clear();
    vertices_.reserve(count * 8);
    bounds_ = Bounds{};
    // The box starts at the first vertex, because a default Bounds sits at the origin and would
    // stretch to it. Vertices from x = 5 to 7 should give a minimum of 5, not 0.
    if (count > 0)
        bounds_.min = bounds_.max = data->positions[0];
    for (size_t i = 0; i < count; ++i) {
        const glm::vec3& p = data->positions[i];
        const glm::vec3& n = data->normals[i];
        glm::vec2 uv = i < data->uvs.size() ? data->uvs[i] : glm::vec2(0);
        vertices_.insert(vertices_.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
    indices_.clear();
    indices_.reserve(data->indices.size());
    for (size_t i = 0; i + 2 < data->indices.size(); i += 3) {
        uint32_t a = data->indices[i], b = data->indices[i + 1], c = data->indices[i + 2];
        // This check keeps GL from reading past the vertex buffer, and it also covers the
        // 0xffffffff that MeshRenderer stores for negative indices.
        if (a < count && b < count && c < count)
            indices_.insert(indices_.end(), {a, b, c});
    }
    dirty_ = true;
}

void Mesh::upload() const {
    if (vao_ && epoch_ != gl::epoch())
        vao_ = vbo_ = ebo_ = 0; // the context that held them is gone
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        epoch_ = gl::epoch();
    }
    // The vertex array is bound first because it records the element buffer binding and the
    // attribute layout set below.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STATIC_DRAW);
    // A vertex is 8 floats or 32 bytes: position at byte 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    // Locations 3 to 10 advance once per instance. Their pointers are set in drawInstances, since
    // they depend on the batch.
    for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    dirty_ = false;
}

static void instanceAttribute(GLuint location, GLint size, size_t offset) {
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(offset));
}

void Mesh::drawInstances(GLuint instanceBuffer, size_t first, GLsizei count) const {
    if (indices_.empty() || count <= 0)
        return;
    // Both branches leave the vertex array bound, which the attribute calls below rely on.
    if (dirty_ || !vao_ || epoch_ != gl::epoch())
        upload();
    else
        glBindVertexArray(vao_);
    // GL 3.3 has no base instance, so the instance attributes point at the batch's first one.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A byte offset: an instance takes 116 bytes, so a batch starting at instance 10 begins at
    // byte 1160. The instance buffer has to be bound after upload(), which binds its own, because
    // each attribute pointer captures the buffer bound at that moment.
    const size_t base = first * sizeof(InstanceData);
    const GLuint at = kFirstInstanceAttribute;
    // A matrix attribute takes one location per column: four for the model, three for the normal
    // matrix, then one for the colour.
    for (GLuint c = 0; c < 4; ++c)
        instanceAttribute(at + c, 4,
                          base + offsetof(InstanceData, model) + c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c)
        instanceAttribute(at + 4 + c, 3,
                          base + offsetof(InstanceData, normalMatrix) + c * sizeof(glm::vec3));
    instanceAttribute(at + 7, 4, base + offsetof(InstanceData, color));
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT,
                            nullptr, count);
}

} // namespace hb
