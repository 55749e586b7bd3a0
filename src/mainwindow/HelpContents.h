#pragma once
// The help's table of contents, its special documents and the folder of
// each interface language. The pages themselves are data/help/<lang>/*.htm,
// shipped inside the executable (":/data/help/<lang>/").

#include <QString>
#include <QStringList>

#include <span>

namespace help {

struct ContentsItem {
    int number;        // the item's own number (also its page number on load)
    int level;         // 0 top, 1 and 2 nested under the item above
    const char* page;  // page and anchor
    const char* english;
    const char* russian;
    const char* italian;
};
// The 62 items in tree order.
std::span<const ContentsItem> Contents();

// The special documents of the combo box: document index, page, combo index.
struct SpecialDocument {
    int index;
    const char* page;
    int comboIndex;
};
std::span<const SpecialDocument> SpecialDocuments();
const SpecialDocument* SpecialDocumentOf(int index);
const SpecialDocument* SpecialDocumentOfPage(const QString& page);

// The pages a load turns into a narrow document of their own, wherever they
// were reached from (a link, back and forward): the frame's tag and the
// combo line (index in the full list of ComboItems) they take. The
// sponsorship page is not among them: it is also a chapter of the Russian
// contents, and only ShowIt opens it as a document.
struct LoadedDocument {
    const char* page;
    int tag;
    int comboIndex;
};
const LoadedDocument* LoadedDocumentOfPage(const QString& page);

// The combo box items in order: tag (document index, 0 the detailed help) and captions.
struct ComboItem {
    int tag;
    const char* english;
    const char* russian;
    const char* italian;
};
std::span<const ComboItem> ComboItems();
// Combo lines an edition does not offer: the licence agreement in the
// Russian edition, the sponsorship page in the other one and in a packaged build.
bool ComboItemDropped(int tag, bool russianEdition, bool packaged);

// Items hidden in an edition (the acknowledgements and the donation page in
// one, the comparison page in the other).
bool ItemHidden(int number, bool russianEdition);

// The caption of an item or combo line in an interface language.
QString Caption(const char* english, const char* russian, const char* italian, int language);

// The page name of an address: the part after its last "/" or "\", anchor kept.
QString PageNameOf(const QString& address);
// The item whose page is the page name, -1 when none.
int ItemOfPage(const QString& pageName);
// The items to expand so that item `number` shows (its parents, outermost first).
QList<int> ParentsOf(int number);

// The folder of the pages: "ru" in the Russian edition whatever the
// interface language; else "it" when the Italian help is asked for (the
// Italian data with its "Aiuto in italiano" box ticked), else "en".
QString LanguageFolder(bool russianEdition, bool italianHelp);
// The language of the combo box's lines and the contents: Russian in the
// Russian edition whatever the interface language, else Italian or English.
int CaptionLanguage(bool russianEdition, int interfaceLanguage);
// The resource folder of a language, ending in "/".
QString HelpDirectory(const QString& languageFolder);

// Every page and anchor the program names: the contents, the special
// documents and the context chapters of the help buttons.
QStringList ContextChapters();
QStringList AllNamedPages();

}  // namespace help
