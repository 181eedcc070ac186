// SPDX-FileCopyrightText: 2026 The Réfraction developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the two start-up harnesses share: the platform they start on, and the
// report they print right after their window's first paint (the time since
// the process started and the peak resident memory so far), after which the
// event loop ends.

#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace startup {

// The offscreen platform unless QT_QPA_PLATFORM names another one; before the
// application object is made.
inline void choosePlatform() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Microseconds since the process started. REFRACTION_START_US, the
// launcher's real-time clock in microseconds since the epoch read just before
// it started this program, counts the loading of the shared libraries too.
// Without it, the kernel's start time of the process serves, at its
// clock-tick resolution (usually 10 ms).
inline double microsecondsSinceStart() {
    timespec now{};
    if (const char* start = std::getenv("REFRACTION_START_US")) {
        clock_gettime(CLOCK_REALTIME, &now);
        const double nowUs =
            static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
        return nowUs - std::strtod(start, nullptr);
    }
    // Field 22 of /proc/self/stat, after the command name in parentheses
    // (which may hold spaces): the start in clock ticks since boot.
    std::ifstream statFile("/proc/self/stat");
    std::string stat;
    std::getline(statFile, stat);
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 22; ++i) {
        fields >> field;
    }
    double ticks = 0;
    fields >> ticks;
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double nowUs =
        static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
    return nowUs - ticks * 1e6 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A field of /proc/self/status in KiB ("VmHWM", the peak resident memory;
// "RssAnon", "RssFile", what is resident now of the process's own memory and
// of mapped files, libraries and fonts among them); -1 where it is not there.
inline long statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    const std::string key = field + ':';
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
        }
    }
    return -1;
}

// Watches a top-level widget. Its first paint event starts the pass that
// paints the window and its children and then flushes the frame; the zero
// timer runs once that pass is over, and prints
//   first_paint_us=<microseconds> peak_rss_kib=<KiB> anon_kib=<KiB> file_kib=<KiB>
// then ends the event loop.
class FirstPaint : public QObject {
  public:
    explicit FirstPaint(QWidget& window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] {
                const double us = microsecondsSinceStart();
                std::printf("first_paint_us=%.0f peak_rss_kib=%ld anon_kib=%ld file_kib=%ld\n", us,
                            statusKiB("VmHWM"), statusKiB("RssAnon"), statusKiB("RssFile"));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return false;
    }

  private:
    bool seen_ = false;
};

}  // namespace startup
