/*
 * Runs the render worker's thread. Request replaces the one waiting request and raises stop_. Run
 * takes requests one at a time under the mutex and draws each one. It posts the picture to
 * context's thread only if no newer request or cancel arrived during the draw. CancelAndWait and
 * the destructor use the same flags and wait on idle_ or on the join.
 */
#include "app/render_worker.h"

#include <QElapsedTimer>

#include <cmath>

#include "render/qt/band_render.h"

TRenderWorker::TRenderWorker(const TJwData& jw, QObject* context, TDone done)
    : jw_(jw), context_(context), done_(std::move(done)), thread_([this] { Run(); }) {}

TRenderWorker::~TRenderWorker() {
  {
    std::lock_guard lock(mutex_);
    quit_ = true;
    // quit_ is set under the lock so Run's wait sees it, and stop_ ends any draw in progress
    // before the join.
    pending_.reset();
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void TRenderWorker::Request(TRenderRequest request) {
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(request);
    stop_ = true;  // the picture being drawn is already out of date
  }
  wake_.notify_all();
}

void TRenderWorker::CancelAndWait() {
  std::unique_lock lock(mutex_);
  pending_.reset();
  stop_ = true;
  // Returns at once when nothing is being drawn; otherwise waits until Run clears busy_.
  idle_.wait(lock, [this] { return !busy_; });
}

void TRenderWorker::Run() {
  for (;;) {
    TRenderRequest r;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return quit_ || pending_.has_value(); });
      if (quit_) return;
      r = std::move(*pending_);
      pending_.reset();
      // stop_ is cleared only when a request is taken, so a Request made during the draw leaves it
      // raised.
      stop_ = false;
      busy_ = true;
    }
    TRenderResult result = Render(r);
    bool wanted;
    {
      std::lock_guard lock(mutex_);
      // If stop_ was raised during the draw, the result is dropped and the loop goes on to the
      // pending request, if any.
      wanted = !stop_;
      busy_ = false;
    }
    idle_.notify_all();
    if (wanted) {
      QMetaObject::invokeMethod(
          context_, [done = done_, result = std::move(result)]() mutable { done(std::move(result)); },
          Qt::QueuedConnection);
    }
  }
}

TRenderResult TRenderWorker::Render(const TRenderRequest& r) {
  QElapsedTimer timer;
  timer.start();
  TRenderResult out;
  out.generation = r.generation;
  out.frame = r.frame;
  // The picture is drawn in device pixels: the same window at the device's
  // finer scale.
  TDspView device = r.frame.view;
  // For example, 800 x 600 logical pixels at ratio 1.5 become 1200 x 900, and each side is never
  // less than 1.
  device.DspWidth = std::max(1, static_cast<int>(std::lround(r.frame.view.DspWidth * r.pixelRatio)));
  device.DspHeight = std::max(1, static_cast<int>(std::lround(r.frame.view.DspHeight * r.pixelRatio)));
  device.DspScale = r.frame.view.DspScale * r.pixelRatio;
  // Passing &stop_ lets the renderer see a stop while it is drawing.
  TRenderContext context{device, &r.attributes, &jw_.RefList, &stop_};
  context.pixelRatio = r.pixelRatio;
  out.image = RenderSceneImage(jw_, context, r.frame.angleDeg, r.mode, RenderThreads(), out.edf);
  out.image.setDevicePixelRatio(r.pixelRatio);
  out.milliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  return out;
}
