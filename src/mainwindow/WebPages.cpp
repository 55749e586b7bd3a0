/*
 * Keeps the addresses of the program's own pages, builds look-up addresses for a kanji and
 * proposes file names for its picture. Lines of web-pages.txt go through Addresses::Parse, which
 * finds the page by its key and stores the address under the page's tag if it passes the check for
 * that kind. Addresses::address later applies the edition's rules and returns an invalid QUrl
 * where there is nothing to open.
 */
#include "mainwindow/WebPages.h"

#include "data/SmallTextFile.h"
#include "toolkit/TextHelpers.h"

#include <QDir>
#include <QRegularExpression>

namespace webpages {

namespace {
// One table for both directions: PageKey goes from tag to key, Parse from key to tag. No tag is 0,
// which Parse uses for an unknown key.
const std::pair<int, const char*> kKeys[] = {
    {Donation, "donation"}, {Website, "site"},        {Blog, "blog"},          {Online, "online"},
    {Android, "android"},   {IPhone, "iphone"},       {WindowsPhone, "windowsphone"},
    {MacLinux, "maclinux"}, {Samsung, "samsung"},     {Facebook, "facebook"},  {VKontakte, "vk"},
    {Contact, "email"},
};

// The host is tested separately, because a QUrl can be valid without one.
bool webAddress(const QUrl& u) {
    const QString s = u.scheme().toLower();
    return u.isValid() && (s == QLatin1String("http") || s == QLatin1String("https")) && !u.host().isEmpty();
}

// One plain address, nothing a mail program would read as more fields.
bool mailAddress(const QUrl& u) {
    // The host part needs at least one dot, and a comma or a second "@" fails the match, so the
    // path holds a single recipient.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    return u.isValid() && u.scheme() == QLatin1String("mailto") && plain.match(u.path()).hasMatch() &&
           !u.hasQuery() && !u.hasFragment();
}

bool acceptable(int tag, const QUrl& u) { return tag == Contact ? mailAddress(u) : webAddress(u); }
}  // namespace

QUrl KanjiLookUpUrl(int tag, const QString& kanji) {
    if (kanji.isEmpty()) return {};
    // The UTF-8 bytes are escaped: 字 becomes %E5%AD%97. Strict parsing then takes the address as
    // built, without repairing it.
    const QString k = QString::fromLatin1(QUrl::toPercentEncoding(kanji));
    switch (tag) {
    case Wikipedia: return QUrl(QStringLiteral("https://ja.wikipedia.org/wiki/") + k, QUrl::StrictMode);
    case YahooJapan:
        return QUrl(QStringLiteral("https://search.yahoo.co.jp/search?p=") + k +
                        QStringLiteral("&ei=UTF-8&fr=top_ga1&x=wrt"),
                    QUrl::StrictMode);
    default: return {};
    }
}

QString PageKey(int tag) {
    for (const auto& [t, k] : kKeys)
        if (t == tag) return QString::fromLatin1(k);
    return {};
}

Addresses Addresses::Parse(const QStringList& lines, QStringList* rejected) {
    Addresses a;
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const int eq = line.indexOf(QLatin1Char('='));
        // Without "=" eq is -1 and left(-1) returns the whole line; the value stays empty and the
        // line is rejected below. Only the first "=" splits, so an address may contain more of
        // them.
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = eq < 0 ? QString() : line.mid(eq + 1).trimmed();
        int tag = 0;
        for (const auto& [t, k] : kKeys)
            if (key == QLatin1String(k)) tag = t;
        const QUrl url(tag == Contact ? QStringLiteral("mailto:") + value : value, QUrl::StrictMode);
        if (tag == 0 || !acceptable(tag, url)) {
            // A rejected line leaves an address taken earlier for the same key in place; a later
            // good line replaces it.
            if (rejected) *rejected << line;
            continue;
        }
        a.m_urls[tag] = url;
    }
    return a;
}

Addresses Addresses::ReadFromFolder(const QString& folder, QStringList* rejected) {
    const SmallTextFile f = ReadSmallTextFile(QDir(folder).filePath(QStringLiteral("web-pages.txt")), 64 * 1024);
    // The caller gets an empty set, and nothing is added to `rejected`.
    if (f.status != SmallFileStatus::Read) return {};
    return Parse(f.lines, rejected);
}

// An address that fails the check removes the stored one, so an empty QUrl clears a page.
void Addresses::set(int tag, const QUrl& url) {
    if (acceptable(tag, url)) m_urls[tag] = url;
    else m_urls.erase(tag);
}

QUrl Addresses::address(int tag, bool russianEdition) const {
    if (!russianEdition && (tag == Blog || tag == VKontakte)) return {};
    // The tag is changed before the search, so an address set for MacLinux is used by the Russian
    // edition alone.
    if (!russianEdition && tag == MacLinux) tag = Website;
    const auto it = m_urls.find(tag);
    return it == m_urls.end() ? QUrl() : it->second;
}

Addresses& ProgramAddresses() {
    static Addresses a;
    return a;
}

// A blank nick returns at once, without an extension; a nick that turns blank during the clean-up
// below gets the same word with ".bmp".
QString ProposedPictureName(const QString& nick, bool russianEdition) {
    if (nick.trimmed().isEmpty()) return QStringLiteral("kanji");
    QString s = russianEdition ? ConvertDoubledQuotes(nick, false) : nick;
    s = CapitalizeFirstLetter(FirstAlternative(s)).trimmed();
    if (!s.isEmpty()) s[0] = s[0].toUpper();  // Cyrillic too
    // The name is a file name: no folder separators or characters the
    // file systems refuse.
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : s)
        if (bad.contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    s = s.trimmed();
    if (s.isEmpty()) s = QStringLiteral("kanji");
    return s + QStringLiteral(".bmp");
}

}  // namespace webpages
