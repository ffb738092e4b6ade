#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hb {

// A linked GLSL program with cached uniform locations. Move-only; owns the GL object.
class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles both stages (each source gets the "#version 330 core" line and `defines`
    // prepended). On failure returns false with the compiler log in `error`.
    bool build(std::string_view name, std::string_view vertex, std::string_view fragment,
               std::string* error, std::string_view defines = {});
    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }

    // -1 when the program has no such active uniform; setting -1 is a no-op in GL.
    GLint location(const char* name);
    void set(const char* name, int v) { glUniform1i(location(name), v); }
    void set(const char* name, float v) { glUniform1f(location(name), v); }
    void set(const char* name, const glm::vec2& v);
    void set(const char* name, const glm::vec3& v);
    void set(const char* name, const glm::vec4& v);
    void set(const char* name, const glm::mat3& v);
    void set(const char* name, const glm::mat4& v);

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace hb
