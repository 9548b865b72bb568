#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/gl/gl_handle.h"

namespace gallop::engine::gl {

// A linked vertex and fragment shader pair with cached uniform locations. Compile or link
// errors throw std::runtime_error with the driver's log.
class GlProgram {
  public:
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource);

    void Use() const { glUseProgram(program.Get()); }
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

  private:
    GLint Location(const char* name);
    GlProgramName program;
    std::unordered_map<std::string, GLint> locations;
};

}  // namespace gallop::engine::gl
