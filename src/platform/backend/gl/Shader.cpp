/*
 * Turns a pair of GLSL bodies into a linked program. Build compiles the vertex body and then the
 * fragment body, each behind the dialect's version header, and stores the program id only once
 * linking has succeeded. A failed step puts the driver's log in the error string and deletes the
 * objects made so far.
 */
#include "platform/backend/gl/Shader.h"

#include <vector>

namespace platform::gpu {

const char* VersionHeader(GlslDialect dialect) {
    return dialect == GlslDialect::Core330
               ? "#version 330 core\n"
               : "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

namespace {
GLuint Compile(GLenum kind, GlslDialect dialect, const char* body, std::string& error) {
    GLuint s = gl::CreateShader(kind);
    // GLSL wants the version line ahead of any other code, so the header goes first and a body
    // must not carry its own.
    const char* parts[] = {VersionHeader(dialect), body};
    gl::ShaderSource(s, 2, parts, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl::GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The extra zeroed char keeps the log terminated even when the driver reports length 0.
        std::vector<char> log(len + 1);
        gl::GetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        gl::DeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

bool ShaderProgram::Build(GlslDialect dialect, const char* vertexBody, const char* fragmentBody,
                          std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, dialect, vertexBody, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, dialect, fragmentBody, error);
    if (!fs) {
        gl::DeleteShader(vs);
        return false;
    }
    GLuint p = gl::CreateProgram();
    gl::AttachShader(p, vs);
    gl::AttachShader(p, fs);
    gl::LinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it once the program lets go of it.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        gl::GetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(len + 1);
        gl::GetProgramInfoLog(p, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        gl::DeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

}  // namespace platform::gpu
