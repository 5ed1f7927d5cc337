/*
 * Averages engine timings and activity counts over a time window and passes each finished summary
 * to a sink. EndFrame is meant to be called once after each frame: it adds that frame's figures to
 * sum_, and once the window has lasted long enough divides them by the frame count, keeps the
 * result in last_ and starts afresh. The engine's measuring is switched on for this object's
 * lifetime, so the runtime must outlive it.
 */
#include "engine/runtime/FrameStats.h"

#include <cstdio>

#include "engine/runtime/Runtime.h"

namespace ml {
namespace {

std::string Format(const char* format, double value) {
  char text[32];
  // snprintf cuts a longer text at 31 characters rather than overrun the buffer.
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::string FrameStats::Summary::ToLine() const {
  std::string line = "fps " + Format("%.1f", Fps()) + " | cpu " + Format("%.1f", meanCpu.Total() * 1e6) + " us:";
  for (size_t i = 0; i < meanCpu.seconds.size(); ++i) {
    line += ' ';
    line += FrameSectionName(static_cast<FrameSection>(i));
    line += ' ' + Format("%.1f", meanCpu.seconds[i] * 1e6);
  }
  line += " | draws " + Format("%.0f", drawCalls);
  line += " | tweens " + Format("%.0f", tweens) + " (+" + Format("%.0f", sleepingTweens) + " asleep)";
  line += " animators " + Format("%.1f", animators);
  line += " particleSystems " + Format("%.1f", particleSystems);
  line += " behaviours " + Format("%.0f", behaviours);
  return line;
}

FrameStats::FrameStats(Runtime& runtime, DrawCalls drawCalls, Sink sink, double windowSeconds)
    : runtime_(runtime), drawCalls_(std::move(drawCalls)), sink_(std::move(sink)), windowSeconds_(windowSeconds) {
  runtime_.GetEngine().SetMeasuring(true);
}

FrameStats::~FrameStats() { runtime_.GetEngine().SetMeasuring(false); }

void FrameStats::EndFrame(double now) {
  if (!started_) {
    // The first frame ran before anything was measured.
    started_ = true;
    windowStart_ = now;
    return;
  }
  const FrameTiming& t = runtime_.GetEngine().LastFrameTiming();
  for (size_t i = 0; i < t.seconds.size(); ++i) sum_.meanCpu.seconds[i] += t.seconds[i];
  ++sum_.frames;
  sum_.drawCalls += drawCalls_ ? drawCalls_() : 0;
  sum_.tweens += static_cast<double>(runtime_.Tweens().AdvancedLastUpdate());
  sum_.sleepingTweens += static_cast<double>(runtime_.Tweens().SleepingCount());
  sum_.animators += static_cast<double>(runtime_.Animation().AnimatorsUpdatedLastFrame());
  sum_.particleSystems += static_cast<double>(runtime_.Animation().ParticleSystemsSteppedLastFrame());
  sum_.behaviours += static_cast<double>(runtime_.GetWorld().UpdatingBehaviourCount());
  // The window closes on the first frame at or past its length, so it can run over: frames 0.4 s
  // apart with a 1 s window close it at 1.2 s after three frames, and seconds records 1.2.
  if (now - windowStart_ < windowSeconds_) return;

  Summary s = sum_;
  const double n = static_cast<double>(s.frames);
  // n is at least 1, as this frame was counted above. The sums become per-frame means here, while
  // frames itself stays a total.
  for (double& v : s.meanCpu.seconds) v /= n;
  for (double* v : {&s.drawCalls, &s.tweens, &s.sleepingTweens, &s.animators, &s.particleSystems, &s.behaviours})
    *v /= n;
  s.seconds = now - windowStart_;
  last_ = s;
  sum_ = {};
  windowStart_ = now;
  if (sink_) sink_(last_);
}

}  // namespace ml
