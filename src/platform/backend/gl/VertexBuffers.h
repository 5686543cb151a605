#pragma once

#include <cstddef>

#include "platform/backend/gl/Gl.h"

namespace platform::gpu {

// An array buffer filled anew every frame. It grows to twice what a frame needs, so that a frame a
// little larger than the last does not reallocate it again.
class StreamBuffer {
public:
    void Create() { gl::GenBuffers(1, &id_); }
    void Bind() const { gl::BindBuffer(GL_ARRAY_BUFFER, id_); }
    // Binds it and fills its start with `bytes` of `data`.
    void Upload(const void* data, size_t bytes);

private:
    GLuint id_ = 0;
    size_t capacity_ = 0;
};

// Vertex attribute `index` of the bound vertex array reads `floats` floats, `offset` bytes into each
// `stride`-byte record of the bound array buffer: a record an instance when `perInstance`, else a vertex.
void FloatAttribute(GLuint index, GLint floats, GLsizei stride, size_t offset, bool perInstance = false);

}  // namespace platform::gpu
