/*
 * Lists each side and kind as a job, then lets up to eight threads draw jobs from a shared atomic
 * counter. A failed job adds a line to a mutex-guarded text without stopping the others, and the
 * collected text is thrown once all threads have joined.
 */
#include "music/MusicGenerator.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "music/Designs.h"
#include "music/LoopRenderer.h"
#include "music/SoundFile.h"

namespace music {

void GenerateMusic(const std::filesystem::path& outDir) {
  struct Job {
    Side side;
    std::string kind;
  };
  std::vector<Job> jobs;
  for (Side side : {Side::Cute, Side::Scary}) {
    for (const std::string& kind : AllKinds()) jobs.push_back({side, kind});
  }
  std::atomic<size_t> next{0};
  std::mutex errorsMutex;
  std::string errors;
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) {
      const Job& job = jobs[i];
      const std::filesystem::path file = outDir / "Sounds" / SideName(job.side) / (job.kind + ".ogg");
      // This message survives only when DesignLoop yields nothing; otherwise the result of Write
      // replaces it, and an empty string means success.
      std::string error = "no design for " + job.kind;
      if (auto design = DesignLoop(job.side, job.kind)) error = SoundFile::Write(file, LoopRenderer::Render(*design));
      if (!error.empty()) {
        std::lock_guard lock(errorsMutex);
        errors += error + "\n";
      }
    }
  };
  // hardware_concurrency may return 0, hence the lower bound. The calling thread works too, so one
  // thread fewer is started.
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < count; ++t) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  if (!errors.empty()) throw std::runtime_error(errors);
}

}  // namespace music
