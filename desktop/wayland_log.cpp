/*
 * Receives the Wayland library's log lines. It drops them while quiet, holds them while the
 * display opens, and otherwise prints them unchanged.
 */
#include "desktop/wayland_log.h"

#include "desktop/held_messages.h"

#include <atomic>
#include <cstdio>

namespace desktop {
namespace {

std::atomic<bool> silenced = false;

} // namespace

void takeWaylandLog(const char* format, va_list arguments)
{
    if (silenced)
        return;
    char line[1024];
    // Longer lines are cut to 1023 characters.
    std::vsnprintf(line, sizeof line, format, arguments);
    // Trimming drops the newline, which replay adds back.
    if (holdWhileOpening({QtWarningMsg, {}, QString::fromLocal8Bit(line).trimmed(), true}))
        return;
    std::fputs(line, stderr);
}

void setWaylandLogQuiet(bool quiet)
{
    silenced = quiet;
}

} // namespace desktop
