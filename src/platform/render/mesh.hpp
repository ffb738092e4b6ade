#pragma once

#include <cstdint>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <vector>

namespace hb {

// Triangle data on the CPU side: what primitives build and what scene files describe.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals; // empty: flat normals are computed on upload
    std::vector<glm::vec2> uvs;     // empty: zero
    // Triangles wound so that cross(b - a, c - a) points out of the surface. In our Y-up,
    // +Z-forward world that is clockwise as seen on screen, the front face the renderer keeps.
    std::vector<uint32_t> indices;

    void append(const MeshData& other, const glm::mat4& transform);
    // Gives every triangle its own vertices with the face normal: the faceted low-poly look.
    void makeFlat();
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 centre() const { return (min + max) * 0.5f; }
    float radius() const { return glm::length(max - min) * 0.5f; }
};

// What the object shaders read per instance (attribute locations 3 to 10): where the instance
// is, how its normals turn, and its colour.
struct InstanceData {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec4 color{1.0f};
};

// Triangles for GL (interleaved position, normal, uv). The data may be set without a context;
// it is uploaded on the first draw, and again after a change or on a new context.
class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(const MeshData& data) { setData(data); }
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Replaces the contents. Bad indices (outside the vertex list) drop their triangle;
    // missing normals make the mesh flat-shaded.
    void setData(const MeshData& data);
    // Uploads if needed, then draws `count` instances read from `instanceBuffer` starting at
    // instance `first` (a context must be current).
    void drawInstances(GLuint instanceBuffer, size_t first, GLsizei count) const;
    GLsizei indexCount() const { return static_cast<GLsizei>(indices_.size()); }
    const Bounds& bounds() const { return bounds_; }
    // Changes with every setData, and no two meshes share one, so a mesh at the address of
    // a destroyed one is not taken for it. 0: never given data.
    uint64_t revision() const { return revision_; }

  private:
    void upload() const;
    void release() const;
    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
    Bounds bounds_;
    mutable GLuint vao_ = 0;
    mutable GLuint vbo_ = 0;
    mutable GLuint ebo_ = 0;
    mutable uint64_t epoch_ = 0;
    mutable bool dirty_ = true;
    uint64_t revision_ = 0;
};

} // namespace hb
