#pragma once
#include <windows.h>
#include <cstdio>
inline void TMark(const char* what) {
    static FILE* f = nullptr;
    static bool tried = false;
    if (!tried) { tried = true; wchar_t p[260]; if (GetEnvironmentVariableW(L"TARVO_T", p, 260)) f = _wfopen(p, L"a"); }
    if (!f) return;
    FILETIME c, e, k, u, now;
    GetProcessTimes(GetCurrentProcess(), &c, &e, &k, &u);
    GetSystemTimePreciseAsFileTime(&now);
    auto v = [](FILETIME t) { return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
    fprintf(f, "%s %.1f\n", what, (v(now) - v(c)) / 10000.0);
    fflush(f);
}
