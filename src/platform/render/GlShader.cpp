/*
 * Turns a vertex and a fragment source into a linked GL program. Build() compiles both stages
 * through Compile(), fixes the attribute locations, links, and keeps the program only if
 * everything succeeded. Use() and Uniform() work on that program, so they come after a successful
 * Build().
 */
#include "platform/render/GlShader.h"

#include <epoxy/gl.h>

namespace engine {

namespace {

// Returns 0 on failure, with the shader already deleted and the log, cut to 2047 characters, in
// error if given.
GLuint Compile(GLenum type, bool gles, const char* body, const std::string& defines, std::string* error) {
  const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
  // GL joins the strings in order with nothing between them. The version line must come first, and
  // defines must end in a newline to stay off the body's first line.
  const char* sources[3] = {header, defines.c_str(), body};
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 3, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(bool gles, const char* vertex, const char* fragment,
                     const std::vector<std::pair<unsigned, const char*>>& attributes, std::string* error,
                     const std::string& defines) {
  GLuint vs = Compile(GL_VERTEX_SHADER, gles, vertex, defines, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, gles, fragment, defines, error);
  if (!fs) {
    glDeleteShader(vs);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vs);
  glAttachShader(program_, fs);
  // Locations bound here take effect only at the next link, so this has to precede glLinkProgram.
  for (const auto& [location, name] : attributes) glBindAttribLocation(program_, location, name);
  glLinkProgram(program_);
  // Attached shaders are only marked for deletion and go away with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof(log), nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

void GlShader::Use() const { glUseProgram(program_); }

int GlShader::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
