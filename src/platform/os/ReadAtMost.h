#pragma once
// Reads a device's bytes up to a cap. QIODevice::read(n) reserves all n
// bytes before it reads any: a cap of megabytes then costs megabytes for a
// file of a few kilobytes, and a freed block that big also lifts the C
// library's threshold for mapping blocks apart, so later pictures and arrays
// stay resident in the heap after they are freed. This takes room from the
// known size, or in growing steps from a device without one.

#include <QByteArray>

class QIODevice;

// What the device yields from its current position, never more than
// maxBytes + 1 bytes: a result longer than maxBytes tells that the device
// holds more than the cap. Empty at the end of the data or on an error.
QByteArray ReadAtMost(QIODevice& device, qint64 maxBytes);
