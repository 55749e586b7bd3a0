#pragma once
#include <QString>

namespace testsupport {

// A small edition database holding the five probed tables with their marker
// rows, enough for the start-up code.
struct FixtureOptions {
    bool elementsMarkerLast = true;
    bool withUnfolded = true;
    QString kanjiTableName = QStringLiteral("Kanji");
};
void makeFixture(const QString& path, const FixtureOptions& o = {});

}  // namespace testsupport
