// A number text reads back as the QString it was given, whether it holds
// the text as a small number or keeps a QString of its own, and its
// conversions answer as QString's do.
#include "data/NumberText.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

const QString kTexts[] = {
    QString(),
    QStringLiteral("0"),
    QStringLiteral("7"),
    QStringLiteral("60"),
    QStringLiteral("255"),                 // the largest held number
    QStringLiteral("256"),                 // the smallest kept as a text
    QStringLiteral("007"),                 // a leading zero is not QString::number's
    QStringLiteral("00"),
    QStringLiteral("-3"),
    QStringLiteral("+5"),
    QStringLiteral(" 5"),
    QStringLiteral("14.5"),
    QStringLiteral("1e1"),
    QStringLiteral("abc"),
    QStringLiteral("\u0661\u0662"),        // Arabic-Indic digits: not held
    QStringLiteral("пятнадцать"),
    QStringLiteral("\u4E00"),
    QStringLiteral("123456789012345678901234567890"),
};

TEST(NumberText, ReadsAsTheTextItWasGiven)
{
    for (const QString& given : kTexts) {
        SCOPED_TRACE(given.toStdString());
        NumberText t;
        t = given;
        EXPECT_EQ(t.text(), given);
        EXPECT_EQ(t.isEmpty(), given.isEmpty());
        EXPECT_EQ(t.size(), given.size());
        EXPECT_EQ(t.toStdString(), given.toStdString());
        EXPECT_TRUE(t == given);
        const QByteArray latin1 = given.toLatin1();
        if (QString::fromLatin1(latin1) == given) {
            EXPECT_TRUE(t == QLatin1String(latin1));
        }
        for (int base : {10, 16}) {
            bool ok = false, qok = false;
            EXPECT_EQ(t.toInt(&ok, base), given.toInt(&qok, base)) << "base " << base;
            EXPECT_EQ(ok, qok) << "base " << base;
        }
        bool ok = false, qok = false;
        EXPECT_EQ(t.toDouble(&ok), given.toDouble(&qok));
        EXPECT_EQ(ok, qok);
        const QString& asQString = t;  // what callers taking a const QString& see
        EXPECT_EQ(asQString, given);
    }
}

TEST(NumberText, CopiesAndMovesKeepTheirOwnText)
{
    for (const QString& given : kTexts) {
        SCOPED_TRACE(given.toStdString());
        NumberText original(given);
        NumberText copy(original);
        NumberText assigned;
        assigned = QStringLiteral("999");
        assigned = original;
        original = QStringLiteral("12");  // the copies keep what they had
        EXPECT_EQ(copy.text(), given);
        EXPECT_EQ(assigned.text(), given);
        EXPECT_EQ(original.text(), QStringLiteral("12"));
        EXPECT_TRUE(copy == assigned);

        NumberText moved(std::move(copy));
        EXPECT_EQ(moved.text(), given);
        NumberText target(QStringLiteral("abc"));
        target = std::move(moved);
        EXPECT_EQ(target.text(), given);

        // Given its own text back, or assigned to itself, it stays as it was.
        target = target.text();
        EXPECT_EQ(target.text(), given);
        NumberText& same = target;
        target = same;
        EXPECT_EQ(target.text(), given);
    }
}

TEST(NumberText, EqualTextsCompareEqualHoweverHeld)
{
    EXPECT_TRUE(NumberText(QStringLiteral("60")) == NumberText(QStringLiteral("60")));
    EXPECT_FALSE(NumberText(QStringLiteral("60")) == NumberText(QStringLiteral("060")));
    EXPECT_FALSE(NumberText(QStringLiteral("0")) == NumberText());
    EXPECT_TRUE(NumberText(QStringLiteral("300")) == QLatin1String("300"));
    EXPECT_TRUE(NumberText(QStringLiteral("60")) != QLatin1String("61"));
}

}  // namespace
