#pragma once
// The web addresses the program opens: look-ups of a kanji on outside
// services, and the program's own pages (site, blog, donation page ...).
// The program's own addresses are settings with empty defaults, read from
// the optional file web-pages.txt of the data folder ("key = address" per
// line); the command of a page with no address opens nothing.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>

namespace webpages {

// Look-ups of a kanji (the tags of the web-search menu items).
enum LookUp : int { Wikipedia = 1, YahooJapan = 2, YahooJapanDictionary = 3 };
// The address of a look-up for a kanji character; invalid for a tag with
// no service (3: that service no longer answers such addresses). The kanji
// is percent-encoded.
QUrl KanjiLookUpUrl(int tag, const QString& kanjiCharacter);

// The program's own pages by the tag of the control that asks.
enum Page : int {
    Donation = 1, Website = 2, Blog = 3, Online = 5, Android = 6, IPhone = 7, WindowsPhone = 8,
    MacLinux = 9, Samsung = 10, Facebook = 11, VKontakte = 12,
    Contact = 13  // the contact e-mail ("email = name@host"), kept as a mailto: address
};
// The key of a page in web-pages.txt ("donation", "site" ...), empty for an unknown tag.
QString PageKey(int tag);

class Addresses {
public:
    // Lines "key = address"; "#" starts a comment. Only http and https
    // addresses with a host are taken; anything else is reported in
    // `rejected` and left empty.
    static Addresses Parse(const QStringList& lines, QStringList* rejected = nullptr);
    // web-pages.txt of a folder; none when the file is missing or too big.
    static Addresses ReadFromFolder(const QString& folder, QStringList* rejected = nullptr);

    void set(int tag, const QUrl& url);
    // The address of a page for an edition: the blog and VKontakte pages
    // belong to the Russian edition, and the Mac/Linux item of the other
    // edition opens the site. Invalid when the page has no address.
    QUrl address(int tag, bool russianEdition) const;
    bool has(int tag, bool russianEdition) const { return address(tag, russianEdition).isValid(); }

private:
    std::map<int, QUrl> m_urls;
};

// The program-wide addresses (read at start).
Addresses& ProgramAddresses();

// The proposed file name of a kanji picture: the first alternative of the
// nick with a capital letter and ".bmp"; "kanji" for an empty nick.
QString ProposedPictureName(const QString& nick, bool russianEdition);

}  // namespace webpages
