/*
 * Defines the OpenGL function pointers that Gl.h declares, all null at first, and fills them one
 * by one from the caller's lookup function.
 */
#include "platform/backend/sdl/Gl.h"

namespace platform::gl {

#define FARHOLM_GL_DEFINE(ret, name, ...) ret (*name)(__VA_ARGS__) = nullptr;
FARHOLM_GL_FUNCTIONS(FARHOLM_GL_DEFINE)
#undef FARHOLM_GL_DEFINE

bool Load(void* (*getProc)(const char*), std::string& missing) {
#define FARHOLM_GL_LOAD(ret, name, ...)                                 \
    name = reinterpret_cast<ret (*)(__VA_ARGS__)>(getProc("gl" #name)); \
    if (!name) {                                                        \
        missing = "gl" #name;                                           \
        return false;                                                   \
    }
    // After a failed first load, pointers before the missing name are set and the rest are still
    // null.
    FARHOLM_GL_FUNCTIONS(FARHOLM_GL_LOAD)
#undef FARHOLM_GL_LOAD
    return true;
}

}  // namespace platform::gl
