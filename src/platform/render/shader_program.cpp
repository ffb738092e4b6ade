/*
 * Turns GLSL text into linked GL programs, at once through build or on first use through defer and
 * ready. A program is empty, waiting with stored sources, failed, or built with a nonzero id_;
 * ready moves it from waiting to built or failed. Uniform locations are cached by name and dropped
 * whenever the program changes, because they belong to one link. GL calls here, the destructor's
 * included, need the context to be current.
 */
#include "platform/render/shader_program.hpp"

#include "platform/engine/debug_log.hpp"
#include "platform/engine/launch_trace.hpp"

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>
#include <utility>

namespace hb {

namespace {

GLuint compileStage(GLenum stage, std::string_view defines, std::string_view body,
                    std::string* log) {
    // GLSL wants the version line ahead of all code, and the defines must precede the body whose
    // #if tests read them.
    std::string source = "#version 330 core\n";
    source += defines;
    source += "\n";
    source += body;
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // A driver may report a log length of zero; one byte keeps the buffer valid then.
        std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        *log = text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::~ShaderProgram() {
    if (id_)
        glDeleteProgram(id_);
}

// The source is left with id 0, so its destructor cannot delete the program that moved here.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : id_(std::exchange(other.id_, 0)), deferred_(std::exchange(other.deferred_, std::nullopt)),
      failed_(std::exchange(other.failed_, false)), locations_(std::move(other.locations_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (id_)
            glDeleteProgram(id_);
        id_ = std::exchange(other.id_, 0);
        deferred_ = std::exchange(other.deferred_, std::nullopt);
        failed_ = std::exchange(other.failed_, false);
        locations_ = std::move(other.locations_);
    }
    return *this;
}

void ShaderProgram::defer(std::string name, const char* vertex, const char* fragment,
                          std::string defines) {
    if (id_)
        glDeleteProgram(id_);
    id_ = 0;
    failed_ = false;
    locations_.clear();
    deferred_ = Sources{std::move(name), vertex, fragment, std::move(defines)};
}

bool ShaderProgram::ready(std::string* error) {
    if (id_)
        return true;
    if (!deferred_ || failed_)
        return false;
    // Moved to a local because build resets deferred_ while its name and defines views still point
    // into these strings. It also leaves nothing to retry, so a failed program is not compiled
    // again on later calls.
    const Sources sources = std::move(*deferred_);
    deferred_.reset();
    std::string why;
    if (build(sources.name, sources.vertex, sources.fragment, &why, sources.defines))
        return true;
    failed_ = true;
    if (error)
        *error = why;
    else
        logLine("render: " + why + "; what it draws is left out");
    return false;
}

bool ShaderProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment,
                          std::string* error, std::string_view defines) {
    LaunchPhase phase(fmt::format("program {}", name));
    std::string log;
    GLuint vs = compileStage(GL_VERTEX_SHADER, defines, vertex, &log);
    if (!vs) {
        if (error)
            *error = fmt::format("shader {} (vertex): {}", name, log);
        return false;
    }
    GLuint fs = compileStage(GL_FRAGMENT_SHADER, defines, fragment, &log);
    if (!fs) {
        glDeleteShader(vs);
        if (error)
            *error = fmt::format("shader {} (fragment): {}", name, log);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect only at link time, so they are bound first. A
    // layout(location) in the source wins over these.
    glBindAttribLocation(program, 0, "aPos");
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUv");
    glLinkProgram(program);
    // The attached shaders are only marked here; GL frees them when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string text(static_cast<size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        glDeleteProgram(program);
        if (error)
            *error = fmt::format("shader {} (link): {}", name, text);
        return false;
    }
    // The old program goes only now, so a failed build leaves a working one in place.
    if (id_)
        glDeleteProgram(id_);
    id_ = program;
    deferred_.reset();
    failed_ = false;
    locations_.clear();
    return true;
}

GLint ShaderProgram::location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end())
        return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A result of -1 is cached too, which spares asking the driver again for a uniform the
    // compiler removed.
    locations_.emplace(name, loc);
    return loc;
}

// glUniform calls write to the program in use, so use() must come before any set.
void ShaderProgram::set(const char* name, const glm::vec2& v) {
    glUniform2fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec3& v) {
    glUniform3fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::vec4& v) {
    glUniform4fv(location(name), 1, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::mat3& v) {
    // GL_FALSE because glm already stores matrices by column, as GL expects.
    glUniformMatrix3fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::set(const char* name, const glm::mat4& v) {
    glUniformMatrix4fv(location(name), 1, GL_FALSE, glm::value_ptr(v));
}

} // namespace hb
