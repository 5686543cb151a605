#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

#include "platform/backend/gl/Gl.h"

namespace platform::gpu {

// Every shader is written once in the common subset of GLSL 3.30 core and GLSL ES 3.00; the version
// line (and the ES precision line) is chosen when the program is built.
enum class GlslDialect { Core330, Es300 };

const char* VersionHeader(GlslDialect dialect);

class ShaderProgram {
public:
    // Compiles and links; on failure id() is 0 and the compiler's message is in `error`.
    bool Build(GlslDialect dialect, const char* vertexBody, const char* fragmentBody, std::string& error);
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }
    // Set on the program in use.
    void Set(const char* name, const glm::mat4& m) const {
        gl::UniformMatrix4fv(Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
    }
    void Set(const char* name, const glm::vec3& v) const { gl::Uniform3f(Uniform(name), v.x, v.y, v.z); }
    void Use() const { gl::UseProgram(id_); }

private:
    GLuint id_ = 0;
};

}  // namespace platform::gpu
