/*
 * Compiles and links a GLSL vertex and fragment pair and writes uniforms by name. The constructor
 * does all the building, so an object that exists holds a linked program. Each Set overload gets
 * its slot from Location, which asks GL once per name and then answers from the map. The uniform
 * calls write to the program GL currently has in use, so Use must come before Set.
 */
#include "engine/gl/gl_program.h"

#include <stdexcept>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

namespace gallop::engine::gl {
namespace {

// Passes the length explicitly, so the source needs no terminating zero.
GlShader Compile(GLenum kind, std::string_view source) {
    GlShader shader(glCreateShader(kind));
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader.Get(), 1, &text, &length);
    glCompileShader(shader.Get());
    GLint ok = 0;
    glGetShaderiv(shader.Get(), GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        GLint size = 0;
        glGetShaderiv(shader.Get(), GL_INFO_LOG_LENGTH, &size);
        // One zeroed byte at least keeps log.data() a valid empty string when GL reports a log
        // length of 0.
        std::vector<char> log(static_cast<std::size_t>(std::max(size, 1)));
        glGetShaderInfoLog(shader.Get(), size, nullptr, log.data());
        throw std::runtime_error(std::string("GlProgram: compile failed: ") + log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource)
    : program(glCreateProgram()) {
    const GlShader vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    const GlShader fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    glAttachShader(program.Get(), vertex.Get());
    glAttachShader(program.Get(), fragment.Get());
    glLinkProgram(program.Get());
    GLint ok = 0;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    // GL keeps a deleted shader alive while it is attached, so both are detached before the link
    // result can throw.
    glDetachShader(program.Get(), vertex.Get());
    glDetachShader(program.Get(), fragment.Get());
    if (ok == 0) {
        GLint size = 0;
        glGetProgramiv(program.Get(), GL_INFO_LOG_LENGTH, &size);
        std::vector<char> log(static_cast<std::size_t>(std::max(size, 1)));
        glGetProgramInfoLog(program.Get(), size, nullptr, log.data());
        throw std::runtime_error(std::string("GlProgram: link failed: ") + log.data());
    }
}

GLint GlProgram::Location(const char* name) {
    const auto found = locations.find(name);
    if (found != locations.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(program.Get(), name);
    // A name with no active uniform gives -1, which is cached too; the glUniform calls silently
    // ignore -1.
    locations.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlProgram::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlProgram::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat3& value) {
    // GL_FALSE means no transpose: glm already stores matrices column by column, as GL expects.
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace gallop::engine::gl
