/*
 * Creates an OpenGL 3.3 core context through EGL without any window or surface. create() checks
 * for the needed extensions, opens the display, makes the context and binds it, and a failure at
 * any step goes through destroy(), which leaves the object empty. Binding and destruction are both
 * reported to the gl epoch functions.
 */
#include "platform/render/egl_context.hpp"

#include <epoxy/egl.h>
#include <fmt/format.h>

#include "platform/render/gl_epoch.hpp"

namespace hb {

EglContext::~EglContext() {
    destroy();
}

bool EglContext::create(std::string* error) {
    // Callers format eglGetError() into the message before this runs, so the EGL calls in
    // destroy() cannot overwrite the code being reported.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        destroy();
        return false;
    };
    // This is a client extension, so it is queried without a display, before one is requested.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless missing)");
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return fail("no surfaceless EGL display");
    // Stored before initialisation so that destroy() and makeCurrent() work from the member.
    display_ = display;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return fail(fmt::format("eglInitialize failed (0x{:x})", eglGetError()));
    if (!epoxy_has_egl_extension(display, "EGL_KHR_surfaceless_context"))
        return fail("EGL display cannot make a context current without a surface");
    if (!eglBindAPI(EGL_OPENGL_API))
        return fail("EGL cannot bind the desktop OpenGL API");
    const EGLint attribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                              3,
                              EGL_CONTEXT_MINOR_VERSION,
                              3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                              EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attribs);
    if (context == EGL_NO_CONTEXT)
        return fail(fmt::format("no GL 3.3 core context on EGL (0x{:x})", eglGetError()));
    context_ = context;
    if (!makeCurrent())
        return fail(fmt::format("eglMakeCurrent failed (0x{:x})", eglGetError()));
    return true;
}

bool EglContext::makeCurrent() {
    if (!context_ || !eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_))
        return false;
    gl::contextMadeCurrent(context_);
    return true;
}

void EglContext::destroy() {
    if (display_) {
        // Unbinds first, since EGL defers destroying a context for as long as it is current.
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context_) {
            eglDestroyContext(display_, context_);
            gl::contextDestroyed(context_);
        }
        // The display is a per-process singleton shared by every context on it; it is never
        // terminated, which also keeps the driver loaded for the next context.
    }
    // Cleared handles make a repeated destroy() harmless, as when the destructor runs after a
    // failed create().
    context_ = nullptr;
    display_ = nullptr;
}

} // namespace hb
