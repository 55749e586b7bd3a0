/*
 * Builds the small databases the editor tests work on and turns a database into text for
 * comparison. The maker gets the KANJIDIC fixtures from the source tree and a few EDICT lines
 * written here, which are first converted to EUC-JP. It writes a master and an edition, and their
 * paths are handed back only if it finishes. It also needs the decomposition data, so a test asks
 * for those first and skips itself without them.
 */
#include "MasterFixture.h"

#include "editor/DefaultDatabase.h"
#include "editor/DefaultDecompositions.h"
#include "platform/db/Database.h"

#include "common/TestSupport.h"

#include <QDir>
#include <QFile>

#include <iconv.h>

namespace testsupport {

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray eucJp(const QString& text) {
    QByteArray in = text.toUtf8();
    // Twice the UTF-8 size is ample: あ takes three bytes there and two in EUC-JP. iconv counts ol
    // down as it writes, so 14 bytes of room less the 12 left gives a length of 2.
    QByteArray out(in.size() * 2 + 8, '\0');
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    char* ip = in.data();
    size_t il = size_t(in.size());
    char* op = out.data();
    size_t ol = size_t(out.size());
    iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(ol));
    return out;
}

}  // namespace

bool DecompositionDataInstalled() {
    return editor::MissingDecompositionSources(editor::DefaultDecompositionSources()).isEmpty();
}

FixtureMaster MakeFixtureMaster(const QString& folder, editor::Edition edition, QString* why) {
    FixtureMaster f;
    editor::DefaultDatabaseOptions o;
    o.edition = edition;
    o.outPath = QDir(folder).filePath(edition == editor::Edition::Velmora ? u("maker/velmora.db") : u("maker/zorvane.db"));
    o.masterPath = QDir(folder).filePath(u("RUZEZAZ.db"));
    o.kanjidic2Xml = fileBytes(sourcePath(u("tests/fixtures/kanjidic/small_kanjidic2.xml")));
    o.kanjidicPath = sourcePath(u("tests/fixtures/kanjidic/small_kanjidic"));
    o.words.edict = eucJp(u("　？？？ /EDICT header/\n亜 [あ] /(pref) Asia/(P)/\n唖然 [あぜん] /(adj-t) dumbfounded/\n"
                            "あい /(n) love/\n娃 [あい] /(n) beautiful/\n亜亜 [ああ] /(n) twice Asia/\n"));
    try {
        editor::DefaultDatabaseReport report;
        editor::MakeDefaultDatabase(o, report);
    } catch (const std::exception& e) {
        // The paths are still unset here, so an empty master tells the caller of the failure even
        // when why is null.
        if (why) *why = QString::fromUtf8(e.what());
        return f;
    }
    f.master = o.masterPath;
    f.edition = o.outPath;
    return f;
}

QString DumpDatabase(const QString& path) {
    db::Connection c({u("DriverID=SQLite"), u("Database=") + path});
    c.connect(false);
    QString out;
    QStringList tables = c.tableNames();
    tables.sort();
    for (const QString& t : tables) {
        db::Cursor schema(c, u("Select sql from sqlite_master where name=?"), {t});
        out += schema.field(0).asString() + u("\n");
        db::Cursor indexes(c, u("Select sql from sqlite_master where type='index' and tbl_name=? order by name"), {t});
        for (indexes.first(); !indexes.eof(); indexes.next()) out += indexes.field(0).asString() + u("\n");
        // A quote inside a quoted SQL name is written twice, so a"b becomes "a""b".
        QString quoted = t;
        quoted.replace(u("\""), u("\"\""));
        db::Statement st(c, u("Select * from \"") + quoted + u("\" order by rowid"));
        while (st.step()) {
            for (int i = 0; i < st.columnCount(); ++i) {
                const QVariant v = st.columnValue(i);
                // The type name keeps a number 5 and a text '5' apart, which would read the same
                // as plain text.
                out += QString::fromLatin1(v.typeName() ? v.typeName() : "null") + u(":") + v.toString() + u("|");
            }
            out += u("\n");
        }
    }
    return out;
}

}  // namespace testsupport
