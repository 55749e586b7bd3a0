/*
 * Runs drawings through the recogniser and scores the candidates against the character in the file
 * name. The recogniser keeps its state in globals, so RunDrawing overwrites what the previous
 * drawing left, and anything wanted from that state must be read before the next call.
 * OpenDatabase fills the arrays that KanjiText reads; without them candidates become "#number"
 * texts, which can't equal an expected character.
 */
#include "DrawingEvaluation.h"

#include "data/DataModule.h"
#include "data/KanjiArrays.h"
#include "platform/db/Database.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecogniserState.h"

#include <QRegularExpression>

#include <algorithm>

using namespace recogniser;

namespace wkseval {

QString ExpectedCharacter(const QString& fileName)
{
    // The first group takes all it can, so only the last "-digits" is cut off: "人-s2-01.wks"
    // captures "人-s2", four code points, and is turned down below.
    static const QRegularExpression judgedName(QStringLiteral("^(.+)-\\d+\\.wks$"));
    const QRegularExpressionMatch m = judgedName.match(fileName);
    if (!m.hasMatch())
        return {};
    const QString expected = m.captured(1);
    return expected.toUcs4().size() == 1 ? expected : QString();
}

RecognitionResult RunDrawing(const pad::Drawing& d, bool asLoaded, std::map<int, int>* kindCounts,
                             const std::function<void(int stroke)>& afterStroke)
{
    QuilloFieldWidth = d.fieldWidth;
    QuilloFieldHeight = d.fieldHeight;
    if (asLoaded) {
        pad::LoadDrawingIntoPad(d);
        return CurrentRecognitionResult();
    }
    ClearPadState();
    DrawingSize = QuilloFieldWidth - 1;   // as the pad starts
    DrawingUnit = DrawingSize / 20;
    for (const auto& stroke : d.strokes) {
        // Points beyond the capacity are dropped, and the pen buffer is filled from index 1.
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        // Tells whether the stroke became an element: a count going from 2 to 3 reads the kind in
        // backup 3, while one that stays at 2 is counted under kind 0.
        const int before = PadElementCount;
        ProcessFinishedStroke();
        // The backup holds the kind as classified, before any merge of the run.
        if (kindCounts)
            ++(*kindCounts)[PadElementCount > before ? int(PadElementBackup[PadElementCount].Kind) : 0];
        if (afterStroke)
            afterStroke(int(&stroke - d.strokes.data()) + 1);
    }
    return CurrentRecognitionResult();
}

QString KanjiText(int number)
{
    // The range is tested first, so the array is never read outside 1..KanjiArrayCapacity.
    if (number >= 1 && number <= KanjiArrayCapacity && KanjiCodePoints[number] > 0)
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(&KanjiCodePoints[number]), 1);
    return QStringLiteral("#%1").arg(number);
}

QStringList CandidateTexts(const RecognitionResult& r, int limit)
{
    QStringList out;
    for (size_t i = 0; i < r.candidateKanji.size() && int(i) < limit; ++i)
        out << KanjiText(r.candidateKanji[i]);
    return out;
}

bool OpenDatabase(TTheDataModule& module, const QString& path, QString* message)
{
    try {
        db::Connection& conn = module.FDConnection;
        conn.setDatabasePath(path);
        conn.connect();
        FormKanjiArray(conn, false);
        FormRadicalArray(conn);
        // Set only after the loading, so an exception leaves the global pointer as it was. Only
        // the address is kept: the module must outlive every later run.
        TheDataModule = &module;
        return true;
    } catch (const db::Error& e) {
        if (message)
            *message = e.message();
        return false;
    }
}

void Score::add(const QStringList& candidates, const QString& expected)
{
    if (expected.isEmpty())
        return;
    ++judged;
    if (candidates.isEmpty())
        ++none;
    // The position is -1 when the character is missing. The counts nest: position 0 raises all
    // three, position 6 only top10.
    const int at = int(candidates.indexOf(expected));
    if (at == 0)
        ++top1;
    if (at >= 0 && at < 5)
        ++top5;
    if (at >= 0 && at < 10)
        ++top10;
}

void Score::add(const Score& other)
{
    judged += other.judged;
    top1 += other.top1;
    top5 += other.top5;
    top10 += other.top10;
    none += other.none;
}

}  // namespace wkseval
