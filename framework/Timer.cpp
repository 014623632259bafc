#include "framework/Timer.h"

#include <map>

namespace fw {

static std::map<UINT_PTR, TTimer*>& Timers() {
    static std::map<UINT_PTR, TTimer*> timers;
    return timers;
}

TTimer::~TTimer() { Stop(); }

void TTimer::SetInterval(UINT ms) {
    if (interval_ == ms) return;
    interval_ = ms;
    if (enabled_) {
        Stop();
        Start();
    }
}

void TTimer::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled_)
        Start();
    else
        Stop();
}

void TTimer::Start() {
    if (interval_ == 0) return;
    id_ = SetTimer(nullptr, 0, interval_, TimerProc);
    if (id_) Timers()[id_] = this;
}

void TTimer::Stop() {
    if (!id_) return;
    KillTimer(nullptr, id_);
    Timers().erase(id_);
    id_ = 0;
}

void CALLBACK TTimer::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    auto it = Timers().find(id);
    if (it == Timers().end()) return;
    TTimer* t = it->second;
    if (t->enabled_ && t->OnTimer) t->OnTimer(t);
}

}  // namespace fw
