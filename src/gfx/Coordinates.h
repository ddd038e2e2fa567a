#pragma once
// Positions and sizes read from outside (form descriptions, stored layouts) are kept within
// what a window system addresses (16 bits on X11), so that no edge computed from them
// overflows.
namespace lindora {

inline constexpr int MaxCoordinate = 32767;
constexpr int clampCoordinate(int v) { return v < -MaxCoordinate ? -MaxCoordinate : v > MaxCoordinate ? MaxCoordinate : v; }
// A size or an offset that is never negative.
constexpr int clampExtent(int v) { return v < 0 ? 0 : v > MaxCoordinate ? MaxCoordinate : v; }

}  // namespace lindora
