/*
 * One macro list names the GL functions with their types, and the declarations here, the
 * definitions in Gl.cpp and the lookups in Load are all expanded from it, so the three cannot
 * drift apart. The type aliases and constants carry the values GL itself uses, without the gl and
 * GL_ prefixes, inside platform::gl. The pointers are shared by the whole program and start null,
 * so Load has to succeed with a context current before the first GL call.
 */
#pragma once

// The handful of OpenGL 3.3 / GLES 3.0 entry points the client uses, loaded at run time through SDL so
// that no GL library is linked.

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::gl {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLfloat = float;
using GLchar = char;
using GLubyte = unsigned char;
using GLsizeiptr = std::ptrdiff_t;
using GLintptr = std::ptrdiff_t;

// The trailing underscore keeps these clear of the TRUE and FALSE macros that some system headers
// define. They narrow to GLboolean without loss.
inline constexpr GLenum FALSE_ = 0, TRUE_ = 1;
// GetError hands back one recorded error and clears it, so an older error can surface after an
// unrelated call.
inline constexpr GLenum NO_ERROR = 0;
// Arguments for GetString, which returns unsigned bytes owned by GL: cast them to char and copy
// them, never free them.
inline constexpr GLenum VENDOR = 0x1F00, RENDERER = 0x1F01, VERSION = 0x1F02;
// Bits for Clear, to be combined with |: depth and colour together are 0x4100. A depth clear has
// no effect while DepthMask is off.
inline constexpr GLenum DEPTH_BUFFER_BIT = 0x0100, COLOR_BUFFER_BIT = 0x4000;
// A strip gets a new triangle from each vertex after the second, so a quad takes 4 vertices
// instead of the 6 that TRIANGLES needs.
inline constexpr GLenum TRIANGLES = 0x0004, TRIANGLE_STRIP = 0x0005;
// Component types for vertices, pixels and indices. UNSIGNED_SHORT indices reach vertex 65535; a
// larger mesh needs UNSIGNED_INT.
inline constexpr GLenum UNSIGNED_BYTE = 0x1401, UNSIGNED_SHORT = 0x1403, UNSIGNED_INT = 0x1405,
                        FLOAT = 0x1406;
// Switches for Enable and Disable, all off in a new context. SCISSOR_TEST also limits Clear, so
// one left on makes the next clear cover only its rectangle.
inline constexpr GLenum DEPTH_TEST = 0x0B71, BLEND = 0x0BE2, CULL_FACE = 0x0B44, SCISSOR_TEST = 0x0C11;
// GL takes counter-clockwise triangles as front faces by default. A mirroring transform reverses
// the winding, and culling BACK then removes the side that should show.
inline constexpr GLenum BACK = 0x0405, CW = 0x0900, CCW = 0x0901;
// LEQUAL lets the same surface be drawn again at equal depth; LESS, the GL default, rejects the
// second pass.
inline constexpr GLenum LEQUAL = 0x0203, LESS = 0x0201;
// SRC_ALPHA with ONE_MINUS_SRC_ALPHA is the usual transparency: 0.8 at alpha 0.25 over 0.4 gives
// 0.2 + 0.3 = 0.5.
inline constexpr GLenum ZERO = 0, ONE = 1, SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303;
// The ELEMENT_ARRAY_BUFFER binding is stored in the bound vertex array, the ARRAY_BUFFER one is
// not. Unbinding the index buffer while a vertex array is bound therefore takes it out of that
// array.
inline constexpr GLenum ARRAY_BUFFER = 0x8892, ELEMENT_ARRAY_BUFFER = 0x8893;
// Hints about how often the data changes; a wrong one costs speed, not correctness.
inline constexpr GLenum STATIC_DRAW = 0x88E4, DYNAMIC_DRAW = 0x88E8, STREAM_DRAW = 0x88E0;
inline constexpr GLenum FRAGMENT_SHADER = 0x8B30, VERTEX_SHADER = 0x8B31;
// INFO_LOG_LENGTH works for shaders and programs alike and counts the closing zero byte, so a log
// of 10 characters reports 11.
inline constexpr GLenum COMPILE_STATUS = 0x8B81, LINK_STATUS = 0x8B82, INFO_LOG_LENGTH = 0x8B84;
// Unit n is TEXTURE0 + n for ActiveTexture, but the sampler uniform takes the bare n.
inline constexpr GLenum TEXTURE_2D = 0x0DE1, TEXTURE0 = 0x84C0;
// GL's default minifying filter expects mipmaps, so a texture with a single level counts as
// incomplete until TEXTURE_MIN_FILTER is set to LINEAR or NEAREST.
inline constexpr GLenum TEXTURE_MAG_FILTER = 0x2800, TEXTURE_MIN_FILTER = 0x2801;
inline constexpr GLenum TEXTURE_WRAP_S = 0x2802, TEXTURE_WRAP_T = 0x2803;
// With the default repeat wrapping, LINEAR blends an edge with the opposite one; CLAMP_TO_EDGE
// stops that bleeding.
inline constexpr GLenum LINEAR = 0x2601, NEAREST = 0x2600, CLAMP_TO_EDGE = 0x812F;
// R8 is the storage format and RED the matching pixel format for one byte a texel. A shader reads
// it as (r, 0, 0, 1), so coverage is in the red channel.
inline constexpr GLenum R8 = 0x8229, RED = 0x1903, RGBA = 0x1908;
// Rows are taken to start at multiples of 4 bytes by default. A one-byte texture 5 texels wide
// would be read at 8 bytes a row and come out sheared unless UNPACK_ALIGNMENT is 1.
inline constexpr GLenum UNPACK_ALIGNMENT = 0x0CF5, PACK_ALIGNMENT = 0x0D05;
// Binding to FRAMEBUFFER sets both the drawing and the reading target, so ReadPixels follows it
// too. Name 0 is the window's own surface.
inline constexpr GLenum FRAMEBUFFER = 0x8D40, RENDERBUFFER = 0x8D41, FRAMEBUFFER_COMPLETE = 0x8CD5;
// Without a depth attachment the depth test passes everywhere, and geometry shows in drawing
// order.
inline constexpr GLenum COLOR_ATTACHMENT0 = 0x8CE0, DEPTH_ATTACHMENT = 0x8D00;
// Sized formats, as ES 3.0 requires for renderbuffer storage.
inline constexpr GLenum RGBA8 = 0x8058, DEPTH_COMPONENT24 = 0x81A6;

// An entry is the return type, the name without its gl prefix, then the parameter types. X(void,
// Uniform1i, GLint, GLint) becomes a pointer void (*Uniform1i)(GLint, GLint), looked up as
// "glUniform1i". Load fails if any one entry is absent, so add only functions that both desktop
// 3.3 and ES 3.0 have.
#define FARHOLM_GL_FUNCTIONS(X)                                                                        \
    X(const GLubyte*, GetString, GLenum)                                                               \
    X(GLenum, GetError)                                                                                \
    X(void, Viewport, GLint, GLint, GLsizei, GLsizei)                                                  \
    X(void, Scissor, GLint, GLint, GLsizei, GLsizei)                                                   \
    X(void, ClearColor, GLfloat, GLfloat, GLfloat, GLfloat)                                            \
    X(void, Clear, GLbitfield)                                                                         \
    X(void, Enable, GLenum)                                                                            \
    X(void, Disable, GLenum)                                                                           \
    X(void, BlendFunc, GLenum, GLenum)                                                                 \
    X(void, BlendFuncSeparate, GLenum, GLenum, GLenum, GLenum)                                         \
    X(void, DepthMask, GLboolean)                                                                      \
    X(void, DepthFunc, GLenum)                                                                         \
    X(void, CullFace, GLenum)                                                                          \
    X(void, FrontFace, GLenum)                                                                         \
    X(void, PixelStorei, GLenum, GLint)                                                                \
    X(void, ReadPixels, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)                         \
    X(void, Finish)                                                                                    \
    X(GLuint, CreateShader, GLenum)                                                                    \
    X(void, ShaderSource, GLuint, GLsizei, const GLchar* const*, const GLint*)                         \
    X(void, CompileShader, GLuint)                                                                     \
    X(void, GetShaderiv, GLuint, GLenum, GLint*)                                                       \
    X(void, GetShaderInfoLog, GLuint, GLsizei, GLsizei*, GLchar*)                                      \
    X(void, DeleteShader, GLuint)                                                                      \
    X(GLuint, CreateProgram)                                                                           \
    X(void, AttachShader, GLuint, GLuint)                                                              \
    X(void, LinkProgram, GLuint)                                                                       \
    X(void, GetProgramiv, GLuint, GLenum, GLint*)                                                      \
    X(void, GetProgramInfoLog, GLuint, GLsizei, GLsizei*, GLchar*)                                     \
    X(void, UseProgram, GLuint)                                                                        \
    X(void, DeleteProgram, GLuint)                                                                     \
    X(GLint, GetUniformLocation, GLuint, const GLchar*)                                                \
    X(void, Uniform1i, GLint, GLint)                                                                   \
    X(void, Uniform1f, GLint, GLfloat)                                                                 \
    X(void, Uniform2f, GLint, GLfloat, GLfloat)                                                        \
    X(void, Uniform3f, GLint, GLfloat, GLfloat, GLfloat)                                               \
    X(void, Uniform4f, GLint, GLfloat, GLfloat, GLfloat, GLfloat)                                      \
    X(void, Uniform1fv, GLint, GLsizei, const GLfloat*)                                                \
    X(void, Uniform3fv, GLint, GLsizei, const GLfloat*)                                                \
    X(void, Uniform4fv, GLint, GLsizei, const GLfloat*)                                                \
    X(void, UniformMatrix4fv, GLint, GLsizei, GLboolean, const GLfloat*)                               \
    X(void, GenVertexArrays, GLsizei, GLuint*)                                                         \
    X(void, BindVertexArray, GLuint)                                                                   \
    X(void, DeleteVertexArrays, GLsizei, const GLuint*)                                                \
    X(void, GenBuffers, GLsizei, GLuint*)                                                              \
    X(void, BindBuffer, GLenum, GLuint)                                                                \
    X(void, BufferData, GLenum, GLsizeiptr, const void*, GLenum)                                       \
    X(void, BufferSubData, GLenum, GLintptr, GLsizeiptr, const void*)                                  \
    X(void, DeleteBuffers, GLsizei, const GLuint*)                                                     \
    X(void, VertexAttribPointer, GLuint, GLint, GLenum, GLboolean, GLsizei, const void*)               \
    X(void, EnableVertexAttribArray, GLuint)                                                           \
    X(void, VertexAttribDivisor, GLuint, GLuint)                                                       \
    X(void, DrawArrays, GLenum, GLint, GLsizei)                                                        \
    X(void, DrawElements, GLenum, GLsizei, GLenum, const void*)                                        \
    X(void, DrawArraysInstanced, GLenum, GLint, GLsizei, GLsizei)                                      \
    X(void, DrawElementsInstanced, GLenum, GLsizei, GLenum, const void*, GLsizei)                      \
    X(void, GenTextures, GLsizei, GLuint*)                                                             \
    X(void, BindTexture, GLenum, GLuint)                                                               \
    X(void, DeleteTextures, GLsizei, const GLuint*)                                                    \
    X(void, ActiveTexture, GLenum)                                                                     \
    X(void, TexImage2D, GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)    \
    X(void, TexSubImage2D, GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) \
    X(void, TexParameteri, GLenum, GLenum, GLint)                                                      \
    X(void, BindFramebuffer, GLenum, GLuint)                                                           \
    X(void, GenFramebuffers, GLsizei, GLuint*)                                                         \
    X(void, DeleteFramebuffers, GLsizei, const GLuint*)                                                \
    X(GLenum, CheckFramebufferStatus, GLenum)                                                          \
    X(void, GenRenderbuffers, GLsizei, GLuint*)                                                        \
    X(void, DeleteRenderbuffers, GLsizei, const GLuint*)                                               \
    X(void, BindRenderbuffer, GLenum, GLuint)                                                          \
    X(void, RenderbufferStorage, GLenum, GLenum, GLsizei, GLsizei)                                     \
    X(void, FramebufferRenderbuffer, GLenum, GLenum, GLenum, GLuint)

// Only declares: the single definition of each pointer is in Gl.cpp, so all users of the header
// share what Load stored.
#define FARHOLM_GL_DECLARE(ret, name, ...) extern ret (*name)(__VA_ARGS__);
FARHOLM_GL_FUNCTIONS(FARHOLM_GL_DECLARE)
#undef FARHOLM_GL_DECLARE

// Loads every entry point through `getProc` (SDL_GL_GetProcAddress). False, with the first missing
// name in `missing`, when the context lacks one.
bool Load(void* (*getProc)(const char*), std::string& missing);

}  // namespace platform::gl
