/*
 * Defines one function pointer for each name in FARHOLM_GL_FUNCTIONS and lets Load fill them in
 * list order, stopping at the first name not found; they start out null, so call them only after
 * Load has returned true.
 */
#include "platform/backend/gl/Gl.h"

namespace platform::gl {

#define FARHOLM_GL_DEFINE(name) decltype(&::gl##name) name = nullptr;
FARHOLM_GL_FUNCTIONS(FARHOLM_GL_DEFINE)
#undef FARHOLM_GL_DEFINE

bool Load(void* (*getProc)(const char*), std::string& missing) {
#define FARHOLM_GL_LOAD(name)                                       \
    name = reinterpret_cast<decltype(&::gl##name)>(getProc("gl" #name)); \
    if (!name) {                                                    \
        missing = "gl" #name;                                       \
        return false;                                               \
    }
    FARHOLM_GL_FUNCTIONS(FARHOLM_GL_LOAD)
#undef FARHOLM_GL_LOAD
    return true;
}

}  // namespace platform::gl
