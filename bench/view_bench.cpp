// view_bench DRAWING...: drives the real view page offscreen through twenty
// view operations per drawing (wheel steps, pan drags, zoom boxes,
// rotations, layer clicks, keys and a resize) and measures how the window
// fares while the worker draws: the longest stall of the event loop and the
// time until each operation's final picture is on screen. With no argument
// it takes flat10 and flat100 from scratch/. One line per drawing:
//   view DRAWING max_stall_ms=N median_final_ms=N max_final_ms=N
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/view_page.h"
#include "viewer/layer_states.h"

namespace {

// The event loop is sampled this often; a sample that comes late by more
// than this shows a stall.
constexpr int kHeartbeatMs = 2;
// An operation whose picture has not arrived after this long has failed.
constexpr int kPictureTimeoutMs = 60000;

// How late the event loop came back, at most, while it ran.
class StallMeter {
 public:
  StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const double now = static_cast<double>(clock_.nsecsElapsed()) / 1e6;
      maxGap_ = std::max(maxGap_, now - last_);
      last_ = now;
    });
  }
  void Start() {
    clock_.start();
    last_ = 0;
    maxGap_ = 0;
    timer_.start(kHeartbeatMs);
  }
  double MaxStallMs() const { return std::max(0.0, maxGap_ - kHeartbeatMs); }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  double last_ = 0;
  double maxGap_ = 0;
};

void Wheel(QWidget* w, QPoint at, int delta) {
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(w, &e);
}

void Drag(QWidget* w, Qt::MouseButton b, QPoint from, QPoint to) {
  QTest::mousePress(w, b, Qt::NoModifier, from);
  for (int i = 1; i <= 4; ++i) QTest::mouseMove(w, from + (to - from) * i / 4);
  QTest::mouseRelease(w, b, Qt::NoModifier, to);
}

TLayButton* LayerButton(TViewPage& page, int tag) {
  for (TLayButton* b : page.JLP->findChildren<TLayButton*>()) {
    if (b->Tag() == tag) return b;
  }
  return nullptr;
}

std::vector<std::function<void(TViewPage&)>> Operations() {
  using P = TViewPage&;
  const auto key = [](int k) { return [k](P p) { QTest::keyClick(p.JWP, static_cast<Qt::Key>(k)); }; };
  const auto layer = [](int tag) { return [tag](P p) { QTest::mouseClick(LayerButton(p, tag), Qt::LeftButton); }; };
  return {
      [](P p) { Wheel(p.JWP, QPoint(400, 300), 120); },
      [](P p) { Wheel(p.JWP, QPoint(900, 500), 120); },
      [](P p) { Wheel(p.JWP, QPoint(640, 400), -120); },
      [](P p) { Drag(p.JWP, Qt::LeftButton, QPoint(600, 400), QPoint(700, 450)); },
      [](P p) { Drag(p.JWP, Qt::LeftButton, QPoint(300, 300), QPoint(200, 250)); },
      [](P p) { Drag(p.JWP, Qt::RightButton, QPoint(400, 300), QPoint(700, 500)); },  // zoom to the box
      [](P p) { Drag(p.JWP, Qt::RightButton, QPoint(700, 500), QPoint(400, 300)); },  // zoom out
      [](P p) { Drag(p.JWP, Qt::RightButton, QPoint(400, 500), QPoint(700, 300)); },  // the whole drawing
      [](P p) { Drag(p.JWP, Qt::RightButton, QPoint(700, 300), QPoint(400, 500)); },  // the whole paper
      [](P p) {
        p.SetMode(kDspRotate);
        Drag(p.JWP, Qt::LeftButton, QPoint(1000, 400), QPoint(900, 150));
      },
      [](P p) {
        Drag(p.JWP, Qt::LeftButton, QPoint(640, 400), QPoint(645, 404));  // straightens the view
        p.SetMode(kDspMove);
      },
      layer(kLayTagLayerFirst + 1),
      layer(kLayTagLayerFirst + 1),
      layer(kLayTagGroupAll),
      layer(kLayTagGroupAll),
      [](P p) { Wheel(p.JWP, QPoint(640, 400), 120); },
      key(Qt::Key_Left),
      key(Qt::Key_Plus),
      [](P p) { p.resize(1000, 700); },
      key(Qt::Key_Home),
  };
}

bool WaitForPicture(const TViewPage& page) {
  return QTest::qWaitFor([&] { return !page.JWP->Rendering(); }, kPictureTimeoutMs);
}

// One drawing: opened and fitted first (not measured), then the operations.
bool Measure(const std::string& file) {
  TViewPage page;
  page.resize(1280, 880);
  page.show();
  if (!QTest::qWaitForWindowExposed(&page)) return false;
  if (!page.JWP->Open(std::filesystem::path(file).u16string())) {
    std::fprintf(stderr, "view_bench: cannot open %s\n", file.c_str());
    return false;
  }
  page.JLP->LayBtnDisp(true);
  page.JWP->View.dispZoomPap();
  if (!WaitForPicture(page)) return false;

  StallMeter stalls;
  stalls.Start();
  std::vector<double> finals;
  for (const auto& op : Operations()) {
    QElapsedTimer t;
    t.start();
    op(page);
    QTest::qWait(1);  // lets a resize reach the view
    if (!WaitForPicture(page)) {
      std::fprintf(stderr, "view_bench: no picture within %d ms\n", kPictureTimeoutMs);
      return false;
    }
    finals.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  std::sort(finals.begin(), finals.end());
  const double median = (finals[finals.size() / 2] + finals[(finals.size() - 1) / 2]) / 2;
  std::printf("view %s max_stall_ms=%.0f median_final_ms=%.0f max_final_ms=%.0f\n",
              QFileInfo(QString::fromStdString(file)).completeBaseName().toStdString().c_str(), stalls.MaxStallMs(),
              median, finals.back());
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::vector<std::string> files(argv + 1, argv + argc);
  if (files.empty()) {
    for (const char* name : {"flat10.jww", "flat100.jww"}) {
      const std::filesystem::path p = std::filesystem::path(TOVIK_SCRATCH_DIR) / name;
      if (std::filesystem::exists(p)) {
        files.push_back(p.string());
      } else {
        std::fprintf(stderr, "view_bench: %s not found (see bench/README.md)\n", p.c_str());
      }
    }
  }
  bool ok = true;
  for (const std::string& f : files) ok = Measure(f) && ok;
  return ok ? 0 : 1;
}
