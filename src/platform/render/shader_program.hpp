#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <optional>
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
    // Keeps the sources (which must outlive the program) to build on the first ready(): a
    // launch then compiles only what its first frame draws.
    void defer(std::string name, const char* vertex, const char* fragment,
               std::string defines = {});
    // True when the program can be used. Builds a deferred program on the first call; a
    // failure stays a failure, reported once in `error` or else in the debug log.
    bool ready(std::string* error = nullptr);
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
    struct Sources {
        std::string name;
        const char* vertex;
        const char* fragment;
        std::string defines;
    };
    GLuint id_ = 0;
    std::optional<Sources> deferred_;
    bool failed_ = false;
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace hb
