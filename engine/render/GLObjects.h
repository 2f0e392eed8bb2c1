// RAII owners of GL names (module-private). Deleting needs the context that made them current.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "engine/core/Mesh.h"

namespace eng::gl {

template <void (*Delete)(GLuint)>
class Name {
public:
    Name() = default;
    explicit Name(GLuint n) : n_(n) {}
    ~Name() { reset(); }
    Name(Name&& o) noexcept : n_(std::exchange(o.n_, 0)) {}
    Name& operator=(Name&& o) noexcept {
        if (this != &o) {
            reset();
            n_ = std::exchange(o.n_, 0);
        }
        return *this;
    }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    GLuint get() const { return n_; }
    explicit operator bool() const { return n_ != 0; }
    void reset() {
        if (n_) Delete(n_);
        n_ = 0;
    }

private:
    GLuint n_ = 0;
};

inline void DeleteBuffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void DeleteVertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void DeleteTexture(GLuint n) { glDeleteTextures(1, &n); }
inline void DeleteFramebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void DeleteRenderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
inline void DeleteProgram(GLuint n) { glDeleteProgram(n); }
inline void DeleteShader(GLuint n) { glDeleteShader(n); }

using Buffer = Name<DeleteBuffer>;
using VertexArray = Name<DeleteVertexArray>;
using Texture = Name<DeleteTexture>;
using Framebuffer = Name<DeleteFramebuffer>;
using Renderbuffer = Name<DeleteRenderbuffer>;
using Program = Name<DeleteProgram>;
using ShaderObject = Name<DeleteShader>;

inline Buffer MakeBuffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return Buffer(n);
}
inline VertexArray MakeVertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return VertexArray(n);
}
inline Texture MakeTexture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return Texture(n);
}
inline Framebuffer MakeFramebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return Framebuffer(n);
}
inline Renderbuffer MakeRenderbuffer() {
    GLuint n = 0;
    glGenRenderbuffers(1, &n);
    return Renderbuffer(n);
}

// A colour picture with a depth buffer to draw into.
struct Target {
    int width = 0, height = 0;
    Texture color;
    Renderbuffer depth;
    Framebuffer fbo;
    bool drawn = false;

    // Throws std::runtime_error when the framebuffer is incomplete.
    void create(int w, int h);
    void bind() const;
};

// Triangles in the surface stage's layout: position, normal, texture coordinates.
struct MeshBuffers {
    VertexArray vao;
    Buffer vbo, ebo;
    GLsizei count = 0;  // indices

    // Appends m's vertices taken through model (normals through its inverse transpose, as the
    // vertex stage does) and its triangles; indices past the vertices and a trailing partial
    // triangle are dropped, so nothing reads outside the buffer.
    static void Pack(const Mesh& m, const glm::mat4& model, std::vector<float>& vertices,
                     std::vector<std::uint32_t>& indices);
    void upload(const std::vector<float>& vertices, const std::vector<std::uint32_t>& indices);
};

}  // namespace eng::gl
