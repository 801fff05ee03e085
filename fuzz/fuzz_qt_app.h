#pragma once

// A QCoreApplication for targets whose code runs Qt event loops or timers,
// made once before the first input.

#include <QCoreApplication>

inline void Make_Fuzz_App(int* argc, char*** argv) {
    static QCoreApplication app(*argc, *argv);
}
