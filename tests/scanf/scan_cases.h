// Running one scanf case through every source: the slots the conversions
// store into, and how a slot reads back as text for the comparison.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include <cstdarg>
#include "brt_stdio.h"

constexpr unsigned char FILL = 0xAA;
constexpr int SLOTS = 4;

struct slots {
    alignas(8) unsigned char at[SLOTS][64];
    slots() { std::memset(at, FILL, sizeof at); }
};

// kind: i int, h short, y signed char, q long long, Q unsigned long long,
// t text in the engine's own width, W wide text, B byte text, f float,
// d double. A "!" after a value marks bytes stored past its width.
inline std::string render(const unsigned char *p, char kind, bool wide_engine) {
    static const unsigned char fill4[4] = {FILL, FILL, FILL, FILL};
    if (std::memcmp(p, fill4, 2) == 0 && kind != 'B' && kind != 't') return "-";
    char buf[64];
    switch (kind) {
    case 'i': {
        int v;
        std::memcpy(&v, p, 4);
        return std::to_string(v);
    }
    case 'y':
        return std::to_string(static_cast<signed char>(p[0])) + (p[1] == FILL ? "" : "!");
    case 'q':
    case 'Q': {
        long long v;
        std::memcpy(&v, p, 8);
        std::string t = kind == 'q' ? std::to_string(v) : std::to_string(static_cast<unsigned long long>(v));
        return t + (p[8] == FILL ? "" : "!");
    }
    case 'h': {
        short v;
        std::memcpy(&v, p, 2);
        return std::to_string(v) + (p[2] == FILL && p[3] == FILL ? "" : "!");
    }
    case 'f': {
        float v;
        std::memcpy(&v, p, 4);
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf + std::string(p[4] == FILL ? "" : "!");
    }
    case 'd': {
        double v;
        std::memcpy(&v, p, 8);
        std::snprintf(buf, sizeof buf, "%g", v);
        return buf;
    }
    default: break;
    }
    // Text: units up to the fill, the terminator shown as |0.
    int unit = kind == 'W' || (kind == 't' && wide_engine) ? 2 : 1;
    std::string s;
    for (int i = 0; i < 60; i += unit) {
        unsigned u = unit == 2 ? p[i] | p[i + 1] << 8 : p[i];
        if (u == (unit == 2 ? 0xAAAAu : FILL)) break;
        if (u == 0) return s + "|0";
        s += u < 0x80 ? static_cast<char>(u) : '?';
    }
    return s.empty() ? "-" : s;
}

inline std::wstring widen(const char *s) {
    std::wstring w;
    for (; *s; ++s) w += static_cast<wchar_t>(static_cast<unsigned char>(*s));
    return w;
}
