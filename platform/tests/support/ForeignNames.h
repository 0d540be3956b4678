// Test support: names, as UTF-8 on disk, whose letters Windows-1252 lacks. Inside the programs
// each such letter would become "?" and name another file, so every program refuses them.
#pragma once

namespace test_support {

inline constexpr const char* kPolishName = "\xC5\x81\xC3\xB3" "d\xC5\xBA"; // Ł, ó, d, ź
inline constexpr const char* kGreekName = "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1";
inline constexpr const char* kJapaneseName = "\xE6\x97\xA5\xE6\x9C\xAC";

} // namespace test_support
