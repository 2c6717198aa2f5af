#pragma once
// PC key codes the game's key handlers receive.
namespace pellam::engine::key {

inline constexpr int Shift = 16;
inline constexpr int Ctrl = 17;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int Space = 32;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
inline constexpr int Z = 90;
inline constexpr int F1 = 112;  // F1..F7 are 112..118

// Bits of the shift state passed with every key event.
inline constexpr int ShiftMask = 1;
inline constexpr int CtrlMask = 2;
inline constexpr int AltMask = 4;

}  // namespace pellam::engine::key
