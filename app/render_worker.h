// Rendering off the user-interface thread. A request carries a copy of the
// view and the attribute tables; one worker thread draws the newest request
// into an image (in bands, with a helper thread for each further core)
// while the window goes on, and hands the picture and its draw results back
// on the window's thread. A newer request stops the one being
// drawn: only the newest picture is ever finished.
#pragma once

#include <QImage>
#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "model/jw_data.h"
#include "render/attributes.h"
#include "render/render_scene.h"
#include "viewer/view_transform.h"

struct TRenderRequest {
  std::uint64_t generation = 0;
  TViewFrame frame;       // in logical pixels
  double pixelRatio = 1;  // device pixels per logical pixel
  TgraAttribute attributes;
  TRenderMode mode = TRenderMode::Screen;
};

struct TRenderResult {
  std::uint64_t generation = 0;
  TViewFrame frame;
  QImage image;  // device pixels, its device pixel ratio set
  TDrawResults edf;
  double milliseconds = 0;
};

class TRenderWorker {
 public:
  using TDone = std::function<void(TRenderResult)>;
  // The model must stay unchanged while a request may run: call
  // CancelAndWait before changing it. done runs on context's thread.
  TRenderWorker(const TJwData& jw, QObject* context, TDone done);
  ~TRenderWorker();
  TRenderWorker(const TRenderWorker&) = delete;
  TRenderWorker& operator=(const TRenderWorker&) = delete;

  void Request(TRenderRequest request);
  // Drops the waiting request, stops the running one and returns once the
  // worker is idle.
  void CancelAndWait();

 private:
  void Run();
  TRenderResult Render(const TRenderRequest& r);

  const TJwData& jw_;
  QObject* context_;
  TDone done_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::optional<TRenderRequest> pending_;
  bool busy_ = false;
  bool quit_ = false;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
