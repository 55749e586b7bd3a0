/*
 * Answers yes-or-no questions about readings and kanji numbers from tables fixed in the code, and
 * folds kana for comparison. Each word table is a hash set built once, on the first call that
 * needs it, and then shared by later calls; the kanji numbers are a sorted array searched by
 * halving. Nothing is normalised before a lookup, so case, long vowels and the way of transcribing
 * must already match an entry. Apart from building the sets, the functions change no state and can
 * be called in any order.
 */
#include "toolkit/SpecialReadings.h"

#include <QSet>

#include <algorithm>
#include <array>

namespace {

// Each pointer must lead to a zero-terminated UTF-16 text, as fromUtf16 is given no length. A word
// listed twice does no harm, since the set keeps it once.
QSet<QString> wordSet(std::initializer_list<const char16_t*> words)
{
    QSet<QString> set;
    set.reserve(qsizetype(words.size()));
    for (const char16_t* w : words)
        set.insert(QString::fromUtf16(w));
    return set;
}

// Every accepted spelling needs an entry of its own: "gyou", "gyo:" and "gyoo" are three entries
// for one sound, and "гё:" is a fourth. A new reading therefore has to be added in each spelling
// that callers may pass.
const QSet<QString>& onList()
{
    // A function-local static is filled on the first call and not at program start, and the
    // language guarantees that this happens once even when threads arrive together.
    static const QSet<QString> set = wordSet({
        u"an", u"atsu", u"atu", u"baku", u"ban", u"batu", u"batsu", u"bi", u"boku", u"bo", u"bou",
        u"bo:", u"boo", u"bon", u"botsu", u"botu", u"bu", u"buku", u"buu", u"bu:", u"bun", u"bei",
        u"ben", u"betu", u"betsu", u"byuu", u"byu:", u"byaku", u"cha", u"wai", u"wan", u"in",
        u"otu", u"otsu", u"ga", u"gaku", u"gan", u"gatu", u"gatsu", u"gyou", u"gyo:", u"gyoo",
        u"gyoku", u"gi", u"gin", u"go", u"gou", u"go:", u"goo", u"goku", u"gon", u"gu", u"guu",
        u"gu:", u"gun", u"gei", u"geki", u"gen", u"getu", u"getsu", u"gyuu", u"gyu:", u"gyaku",
        u"da", u"dai", u"dan", u"datu", u"datsu", u"deki", u"za", u"zai", u"zan", u"zatu",
        u"zatsu", u"jan", u"jo", u"joku", u"jin", u"jitu", u"jitsu", u"zo:", u"zoku", u"zon",
        u"zu", u"ze", u"zei", u"zen", u"zetu", u"zetsu", u"jun", u"juku", u"jutsu", u"jutu",
        u"zyo", u"zyoku", u"zyun", u"zyutu", u"ja", u"zya", u"jaku", u"zyaku", u"do", u"dou",
        u"doo", u"do:", u"den", u"dei", u"kan", u"kyo", u"kyou", u"kyoo", u"kyo:", u"kyoku",
        u"kin", u"kichi", u"kiti", u"kitu", u"kitsu", u"kon", u"kotsu", u"kotu", u"kun", u"ken",
        u"ketu", u"ketsu", u"kya", u"kyaku", u"kyu:", u"man", u"myou", u"myoo", u"myo:", u"min",
        u"moku", u"mon", u"men", u"metsu", u"metu", u"myaku", u"nyou", u"nyo:", u"nyoo", u"nyo",
        u"niku", u"niki", u"nin", u"nichi", u"niti", u"nei", u"nyaku", u"nen", u"netsu", u"netu",
        u"nyuu", u"nyu:", u"on", u"pon", u"rai", u"raku", u"ran", u"rati", u"rachi", u"ratsu",
        u"ratu", u"ryo", u"ryou", u"ryoo", u"ryo:", u"ryoku", u"ri", u"riki", u"riku", u"ritu",
        u"ritsu", u"ro", u"rou", u"roo", u"ro:", u"roku", u"ron", u"ru", u"rui", u"rei", u"reki",
        u"ren", u"ryuu", u"ryu:", u"ryaku", u"san", u"satu", u"satsu", u"shu", u"sho", u"sho:",
        u"syo", u"syo:", u"shoku", u"syoku", u"shi", u"si", u"shin", u"sin", u"shichi", u"sichi",
        u"shiti", u"siti", u"shitsu", u"sitsu", u"shitu", u"situ", u"soku", u"son", u"sun",
        u"setsu", u"setu", u"sen", u"shuku", u"syuku", u"shun", u"syun", u"shutsu", u"syutsu",
        u"shutu", u"syutu", u"sha", u"sya", u"tan", u"cho", u"tyo", u"chou", u"tyou", u"cho:",
        u"tyo:", u"choo", u"tyoo", u"choku", u"tyoku", u"chiku", u"tiku", u"chitsu", u"titsu",
        u"chitu", u"titu", u"totsu", u"totu", u"tei", u"teki", u"tetsu", u"tetu", u"chuu",
        u"tyuu", u"chu", u"tyu", u"chu:", u"tyu:", u"chaku", u"tyaku", u"un", u"fu:", u"fuu",
        u"futsu", u"fun", u"han", u"hei", u"hin", u"hoku", u"hon", u"hotu", u"hotsu", u"heki",
        u"hen", u"hyaku", u"tsuu", u"tuu", u"tsu:", u"tu:", u"ei", u"eki", u"etu", u"etsu", u"yui",
        // Cyrillic
        u"ан", u"ацу", u"бан", u"баку", u"бацу", u"би", u"боку", u"бо", u"бо:", u"бон", u"боцу",
        u"бу", u"буку", u"бу:", u"бун", u"бэй", u"бэи", u"бэн", u"бэцу", u"бю:", u"бяку", u"вай",
        u"ваи", u"ван", u"ин", u"оцу", u"га", u"гаку", u"ган", u"гацу", u"гё:", u"гёку", u"ги",
        u"гин", u"го", u"го:", u"гоку", u"гон", u"гу", u"гу:", u"гун", u"гэй", u"гэи", u"гэки",
        u"гэн", u"гэцу", u"гю:", u"гяку", u"да", u"дай", u"даи", u"дан", u"дацу", u"дза",
        u"дзай", u"дзаи", u"дзан", u"дзацу", u"дзян", u"дзё", u"дзёку", u"дзин", u"дзицу",
        u"дзо:", u"дзоку", u"дзон", u"дзу", u"дзэ", u"дзэй", u"дзэи", u"дзэн", u"дзэцу", u"дзюн",
        u"дзюцу", u"дзюку", u"дзя", u"дзяку", u"до", u"до:", u"дэки", u"дэн", u"дэй", u"дэи",
        u"деки", u"кан", u"кё", u"кё:", u"кёку", u"кин", u"кити", u"кицу", u"кон", u"коцу",
        u"кун", u"кэн", u"кэцу", u"кю:", u"кя", u"кяку", u"ман", u"мё:", u"мин", u"моку", u"мон",
        u"мэн", u"мэцу", u"мяку", u"нё:", u"нё", u"ники", u"нику", u"нин", u"нити", u"нэй",
        u"нэи", u"няку", u"нэн", u"нэцу", u"ню:", u"он", u"пон", u"рай", u"раи", u"раку", u"ран",
        u"рати", u"рацу", u"рё", u"рё:", u"рёку", u"ри", u"рики", u"рику", u"рицу", u"ро", u"ро:",
        u"року", u"рон", u"ру", u"руи", u"руй", u"рэй", u"рэи", u"рэки", u"рэн", u"рю:", u"ряку",
        u"сан", u"сацу", u"сю", u"сё", u"сё:", u"сёку", u"си", u"син", u"сити", u"сицу", u"соку",
        u"сон", u"сун", u"сэцу", u"сэн", u"сюку", u"сюн", u"сюцу", u"ся", u"тан", u"тё", u"тё:",
        u"тёку", u"тику", u"тицу", u"тоцу", u"тэй", u"тэи", u"тэки", u"тэцу", u"тю", u"тю:",
        u"тя", u"тяку", u"ун", u"фун", u"фу:", u"фуцу", u"хан", u"хин", u"хоку", u"хон", u"хоцу",
        u"хэй", u"хэи", u"хэки", u"хэн", u"хяку", u"цу:", u"эй", u"эи", u"эки", u"эцу", u"юй",
        u"юи",
    });
    return set;
}

// Mixed spellings are entries too: "tsutsu", "tutu", "tsutu" and "tutsu" all stand here, because a
// typed reading may change its system halfway. In Cyrillic, a final i can appear as both й and и,
// as in "куй" and "куи".
const QSet<QString>& kunList()
{
    static const QSet<QString> set = wordSet({
        u"aki", u"tsuku", u"tuku", u"miki", u"suki", u"saki", u"kaki", u"kachi", u"kati",
        u"sachi", u"sati", u"shiku", u"siku", u"taki", u"tako", u"tachi", u"tati", u"toki",
        u"naki", u"naku", u"machi", u"mati", u"yaki", u"waki", u"nuu", u"uki", u"uku", u"kui",
        u"tsuki", u"tuki", u"tsutsu", u"tutu", u"tsutu", u"tutsu", u"nui", u"nuki", u"nuku",
        u"muku", u"mutsu", u"mutu", u"hiki", u"hiku", u"michi", u"miti", u"yuki", u"yuku", u"ogi",
        u"obi",
        // Cyrillic
        u"аки", u"цуку", u"мики", u"суки", u"саки", u"каки", u"кати", u"сати", u"сику", u"таки",
        u"тако", u"тати", u"токи", u"наки", u"наку", u"мати", u"яки", u"ваки", u"нуу", u"уки",
        u"уку", u"куй", u"куи", u"цуки", u"цуцу", u"нуи", u"нуки", u"нуку", u"муку", u"муцу",
        u"хики", u"хику", u"мити", u"юки", u"юку", u"оби", u"оги",
    });
    return set;
}

// The nasal before b, m or p is listed as both n and m in Latin letters, as in "funpun" and
// "fumpun", because the lookup does not treat the two as equal.
const QSet<QString>& notKunList()
{
    static const QSet<QString> set = wordSet({
        u"ui", u"mochi", u"kasu", u"sasa", u"kato", u"tata", u"kuku", u"mosu", u"bakubaku",
        u"chichi", u"titi", u"hihi", u"kisu", u"chimi", u"timi", u"mine", u"henpen", u"hempen",
        u"funpun", u"fumpun", u"hinpin", u"himpin", u"denpu:", u"dempu:", u"denpuu", u"dempuu",
        u"banban", u"bamban", u"manman", u"mamman", u"gifu", u"unnun", u"chi", u"ti", u"shii",
        u"sii",
        // Cyrillic
        u"уй", u"уи", u"моти", u"касу", u"саса", u"като", u"тата", u"мосу", u"куку",
        u"бакубаку", u"тити", u"хихи", u"кису", u"тими", u"минэ", u"ти", u"хэмпэн", u"дэмпу:",
        u"дэмпуу", u"фумпун", u"бамбан", u"мамман", u"гифу", u"уннун", u"сии",
    });
    return set;
}

// The numbers must stay in ascending order and the array size must follow their count. Too many
// numbers do not compile; too few leave zeros at the end, which break the order and trip the
// static_assert below.
constexpr std::array<int, 91> kSpecialKanji = {
    57, 58, 182, 215, 219, 228, 286, 293, 331, 341, 430, 539, 584, 600, 630, 649, 734, 744,
    763, 818, 821, 936, 954, 995, 1039, 1097, 1128, 1158, 1162, 1168, 1199, 1207, 1232, 1235,
    1290, 1334, 1415, 1418, 1451, 1494, 1528, 1592, 1603, 1659, 1675, 1698, 1722, 1738, 1746,
    1824, 1894, 1950, 2031, 2063, 2064, 2100, 2115, 2135, 2179, 2181, 2206, 2218, 2266, 2305,
    2338, 2379, 2399, 2417, 2446, 2482, 2525, 2537, 2582, 2606, 2624, 2636, 2674, 2680, 2703,
    2716, 2717, 2748, 2767, 2771, 2798, 2835, 2837, 2877, 2897, 2933, 3875,
};
// binary_search gives wrong answers on unsorted data without any sign of it, so a number put in
// the wrong place stops the build instead.
static_assert(std::is_sorted(kSpecialKanji.begin(), kSpecialKanji.end()));

}  // namespace

// The view is copied into a QString because the set is keyed by QString. An empty reading is in no
// list and gives false.
bool IsSpecialOnReading(QStringView Reading)
{
    return onList().contains(Reading.toString());
}

// The whole text is compared, not its tail: "tsuki" is found, "mitsuki" is not. A caller holding a
// longer reading has to cut out the ending first.
bool IsSpecialKunEnding(QStringView Reading)
{
    return kunList().contains(Reading.toString());
}

// Widens IsSpecialOnReading without touching its list, so "mei" gives true here and false there.
bool IsSpecialReadingOrMei(QStringView Reading)
{
    // "man" and "ман" are in the On list as well; the overlap changes nothing, as either set is
    // enough.
    static const QSet<QString> extra = wordSet({u"mei", u"mai", u"man", u"sei", u"ka", u"u", u"so:",
                                                u"мэй", u"май", u"ман", u"сэй", u"ка", u"у", u"со:"});
    const QString r = Reading.toString();
    return onList().contains(r) || extra.contains(r);
}

// Repetition is not worked out from the text: "sasa" is true because it is listed, "mimi" is false
// because it is not, and "mine" is true although nothing in it repeats.
bool IsDoubledReading(QStringView Reading)
{
    return notKunList().contains(Reading.toString());
}

// Takes at most seven comparisons or so for the 91 numbers. Zero, negative and too large numbers
// need no check beforehand; they are simply not found.
bool IsSpecialKanjiNumber(int KanjiNumber)
{
    return std::binary_search(kSpecialKanji.begin(), kSpecialKanji.end(), KanjiNumber);
}

// "gozaimasu" counts anywhere in the text, so "arigato:gozaimasu" is true; the other three must be
// the entire reading, so "ichibamachi" is false.
bool IsReadingException(QStringView Reading)
{
    return Reading.contains(u"gozaimasu") || Reading == u"ichiba" || Reading == u"chirigaku"
           || Reading == u"ryo:shu:sho";
}

// Folds がっこう to がつこう. Both sides of a comparison have to pass through it, or a text with っ would
// never equal its folded partner.
QString FixSmallTsuInKana(QStringView Kana)
{
    QString out;
    out.reserve(Kana.size());
    for (QChar c : Kana) {
        // The dot is dropped and not replaced, so ア・イ becomes アイ and the result can be shorter
        // than the input.
        if (c.unicode() == 0x30FB)
            continue;
        // Only the hiragana small tsu is folded; the katakana ッ has another code and passes
        // unchanged.
        out.append(c.unicode() == 0x3063 ? QChar(0x3064) : c);
    }
    return out;
}
