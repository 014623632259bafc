#include "framework/ShellDrop.h"

#include <shellapi.h>

#include <map>
#include <memory>

#include "framework/Clipboard.h"
#include "framework/Control.h"

namespace fw {

namespace {

// An area is a window or a control (which may have no window of its own).
struct AreaKey {
    const void* area;
    bool control;
    auto operator<=>(const AreaKey&) const = default;
};

struct Receivers {
    struct Area {
        const void* owner;
        HWND top;
        std::shared_ptr<TShellDropHandler> handler;
    };
    std::map<AreaKey, std::vector<Area>> areas;  // the latest registration last
    std::map<HWND, std::shared_ptr<TShellDropHandler>> fallbacks;
    std::map<HWND, int> hooked;  // top-level window -> number of areas and fallbacks on it
};

Receivers& State() {
    static Receivers r;
    return r;
}

// Kept as a filter of the framework's (not a common-controls subclass): every message to the
// top-level window passes through it, and under Wine a subclass costs a server round trip each.
bool TopLevelFilter(HWND hwnd, UINT msg, WPARAM wParam, LPARAM, LRESULT& result) {
    if (msg == WM_DROPFILES) {
        DeliverShellDrop(hwnd, reinterpret_cast<HDROP>(wParam));
        result = 0;
        return true;
    }
    if (msg == WM_NCDESTROY) {
        State().hooked.erase(hwnd);
        State().fallbacks.erase(hwnd);
    }
    return false;
}

HWND TopLevelOf(HWND hwnd) { return hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr; }

void Hook(HWND top) {
    if (!top) return;
    if (State().hooked[top]++ == 0) {
        AddMessageFilter(top, &State(), TopLevelFilter);
        DragAcceptFiles(top, TRUE);
    }
}

void Unhook(HWND top) {
    auto it = State().hooked.find(top);
    if (it == State().hooked.end()) return;
    if (--it->second > 0) return;
    State().hooked.erase(it);
    if (IsWindow(top)) {
        DragAcceptFiles(top, FALSE);
        RemoveMessageFilter(top, &State());
    }
}

// The innermost visible window of top at a point in top's client coordinates.
HWND InnermostAt(HWND top, POINT client) {
    HWND current = top;
    POINT pt = client;
    for (;;) {
        HWND child = ChildWindowFromPointEx(current, pt, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (!child || child == current) return current;
        MapWindowPoints(current, child, &pt, 1);
        current = child;
    }
}

}  // namespace

namespace {

void Register(AreaKey key, HWND top, const void* owner, TShellDropHandler handler) {
    auto handlerPtr = std::make_shared<TShellDropHandler>(std::move(handler));
    std::vector<Receivers::Area>& entries = State().areas[key];
    for (Receivers::Area& e : entries) {
        if (e.owner == owner) {
            e.handler = handlerPtr;
            return;
        }
    }
    entries.push_back({owner, top, handlerPtr});
    Hook(top);
}

void Unregister(AreaKey key, const void* owner) {
    auto it = State().areas.find(key);
    if (it == State().areas.end()) return;
    std::vector<Receivers::Area>& entries = it->second;
    for (auto e = entries.begin(); e != entries.end(); ++e) {
        if (e->owner != owner) continue;
        HWND top = e->top;
        entries.erase(e);
        if (entries.empty()) State().areas.erase(it);
        Unhook(top);
        return;
    }
}

std::shared_ptr<TShellDropHandler> HandlerOf(AreaKey key) {
    auto it = State().areas.find(key);
    return it != State().areas.end() && !it->second.empty() ? it->second.back().handler : nullptr;
}

}  // namespace

void RegisterShellDropArea(HWND area, const void* owner, TShellDropHandler handler) {
    if (!area || !handler) return;
    Register({area, false}, TopLevelOf(area), owner, std::move(handler));
}

void UnregisterShellDropArea(HWND area, const void* owner) { Unregister({area, false}, owner); }

void RegisterShellDropArea(TControl* area, const void* owner, TShellDropHandler handler) {
    TControl* host = area ? area->Host() : nullptr;
    if (!host || !handler) return;
    Register({area, true}, TopLevelOf(host->Handle()), owner, std::move(handler));
}

void UnregisterShellDropArea(TControl* area, const void* owner) { Unregister({area, true}, owner); }

void SetShellDropFallback(HWND topLevel, TShellDropHandler handler) {
    auto& fallbacks = State().fallbacks;
    bool known = fallbacks.count(topLevel) != 0;
    if (!handler) {
        if (known) {
            fallbacks.erase(topLevel);
            Unhook(topLevel);
        }
        return;
    }
    fallbacks[topLevel] = std::make_shared<TShellDropHandler>(std::move(handler));
    if (!known) Hook(topLevel);
}

bool DeliverShellDrop(HWND topLevel, HDROP drop) {
    TFileDropData data = ReadFileDrop(drop);
    DragFinish(drop);
    POINT pt{data.X, data.Y};
    std::vector<std::wstring>& files = data.Files;
    if (files.empty()) return false;

    std::shared_ptr<TShellDropHandler> handler;
    // Up from the innermost window by windows until one is a control's, then by controls: a
    // control without a window lies between its windowed children and its host.
    const HWND innermost = InnermostAt(topLevel, pt);
    TControl* control = nullptr;
    for (HWND h = innermost; h && !handler; h = h == topLevel ? nullptr : GetParent(h)) {
        handler = HandlerOf({h, false});
        control = TControl::FromHandle(h);
        if (!handler && control) {
            // On the window's own area: the windowless control there comes first.
            if (h == innermost) {
                POINT inside = pt;
                MapWindowPoints(topLevel, h, &inside, 1);
                control = control->ControlAt(inside);
            }
            for (TControl* c = control; c && !handler; c = c->Parent()) {
                handler = HandlerOf({c, true});
                if (!handler && c->Handle()) handler = HandlerOf({c->Handle(), false});
                if (c->Handle() == topLevel) break;
            }
            break;
        }
    }
    if (!handler) {
        auto it = State().fallbacks.find(topLevel);
        if (it != State().fallbacks.end()) handler = it->second;
    }
    if (!handler) return false;
    (*handler)(files);
    return true;
}

}  // namespace fw
