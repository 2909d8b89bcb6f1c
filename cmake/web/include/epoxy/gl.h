/* The web build draws with WebGL 2, which is OpenGL ES 3.0: the renderer's GL calls resolve to
   emscripten's ES 3.0 functions directly, with no loader in between. The few questions the
   renderer asks the loader are answered from the context itself. */
#pragma once
#include <GLES3/gl3.h>
#include <string.h>

static inline int epoxy_is_desktop_gl(void) { return 0; }

/* 30 for OpenGL ES 3.0, as the loader reports versions. */
static inline int epoxy_gl_version(void) {
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  return major * 10 + minor;
}

static inline int epoxy_has_gl_extension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const char* extension = (const char*)glGetStringi(GL_EXTENSIONS, (GLuint)i);
    if (extension && strcmp(extension, name) == 0) return 1;
  }
  return 0;
}
