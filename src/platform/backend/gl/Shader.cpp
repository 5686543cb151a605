/*
 * Builds GLSL programs from source bodies that carry no version line. Build compiles the vertex
 * and then the fragment stage, each prefixed with the dialect's header, links them and keeps the
 * program only on success. A failing step deletes the GL objects made so far and reports through
 * `error`.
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
// What the compiler or the linker said about a shader or a program.
template <class Parameter, class Log>
std::string InfoLog(GLuint object, Parameter parameter, Log log) {
    // The reported length includes the terminating zero. The extra element keeps the buffer
    // non-empty when there is no log, and the result is then an empty string.
    GLint len = 0;
    parameter(object, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> text(len + 1);
    log(object, len, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, GlslDialect dialect, const char* body, std::string& error) {
    GLuint s = gl::CreateShader(kind);
    // GL joins the parts in order, and the version directive must precede the body's code.
    const char* parts[] = {VersionHeader(dialect), body};
    gl::ShaderSource(s, 2, parts, nullptr);
    gl::CompileShader(s);
    GLint ok = 0;
    gl::GetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
                InfoLog(s, gl::GetShaderiv, gl::GetShaderInfoLog);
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
    // Deleting an attached shader only marks it; GL frees it together with the program.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = 0;
    gl::GetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + InfoLog(p, gl::GetProgramiv, gl::GetProgramInfoLog);
        gl::DeleteProgram(p);
        return false;
    }
    id_ = p;
    return true;
}

}  // namespace platform::gpu
