#pragma once

struct KomutSatiri;

// The windowed station on the running QApplication: one instance per user, the splash
// while it starts, then the main window with its login. Returns the exit code.
int pencereliCalistir(const KomutSatiri &komut);
