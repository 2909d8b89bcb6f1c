// What this machine can do without the game: a bare SDL2 + OpenGL program that the frame,
// start-up and memory benchmarks run beside the game. It opens a window as the game does (GL 3.3
// core, or GLES 3.0, with a depth buffer) and then either only clears and swaps, or draws a
// given number of lit triangles in a given number of draw calls each frame: lit spheres in a grid
// over a lit backdrop, with one light and an ambient term.
//
//   bench_floor --log FILE [--window WxH] [--frames N] [--seconds S] [--triangles T --calls C]
//
// The log says "Floor: first frame drawn" after the first swap and, at the end,
// "Floor: N frames in S s (F fps), T triangles in C calls a frame" (frames after the first).
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A negative `frames` or `seconds` switches that limit off. The main loop stops at whichever
// active limit it reaches first, so a run that should end by itself needs at least one of them.
struct Args {
  std::string log;
  int width = 1280;
  int height = 720;
  int frames = -1;
  double seconds = -1.0;
  int triangles = 0;  // 0: clear and swap only
  int calls = 1;
};

bool Parse(int argc, char** argv, Args* a) {
  // Options are read as name and value pairs. A trailing name without a value never enters the
  // loop; the parity test at the end rejects it instead.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i];
    const char* v = argv[i + 1];
    if (k == "--log") {
      a->log = v;
    } else if (k == "--window") {
      if (std::sscanf(v, "%dx%d", &a->width, &a->height) != 2) return false;
    } else if (k == "--frames") {
      a->frames = std::atoi(v);
    } else if (k == "--seconds") {
      a->seconds = std::atof(v);
    } else if (k == "--triangles") {
      a->triangles = std::atoi(v);
    } else if (k == "--calls") {
      a->calls = std::max(1, std::atoi(v));
    } else {
      return false;
    }
  }
  // `argc` counts the program name too, so complete pairs make it odd: `--log f` gives 3.
  return !a->log.empty() && a->width > 0 && a->height > 0 && (argc % 2) == 1;
}

// Opens and closes the file for each line, so a process polling the log sees the line straight
// away. If the file cannot be opened, the line is dropped.
void Write(const std::string& path, const std::string& line) {
  if (FILE* f = std::fopen(path.c_str(), "a")) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

// Uploaded to the vertex buffer as it stands: the member order and the float type must match the
// stride and offsets given to glVertexAttribPointer in BuildScene.
struct Vertex {
  float x, y, z, nx, ny, nz;
};

// A UV sphere of about `triangles` triangles (never fewer than 24) centred at (cx, cy, cz).
void AddSphere(std::vector<Vertex>& v, std::vector<uint32_t>& idx, float cx, float cy, float cz, float r,
               int triangles) {
  // The mesh has 2 * rings * segments triangles, and rounding down keeps it at or a little under
  // the request. For 2000: 22 rings, 2000 / 44 = 45 segments, 1980 triangles. The minimums of 3
  // and 4 give 24.
  const int rings = std::max(3, static_cast<int>(std::sqrt(triangles / 4.0)));
  const int segments = std::max(4, triangles / (2 * rings));
  // All shapes share one vertex buffer, so indices are offset by the vertices already in it.
  const uint32_t base = static_cast<uint32_t>(v.size());
  for (int i = 0; i <= rings; ++i) {
    const float phi = static_cast<float>(M_PI) * static_cast<float>(i) / static_cast<float>(rings);
    // The last column repeats the first one's position to close the seam, which is why a row holds
    // segments + 1 vertices.
    for (int j = 0; j <= segments; ++j) {
      const float theta = 2.0f * static_cast<float>(M_PI) * static_cast<float>(j) / static_cast<float>(segments);
      const float nx = std::sin(phi) * std::cos(theta), ny = std::cos(phi), nz = std::sin(phi) * std::sin(theta);
      v.push_back({cx + r * nx, cy + r * ny, cz + r * nz, nx, ny, nz});
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      const uint32_t a = base + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j), b = a + row;
      // Counter-clockwise seen from outside, as back-face culling needs. At the poles one triangle
      // of each quad collapses to almost nothing, but it still counts in the total.
      idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
}

// A backdrop plane facing the viewer, of cells×cells quads.
void AddPlane(std::vector<Vertex>& v, std::vector<uint32_t>& idx, int cells) {
  const uint32_t base = static_cast<uint32_t>(v.size());
  for (int i = 0; i <= cells; ++i) {
    for (int j = 0; j <= cells; ++j) {
      const float x = -1.0f + 2.0f * static_cast<float>(j) / static_cast<float>(cells);
      const float y = -1.0f + 2.0f * static_cast<float>(i) / static_cast<float>(cells);
      // Wide enough to fill a 16:9 view from behind the spheres, which sit at z = 0. The normal is
      // not quite unit length; the fragment shader normalises it.
      v.push_back({x * 12.0f, y * 7.0f, -3.0f, 0.0f, 0.3f, 0.95f});
    }
  }
  const uint32_t row = static_cast<uint32_t>(cells + 1);
  for (int i = 0; i < cells; ++i) {
    for (int j = 0; j < cells; ++j) {
      const uint32_t a = base + static_cast<uint32_t>(i) * row + static_cast<uint32_t>(j), b = a + row;
      idx.insert(idx.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  }
}

// Has no #version line because BuildScene puts one in front for the context in use. The depth
// formula maps w = 1 to -1 / 1 = -1 and w = 20 to 20 / 20 = 1, the two ends of the clip range.
const char* kVertex = R"(
uniform vec2 uAspect;
in vec3 aPosition;
in vec3 aNormal;
out vec3 vNormal;
void main() {
  vNormal = aNormal;
  // A fixed perspective: the eye at z = 10 looking at the origin, near 1, far 20.
  float w = 10.0 - aPosition.z;
  gl_Position = vec4(aPosition.xy * uAspect, (21.0 * w - 40.0) / 19.0, w);
}
)";

const char* kFragment = R"(
in vec3 vNormal;
layout(location = 0) out vec4 fragColor;
void main() {
  vec3 n = normalize(vNormal);
  float key = max(dot(n, normalize(vec3(-0.4, 0.6, 0.7))), 0.0);
  vec3 c = vec3(0.9, 0.75, 0.8) * (0.35 + 0.65 * key);
  fragColor = vec4(pow(c, vec3(1.0 / 2.2)), 1.0);
}
)";

// Ends the program with status 1 when the shader does not compile, so callers need not check the
// result.
GLuint Compile(GLenum type, const std::string& source) {
  const GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char info[1024] = {};
    glGetShaderInfoLog(s, sizeof(info), nullptr, info);
    std::fprintf(stderr, "bench_floor: shader: %s\n", info);
    std::exit(1);
  }
  return s;
}

struct Scene {
  GLuint vao = 0;
  std::vector<std::pair<GLsizei, size_t>> calls;  // index count and first index of each call
  int triangles = 0;
};

// The backdrop takes the first call; the spheres share the others, the triangles evenly split.
Scene BuildScene(const Args& a, bool gles) {
  // The version directive has to come first in the source. GLSL ES has no default float precision
  // in fragment shaders, hence the extra line there.
  const std::string header = gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  const GLuint program = glCreateProgram();
  glAttachShader(program, Compile(GL_VERTEX_SHADER, header + kVertex));
  glAttachShader(program, Compile(GL_FRAGMENT_SHADER, header + kFragment));
  // Attribute locations take effect only at link time, so both are bound before glLinkProgram.
  // They must match the indices enabled further down.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glLinkProgram(program);
  glUseProgram(program);
  glUniform2f(glGetUniformLocation(program, "uAspect"),
              2.4f * static_cast<float>(a.height) / static_cast<float>(a.width), 2.4f);

  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  Scene scene;
  // Example with 89824 triangles in 42 calls: 41 spheres, 1796 triangles for the backdrop and
  // (89824 - 1796) / 41 = 2147 for each sphere. With one call there is no backdrop, just a single
  // sphere.
  const int spheres = std::max(a.calls - 1, 1);
  const int backdrop = a.calls > 1 ? std::max(2, a.triangles / 50) : 0;
  const int perSphere = std::max(24, (a.triangles - backdrop) / spheres);
  if (backdrop > 0) {
    AddPlane(vertices, indices, std::max(1, static_cast<int>(std::sqrt(backdrop / 2.0))));
    scene.calls.push_back({static_cast<GLsizei>(indices.size()), 0});
  }
  // Lays the spheres out in a grid of roughly 16:9. For 41: 9 columns, 5 rows and a step of min(14
  // / 9, 7 / 5) = 1.4; the radius of half a step makes neighbours touch without overlapping.
  const int cols = static_cast<int>(std::ceil(std::sqrt(spheres * 16.0 / 9.0)));
  const int rows = (spheres + cols - 1) / cols;
  const float step = std::min(14.0f / static_cast<float>(cols), 7.0f / static_cast<float>(rows));
  for (int s = 0; s < spheres; ++s) {
    const size_t first = indices.size();
    const float x = (static_cast<float>(s % cols) - 0.5f * static_cast<float>(cols - 1)) * step;
    const float y = (static_cast<float>(s / cols) - 0.5f * static_cast<float>(rows - 1)) * step;
    AddSphere(vertices, indices, x, y, 0.0f, step * 0.5f, perSphere);
    scene.calls.push_back({static_cast<GLsizei>(indices.size() - first), first});
  }
  // The count really built, which rounding makes differ from the request: the example above yields
  // 1682 + 41 * 2116 = 88438. This is the figure logged.
  scene.triangles = static_cast<int>(indices.size() / 3);

  GLuint buffers[2];
  glGenVertexArrays(1, &scene.vao);
  // The vertex array must be bound first, since it records the index buffer binding and the
  // attribute layout set below.
  glBindVertexArray(scene.vao);
  glGenBuffers(2, buffers);
  glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  return scene;
}

// Binds nothing itself: it relies on the program and vertex array that BuildScene left current.
// `first` counts indices, while GL wants a byte offset.
void DrawScene(const Scene& scene) {
  for (const auto& [count, first] : scene.calls) {
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(uint32_t)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!Parse(argc, argv, &a)) {
    std::fprintf(stderr,
                 "usage: bench_floor --log FILE [--window WxH] [--frames N] [--seconds S] [--triangles T --calls C]\n");
    return 2;
  }
  // Write appends, so lines of an earlier run would otherwise stay and be found first by a reader.
  std::remove(a.log.c_str());
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bench_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  bool gles = false;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Tries GL 3.3 core, then GLES 3.0. The attributes must be set before the window is created, so
  // each attempt makes its own window.
  for (int attempt = 0; attempt < 2 && !context; ++attempt) {
    gles = attempt == 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, a.width, a.height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (window) context = SDL_GL_CreateContext(window);
    if (!context && window) SDL_DestroyWindow(window);
  }
  if (!context) {
    std::fprintf(stderr, "bench_floor: no GL context: %s\n", SDL_GetError());
    return 1;
  }
  // Turns vsync off, so that the rate is not held to the display's refresh.
  SDL_GL_SetSwapInterval(0);
  Scene scene;
  if (a.triangles > 0) scene = BuildScene(a, gles);
  glViewport(0, 0, a.width, a.height);
  glClearColor(0.6f, 0.75f, 0.9f, 1.0f);

  using Clock = std::chrono::steady_clock;
  Clock::time_point second;
  int frame = 0;
  for (;; ++frame) {
    // Timing starts once the first frame has been swapped, which keeps that frame out of the rate.
    if (frame == 1) second = Clock::now();
    if (a.frames >= 0 && frame >= a.frames) break;
    // Requiring `frame > 1` means `second` is set and at least one timed frame is complete, even
    // with `--seconds 0`.
    if (a.seconds >= 0 && frame > 1 && std::chrono::duration<double>(Clock::now() - second).count() >= a.seconds) break;
    SDL_Event event;
    // Events are drained and ignored, so a request to close the window does not end the run.
    while (SDL_PollEvent(&event)) {
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (a.triangles > 0) DrawScene(scene);
    SDL_GL_SwapWindow(window);
    // floorrun::Run watches the log for this exact text to time the first swap.
    if (frame == 0) Write(a.log, "Floor: first frame drawn");
  }
  // With one frame or none there is nothing timed, so no closing line is written. Otherwise
  // `frame` = 206 reports 205 frames.
  if (frame > 1) {
    const double seconds = std::chrono::duration<double>(Clock::now() - second).count();
    char line[200];
    // ReadFloorRate parses this line with a regular expression, so the wording must change in both
    // places together. The lower bound on `seconds` avoids a division by zero.
    std::snprintf(line, sizeof(line), "Floor: %d frames in %.2f s (%.1f fps), %d triangles in %zu calls a frame",
                  frame - 1, seconds, (frame - 1) / std::max(seconds, 1e-6), scene.triangles, scene.calls.size());
    Write(a.log, line);
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
