#include "platform/os/ReadAtMost.h"

#include <QIODevice>

#include <algorithm>
#include <limits>

namespace {
constexpr qint64 kFirstStep = 64 * 1024;
}

QByteArray ReadAtMost(QIODevice& device, qint64 maxBytes)
{
    const qint64 cap = std::clamp<qint64>(maxBytes, 0, std::numeric_limits<qint64>::max() - 1) + 1;
    QByteArray out;
    qint64 step = kFirstStep;
    // A file's size is known: one more byte than is left finds a file that
    // grew since, and a size of 0 (as /proc reports) reads on in steps.
    if (!device.isSequential()) {
        const qint64 left = device.size() - device.pos();
        if (left >= 0) step = left + 1;
    }
    while (out.size() < cap) {
        const qint64 at = out.size();
        const qint64 want = std::min(step, cap - at);
        out.resize(at + want);
        const qint64 got = device.read(out.data() + at, want);
        out.resize(at + std::max<qint64>(got, 0));
        if (got <= 0) break;
        // A short read from a file is its end; a pipe yields what it has.
        if (got < want && !device.isSequential()) break;
        step = std::max(kFirstStep, out.size());  // room doubles with what came
    }
    if (out.capacity() - out.size() > 4096) out.squeeze();
    return out;
}
