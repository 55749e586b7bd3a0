#pragma once
// The Windows version tests have no meaning here. The callers only use them
// to enable features of modern systems, so a current system is reported.
inline bool IsWindowsVersionOrGreater(int /*major*/, int /*minor*/, int /*servicePackMinor*/) { return true; }
inline bool IsWindows10OrGreater() { return IsWindowsVersionOrGreater(10, 0, 0); }
