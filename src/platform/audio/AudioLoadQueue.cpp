/*
 * Decodes requested sounds on one worker thread and hands the results back on the game thread. Add
 * puts the same job in the game thread's pending list and the worker's queue; Complete or Finish
 * later takes the decoded result out. The mutex guards the queue, the stop flag and each job's
 * result.
 */
#include "platform/audio/AudioLoadQueue.h"

#include <algorithm>
#include <string_view>

namespace engine {

AudioLoadQueue::~AudioLoadQueue() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep. A decode under way is finished before the join returns; queued jobs are dropped.
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void AudioLoadQueue::Add(std::shared_ptr<AudioRequest> request) {
  auto job = std::make_shared<Job>();
  job->request = std::move(request);
  pending_.push_back(job);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    todo_.push_back(std::move(job));
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  wake_.notify_one();
}

void AudioLoadQueue::Complete(uint64_t frame) {
  std::vector<std::shared_ptr<Job>> later;
  for (auto& job : pending_) {
    // A request made in frame 7 is held back by Complete(7) and can be delivered from Complete(8)
    // on.
    if (job->request->frame() >= frame) {
      later.push_back(std::move(job));
      continue;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (wait_) decoded_.wait(lock, [&] { return job->decoded; });
    if (!job->decoded) {
      later.push_back(std::move(job));
      continue;
    }
    SoundFileDecoder::Result result = std::move(job->result);
    // Released before the request is finished, so the worker is not held up.
    lock.unlock();
    job->request->Finish(std::move(result.clip), std::move(result.error));
  }
  pending_ = std::move(later);
}

void AudioLoadQueue::Finish(AudioRequest& request) {
  const auto found =
      std::find_if(pending_.begin(), pending_.end(), [&](const auto& job) { return job->request.get() == &request; });
  // A request that is not pending, for instance one already completed, is left as it is.
  if (found == pending_.end()) return;
  const std::shared_ptr<Job> job = *found;
  pending_.erase(found);
  std::unique_lock<std::mutex> lock(mutex_);
  decoded_.wait(lock, [&] { return job->decoded; });
  SoundFileDecoder::Result result = std::move(job->result);
  lock.unlock();
  request.Finish(std::move(result.clip), std::move(result.error));
}

void AudioLoadQueue::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !todo_.empty(); });
    if (stop_) return;
    std::shared_ptr<Job> job = std::move(todo_.front());
    todo_.pop_front();
    // Decoding runs unlocked, so the game thread can add jobs or collect results meanwhile.
    lock.unlock();
    SoundFileDecoder::Result result = Decode(*job->request);
    lock.lock();
    job->result = std::move(result);
    job->decoded = true;
    decoded_.notify_all();
  }
}

// Runs on the worker: reads only what the request was made with.
SoundFileDecoder::Result AudioLoadQueue::Decode(const AudioRequest& request) {
  constexpr std::string_view kScheme = "file://";
  const std::string& url = request.url();
  if (url.compare(0, kScheme.size(), kScheme) != 0) return {nullptr, "unsupported URL (only file:// is read): " + url};
  const std::string path = url.substr(kScheme.size());
  if (request.type() == AudioType::Unknown) return {nullptr, "unknown audio type for " + path};
  return SoundFileDecoder::Decode(path, request.type() == AudioType::WAV);
}

}  // namespace engine
