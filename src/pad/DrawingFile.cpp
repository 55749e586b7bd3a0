/*
 * Turns pen drawings into a small text format and back, and moves them between that form and the
 * recogniser's pad. Reading goes from file to bytes to a list of strokes, and any error in a
 * stroke gives up the whole drawing with a message in three languages. Saving collects the strokes
 * from the pad's global arrays, formats them and writes the file in one call. Loading replays each
 * stroke through the recogniser's steps as if it had just been drawn, then runs recognition once
 * over the result. The pad side works on shared global state, so loading replaces whatever the pad
 * held.
 */
#include "pad/DrawingFile.h"

#include "data/ProgramState.h"
#include "platform/os/ReadAtMost.h"
#include "platform/os/WholeFileWrite.h"
#include "recogniser/ChainSteps.h"
#include "recogniser/PadServices.h"
#include "recogniser/PadStateOps.h"
#include "recogniser/RecognitionChain.h"
#include "recogniser/strokes/StrokeCompletion.h"
#include "recogniser/strokes/StrokeDirection.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace pad {

using namespace recogniser;

namespace {

// Starts from a fresh result, so a failed read hands back a message and none of the strokes parsed
// before the error.
DrawingReadResult fail(const QString& message)
{
    DrawingReadResult r;
    r.message = message;
    return r;
}

QString notADrawing()
{
    return Tr3(QStringLiteral("Это не файл рисунка: в нём нет ни черт, ни строки «.»."),
               QStringLiteral("This is not a drawing file: it holds neither strokes nor the closing \".\" line."),
               QStringLiteral("Questo non è un file di disegno: non contiene né tratti né la riga \".\" finale."));
}

QString damaged(const QString& ru, const QString& en, const QString& it)
{
    return Tr3(QStringLiteral("Файл рисунка повреждён: ") + ru, QStringLiteral("The drawing file is damaged: ") + en,
               QStringLiteral("Il file di disegno è danneggiato: ") + it);
}

// Past what a person draws: the file may be whole, but the pad takes no more.
QString tooLarge(const QString& ru, const QString& en, const QString& it)
{
    return Tr3(QStringLiteral("Рисунок слишком велик для планшета: ") + ru,
               QStringLiteral("The drawing is too large for the pad: ") + en,
               QStringLiteral("Il disegno è troppo grande per il pad: ") + it);
}

// A decimal integer, optionally negative, within the coordinate bound.
bool parseCoordinate(const QByteArray& s, int& value)
{
    // Seven characters at most keep the sum below ten million, so it cannot overflow before the
    // bound is checked.
    if (s.isEmpty() || s.size() > 7)
        return false;
    int i = 0;
    bool negative = false;
    if (s[0] == '-') {
        negative = true;
        i = 1;
        if (s.size() == 1)
            return false;
    }
    long v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    // The bound is on the magnitude, so it holds alike for both signs. "-12" gives -12, while "-",
    // "+5" and " 5" are refused; on refusal the caller's value stays untouched.
    if (v > MaxCoordinate)
        return false;
    value = int(negative ? -v : v);
    return true;
}

// A piece of the file fit to show in a message: printable ASCII only.
QString excerpt(const QByteArray& bytes)
{
    QString s;
    for (char c : bytes.left(24))
        s += (c >= 0x20 && c < 0x7f) ? QChar::fromLatin1(c) : QChar(u'?');
    return s;
}

bool parseField(const QByteArray& line, int& w, int& h)
{
    // "Field 300x200" leaves "300x200", which gives 300 and 200. Only the outer blanks are
    // trimmed: "300 x 200" is refused, because a coordinate may hold no spaces.
    const QByteArray rest = line.mid(6).trimmed();   // after "Field "
    const int x = rest.indexOf('x');
    if (x <= 0)
        return false;
    int a = 0, b = 0;
    if (!parseCoordinate(rest.left(x), a) || !parseCoordinate(rest.mid(x + 1), b))
        return false;
    if (a < 1 || b < 1 || a > 10000 || b > 10000)
        return false;
    // Written only once both numbers have passed, so a bad line never leaves half a size behind.
    w = a;
    h = b;
    return true;
}

}  // namespace

DrawingReadResult ParseDrawing(const QByteArray& text)
{
    if (text.size() > MaxFileBytes)
        return fail(damaged(QStringLiteral("он слишком велик."), QStringLiteral("it is too large."),
                            QStringLiteral("è troppo grande.")));
    // Splitting at the line feed and dropping one trailing carriage return accepts both kinds of
    // line ending.
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // The header lines are passed over like any line that is not a stroke:
    // a file without them still loads.
    DrawingReadResult r;
    Drawing& d = r.drawing;
    bool ended = false;
    for (int li = 0; li < lines.size() && !ended; ++li) {
        const QByteArray& line = lines[li];
        // Whatever follows the closing line is not looked at.
        if (line == ".") {
            ended = true;
            break;
        }
        if (line.startsWith("Field ")) {
            d.hasField = parseField(line, d.fieldWidth, d.fieldHeight);
            // An unreadable size does not fail the drawing. The default is set again here because
            // an earlier "Field" line may already have changed the values.
            if (!d.hasField) {
                d.fieldWidth = 236;
                d.fieldHeight = 236;
            }
            continue;
        }
        // As the pad has always read them: other lines are passed over.
        if (line.size() < 2 || line[0] != 'S')
            continue;
        // Strokes are numbered by their order in the file, starting at 1; the number written on
        // the stroke's own line is not read.
        const int strokeNumber = int(d.strokes.size()) + 1;
        if (strokeNumber > MaxStrokesRead)
            return fail(tooLarge(QStringLiteral("в нём больше %1 черт.").arg(MaxStrokesRead),
                                QStringLiteral("it holds more than %1 strokes.").arg(MaxStrokesRead),
                                QStringLiteral("contiene più di %1 tratti.").arg(MaxStrokesRead)));
        if (li + 1 >= lines.size() || lines[li + 1].isEmpty() || lines[li + 1] == ".")
            return fail(damaged(QStringLiteral("у черты %1 нет точек.").arg(strokeNumber),
                                QStringLiteral("stroke %1 has no points.").arg(strokeNumber),
                                QStringLiteral("il tratto %1 non ha punti.").arg(strokeNumber)));
        // Moving the index on consumes the points line, so the loop does not examine it again as a
        // possible stroke line.
        const QByteArray& pointsLine = lines[++li];
        std::vector<PadPoint> points;
        const QList<QByteArray> items = pointsLine.split(',');
        if (items.size() > MaxPointsRead)
            return fail(tooLarge(QStringLiteral("у черты %1 больше %2 точек.").arg(strokeNumber).arg(MaxPointsRead),
                                QStringLiteral("stroke %1 has more than %2 points.").arg(strokeNumber).arg(MaxPointsRead),
                                QStringLiteral("il tratto %1 ha più di %2 punti.").arg(strokeNumber).arg(MaxPointsRead)));
        points.reserve(size_t(items.size()));
        for (const QByteArray& item : items) {
            const int slash = item.indexOf('/');
            PadPoint p;
            // A point is "X/Y", as in "12/-3". A slash that is missing or comes first is an error,
            // and so is the empty item left by a trailing comma. In the message the excerpt is
            // filled in last: it comes from the file and may itself hold "%1", which a later arg
            // call would replace.
            if (slash <= 0 || !parseCoordinate(item.left(slash), p.X) || !parseCoordinate(item.mid(slash + 1), p.Y))
                return fail(damaged(QStringLiteral("в черте %1 точка «%2» — не пара чисел.")
                                        .arg(strokeNumber).arg(excerpt(item)),
                                    QStringLiteral("in stroke %1 the point \"%2\" is not a pair of numbers.")
                                        .arg(strokeNumber).arg(excerpt(item)),
                                    QStringLiteral("nel tratto %1 il punto \"%2\" non è una coppia di numeri.")
                                        .arg(strokeNumber).arg(excerpt(item))));
            points.push_back(p);
        }
        d.strokes.push_back(std::move(points));
    }
    // Without the closing line, the strokes decide the message: none means some other kind of
    // file, at least one means a drawing cut short. A closing line alone is enough for an empty
    // drawing to load.
    if (!ended && d.strokes.empty())
        return fail(notADrawing());
    if (!ended)
        return fail(damaged(QStringLiteral("он обрывается до конца (нет строки «.»)."),
                            QStringLiteral("it ends early (the closing \".\" line is missing)."),
                            QStringLiteral("finisce prima del tempo (manca la riga \".\" finale).")));
    r.ok = true;
    return r;
}

DrawingReadResult ReadDrawingFile(const QString& path)
{
    QFile f(path);
    // Checked before opening, so an oversized file is refused without being read. A missing file
    // has size 0 here and gets its message from the failed open below.
    if (QFileInfo(path).size() > MaxFileBytes)
        return fail(damaged(QStringLiteral("он слишком велик."), QStringLiteral("it is too large."),
                            QStringLiteral("è troppo grande.")));
    if (!f.open(QIODevice::ReadOnly))
        return fail(Tr3(QStringLiteral("Не удаётся открыть файл рисунка %1: %2").arg(path, f.errorString()),
                        QStringLiteral("Cannot open the drawing file %1: %2").arg(path, f.errorString()),
                        QStringLiteral("Impossibile aprire il file di disegno %1: %2").arg(path, f.errorString())));
    return ParseDrawing(ReadAtMost(f, MaxFileBytes));
}

QString DrawingFileName(const QString& chosen)
{
    // An empty name is returned as it is, so no file called just ".wks" comes of it. "tree"
    // becomes "tree.wks", while "tree.txt" keeps its own ending.
    if (chosen.isEmpty() || !QFileInfo(chosen).suffix().isEmpty())
        return chosen;
    return chosen + QStringLiteral(".wks");
}

QByteArray FormatDrawing(const Drawing& drawing)
{
    QByteArray out;
    out += "Quillo\r\nWritten kanji structure\r\n";
    // Written whether or not the drawing's size came from a file; hasField is not consulted.
    out += "Field " + QByteArray::number(drawing.fieldWidth) + "x" + QByteArray::number(drawing.fieldHeight) + "\r\n";
    int n = 0;
    for (const auto& stroke : drawing.strokes) {
        if (stroke.empty())
            continue;   // a stroke without points would make the file unreadable
        // The number goes up only for strokes that are written, so skipped empty ones leave no
        // gap.
        out += "Stroke " + QByteArray::number(++n) + "\r\n";
        const int count = std::min<int>(int(stroke.size()), MaxPointsWritten);
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                out += ',';
            out += QByteArray::number(stroke[i].X) + '/' + QByteArray::number(stroke[i].Y);
        }
        out += "\r\n";
    }
    // ParseDrawing refuses a text without this line as cut short, so it must come last.
    out += ".\r\n";
    return out;
}

bool WriteDrawingFile(const QString& path, const Drawing& drawing, QString* message)
{
    QString why;
    if (WriteWholeFile(path, FormatDrawing(drawing), &why))
        return true;
    // The message is optional, and is left untouched when the write succeeds.
    if (message)
        *message = Tr3(QStringLiteral("Не удаётся записать файл рисунка %1: %2").arg(path, why),
                       QStringLiteral("Cannot write the drawing file %1: %2").arg(path, why),
                       QStringLiteral("Impossibile scrivere il file di disegno %1: %2").arg(path, why));
    return false;
}

Drawing DrawingFromPad()
{
    Drawing d;
    d.fieldWidth = QuilloFieldWidth;
    d.fieldHeight = QuilloFieldHeight;
    d.hasField = true;
    // The pad's elements and their points are counted from 1, and slot 0 is not used here.
    for (int n = 1; n <= PadElementCount; ++n) {
        TPadElement& e = PadElements[n];
        // Erased strokes are not saved; strokes the recogniser dropped are.
        if (e.Kind == KindDeleted && e.DropMarker() != KindDeleted)
            continue;
        // The points come from the backup copy, which loading fills through BackupLastStroke; the
        // live element only decides whether the stroke is saved.
        const TPadElement& b = PadElementBackup[n];
        std::vector<PadPoint> points;
        // The outline ends at a marker in X. The count is tested first, so a long outline stops at
        // the limit without looking for its marker further on.
        for (int i = 1; i <= MaxPointsWritten && b.OutlinePoints[i].X != OutlineEndX; ++i)
            points.push_back(b.OutlinePoints[i]);
        d.strokes.push_back(std::move(points));
    }
    return d;
}

void LoadDrawingIntoPad(const Drawing& drawing, bool useFieldOfDrawing, bool dropUnrecognised, std::vector<int>* dropped)
{
    // The field size must be in place before the scale is worked out from it below.
    if (useFieldOfDrawing) {
        QuilloFieldWidth = drawing.fieldWidth;
        QuilloFieldHeight = drawing.fieldHeight;
    }
    ClearPadState();
    // The scale the pad starts with before anything is drawn.
    DrawingSize = QuilloFieldWidth - 1;
    DrawingUnit = DrawingSize / 20;
    // Counted by strokes read, not kept: the pad shows one layer per stroke read.
    int read = 0;
    for (const auto& stroke : drawing.strokes) {
        // Strokes past the pad's limit are left out without a message.
        if (read >= MaxStrokeCount)
            break;
        if (stroke.empty())
            continue;
        ++read;
        // Points past the pen buffer's capacity are cut off. The buffer counts from 1, so point 0
        // of the stroke goes into slot 1.
        PenPointCount = std::min<int>(int(stroke.size()), PenPointCapacity);
        for (int i = 0; i < PenPointCount; ++i)
            PenPoints[i + 1] = stroke[size_t(i)];
        BuildStrokeFromPenPoints();
        // Taken after the stroke is built, since the steps below need the index of the new last
        // element.
        const int n = PadElementCount;
        ComputeDrawingSize();
        OrientStroke(n);
        ClassifyStroke(n);
        NormalizeStrokeDirection(n);
        // Comes after the direction is normalised, so the backup, which DrawingFromPad saves from,
        // is taken from the stroke in that state.
        BackupLastStroke();
        if (PadElements[n].Kind == KindUnrecognised) {
            PadMarkUnknownStroke();
            if (dropUnrecognised) {
                ClearStroke(n);
                PadElementBackup[n].Kind = 0;
                // Giving the slot back lets the next stroke use it, while the count of strokes
                // read stays. If the second of three strokes is dropped, the list receives 1, its
                // index from 0 among the non-empty strokes, and the third stroke is still number 3
                // by that count.
                --PadElementCount;
                if (dropped)
                    dropped->push_back(read - 1);
            }
        }
    }
    // Runs once, after the last stroke is in place and the dropped ones are gone.
    RunFullRecognition();
    if (PadElementCount > 0)
        PadEnableUndoButton();
}

}  // namespace pad
