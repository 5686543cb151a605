/*
 * Streams vertex data into a growing buffer and describes its float attributes to GL; both work on
 * what is currently bound.
 */
#include "platform/backend/gl/VertexBuffers.h"

namespace platform::gpu {

void StreamBuffer::Upload(const void* data, size_t bytes) {
    Bind();
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        gl::BufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
    }
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
}

void FloatAttribute(GLuint index, GLint floats, GLsizei stride, size_t offset, bool perInstance) {
    gl::VertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    gl::EnableVertexAttribArray(index);
    // A divisor of 1 steps once an instance; GL's default of 0 steps every vertex.
    if (perInstance) gl::VertexAttribDivisor(index, 1);
}

}  // namespace platform::gpu
