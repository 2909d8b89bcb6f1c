#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Service.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"

namespace engine {

// One running engine: time, input, the scene, routines, tweens, the log and the services.
// There is one current runtime per process (tests make and drop them one after another);
// game code reaches it through Runtime::Get().
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Get();
  static Runtime* TryGet();

  Time& time() { return time_; }
  Input& input() { return input_; }
  Screen& screen() { return screen_; }
  Log& log() { return log_; }
  Scene& scene() { return *scene_; }
  RoutineScheduler& routines() { return routines_; }
  TweenManager& tweens() { return tweens_; }

  template <class T>
  T& AddService(std::unique_ptr<T> service) {
    T& ref = *service;
    services_.push_back(std::move(service));
    byType_[std::type_index(typeid(T))] = &ref;
    return ref;
  }
  template <class T>
  T* GetService() const {
    auto it = byType_.find(std::type_index(typeid(T)));
    return it == byType_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Runs one frame of `delta` seconds; `realtime` is the real clock (the fixed clock when headless).
  void Step(float delta, double realtime);
  // Steps at the fixed rate until `frames` frames have run (tests).
  void StepFrames(int frames, int fps = 60);
  void StepSeconds(double seconds, int fps = 60);

  // Application events, sent to the components and then to the services (which flush storage).
  void Pause(bool paused);
  void Focus(bool focused);
  // The quit event, then the whole scene is torn down and the services shut down.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  // Asks the frame loop to stop after this frame; the process then exits with the status.
  void RequestQuit(int exitCode = 0) {
    quitRequested_ = true;
    if (exitCode != 0) exitCode_ = exitCode;
  }
  int exitCode() const { return exitCode_; }

 private:
  Time time_;
  Input input_;
  Screen screen_;
  Log log_;
  RoutineScheduler routines_{time_};
  TweenManager tweens_;
  std::unique_ptr<Scene> scene_;
  std::vector<std::unique_ptr<Service>> services_;
  std::unordered_map<std::type_index, Service*> byType_;
  Runtime* previous_ = nullptr;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  bool shutDown_ = false;
};

}  // namespace engine
