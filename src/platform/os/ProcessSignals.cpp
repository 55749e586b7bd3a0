/*
 * Sets the signal to ignored for the whole process.
 */
#include "platform/os/ProcessSignals.h"

#include <csignal>

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }
