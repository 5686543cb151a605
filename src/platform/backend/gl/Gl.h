#pragma once

// The handful of OpenGL 3.3 / GLES 3.0 entry points the clients use, loaded at run time through the
// window backend so that no GL library is linked. Types, constants and signatures come from SDL's GL
// headers on the desktop and from the GLES 3.0 header in the browser (WebGL 2 is GLES 3.0); the
// prototypes they declare are only ever named in decltype, never called.

#include <string>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL2/SDL_opengl.h>
#endif

namespace platform::gl {

#define FARHOLM_GL_FUNCTIONS(X)\
    X(GetString)               \
    X(GetError)                \
    X(Viewport)                \
    X(Scissor)                 \
    X(ClearColor)              \
    X(Clear)                   \
    X(Enable)                  \
    X(Disable)                 \
    X(BlendFunc)               \
    X(BlendFuncSeparate)       \
    X(DepthMask)               \
    X(DepthFunc)               \
    X(CullFace)                \
    X(FrontFace)               \
    X(PixelStorei)             \
    X(ReadPixels)              \
    X(Finish)                  \
    X(FenceSync)               \
    X(ClientWaitSync)          \
    X(DeleteSync)              \
    X(CreateShader)            \
    X(ShaderSource)            \
    X(CompileShader)           \
    X(GetShaderiv)             \
    X(GetShaderInfoLog)        \
    X(DeleteShader)            \
    X(CreateProgram)           \
    X(AttachShader)            \
    X(LinkProgram)             \
    X(GetProgramiv)            \
    X(GetProgramInfoLog)       \
    X(UseProgram)              \
    X(DeleteProgram)           \
    X(GetUniformLocation)      \
    X(Uniform1i)               \
    X(Uniform1f)               \
    X(Uniform2f)               \
    X(Uniform3f)               \
    X(Uniform4f)               \
    X(Uniform1fv)              \
    X(Uniform3fv)              \
    X(Uniform4fv)              \
    X(UniformMatrix4fv)        \
    X(GenVertexArrays)         \
    X(BindVertexArray)         \
    X(DeleteVertexArrays)      \
    X(GenBuffers)              \
    X(BindBuffer)              \
    X(BufferData)              \
    X(BufferSubData)           \
    X(DeleteBuffers)           \
    X(VertexAttribPointer)     \
    X(EnableVertexAttribArray) \
    X(VertexAttribDivisor)     \
    X(DrawArrays)              \
    X(DrawElements)            \
    X(DrawArraysInstanced)     \
    X(DrawElementsInstanced)   \
    X(GenTextures)             \
    X(BindTexture)             \
    X(DeleteTextures)          \
    X(ActiveTexture)           \
    X(TexImage2D)              \
    X(TexSubImage2D)           \
    X(TexParameteri)           \
    X(BindFramebuffer)         \
    X(GenFramebuffers)         \
    X(DeleteFramebuffers)      \
    X(CheckFramebufferStatus)  \
    X(GenRenderbuffers)        \
    X(DeleteRenderbuffers)     \
    X(BindRenderbuffer)        \
    X(RenderbufferStorage)     \
    X(FramebufferRenderbuffer)

#define FARHOLM_GL_DECLARE(name) extern decltype(&::gl##name) name;
FARHOLM_GL_FUNCTIONS(FARHOLM_GL_DECLARE)
#undef FARHOLM_GL_DECLARE

// Loads every entry point through `getProc` (SDL_GL_GetProcAddress, or the browser's WebGL lookup). False, with the first missing
// name in `missing`, when the context lacks one.
bool Load(void* (*getProc)(const char*), std::string& missing);

}  // namespace platform::gl
