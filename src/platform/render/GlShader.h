#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// A linked GL program. Sources are written in the common subset of GLSL 3.30 core and GLSL ES
// 3.00; the version line (and the ES precision line) is put in front at load time.
class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Compiles and links; attributes are bound to the locations given. False with the log in `error`.
  // `defines` (lines such as "#define BATCHED\n") go right after the version line of both stages.
  bool Build(bool gles, const char* vertex, const char* fragment,
             const std::vector<std::pair<unsigned, const char*>>& attributes, std::string* error,
             const std::string& defines = "");
  void Use() const;
  int Uniform(const char* name) const;
  unsigned id() const { return program_; }

 private:
  unsigned program_ = 0;
};

}  // namespace engine
