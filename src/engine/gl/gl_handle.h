/*
 * Ties the life of OpenGL objects to C++ objects, so a name is deleted when its handle is
 * destroyed, reset or assigned over. The Make functions generate a name and return it already
 * wrapped. Both creation and deletion call OpenGL, so a handle that holds a name has to be made
 * and destroyed while its context is current.
 */
#pragma once

#include <utility>

#include <epoxy/gl.h>

namespace gallop::engine::gl {

// Owns one GL object name and deletes it with the deleter (a function that takes a name).
// Move-only; zero is "no object".
template <void (*DELETE)(GLuint)>
class GlHandle {
  public:
    GlHandle() = default;
    // Takes ownership of the name, so no second handle may be given the same one.
    explicit GlHandle(GLuint name) : name(name) {}
    GlHandle(const GlHandle&) = delete;
    GlHandle& operator=(const GlHandle&) = delete;
    // The source is left at zero, so its destructor deletes nothing.
    GlHandle(GlHandle&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GlHandle& operator=(GlHandle&& other) noexcept {
        // Without this test, moving a handle onto itself would delete its own object.
        if (this != &other) {
            Reset();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    ~GlHandle() { Reset(); }

    GLuint Get() const { return name; }
    explicit operator bool() const { return name != 0; }
    void Reset() {
        if (name != 0) {
            DELETE(name);
            name = 0;
        }
    }

  private:
    GLuint name = 0;
};

namespace detail {
// These wrappers give the deleters one shape: the GL call wants a count and an array, the template
// a function taking one name. libepoxy's entry points are also function pointers set at run time,
// which cannot be template arguments.
inline void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
inline void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
inline void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
inline void DeleteShader(GLuint name) {
    glDeleteShader(name);
}
inline void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}
}  // namespace detail

using GlBuffer = GlHandle<detail::DeleteBuffer>;
using GlVertexArray = GlHandle<detail::DeleteVertexArray>;
using GlTextureName = GlHandle<detail::DeleteTexture>;
using GlShader = GlHandle<detail::DeleteShader>;
using GlProgramName = GlHandle<detail::DeleteProgram>;

inline GlBuffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return GlBuffer(name);
}
inline GlVertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return GlVertexArray(name);
}
inline GlTextureName MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return GlTextureName(name);
}

}  // namespace gallop::engine::gl
