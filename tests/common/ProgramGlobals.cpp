/*
 * Copies a fixed list of program-wide variables, tells which of them differ from the copy, and
 * writes them back. The list is one macro expanded twice, into references and into names, so an
 * index means the same variable in both. The language of Qt's own texts is not a variable in the
 * list and is saved and restored beside it through function calls. A gtest listener holds one such
 * scope around each test and fails the test that leaves a difference.
 */
#include "common/ProgramGlobals.h"

#include "data/DataModule.h"
#include "data/ProgramState.h"
#include "entry/EntryText.h"
#include "platform/os/QtTranslations.h"
#include "settings/DisplayEnvironment.h"
#include "settings/FontsAndColours.h"
#include "settings/TranscriptionSettings.h"
#include "toolkit/ControlGeometry.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace testsupport {

namespace {

// A variable added here is saved, restored and named in reports with no other change, provided it
// can be copied and assigned.
#define KD_RECORDS(X)                                                                                          \
    X(ExeDirectory) X(AppDataDirectory) X(DataDirectory) X(LastDatabaseProblem) X(DatabaseInUseQuestion)       \
    X(RussianEdition) X(WorkAreaWidth) X(WorkAreaHeight) X(WorkAreaLeft) X(WorkAreaTop) X(MonitorCount)        \
    X(MaxBitmapSize) X(CanvasClassName) X(ScreenScale) X(WorkScale) X(SavedScale) X(TextSizeIncrease)          \
    X(BasicWidth) X(BasicCellCount) X(DefaultRadicalButtonSize) X(DefaultPanelsN)                              \
    X(ThisDeviceIsTabletPC) X(DisplayFontsAndColors) X(DefaultFonts) X(CurrentTranscriptionSettings)           \
    X(CurrentEntryOptions) X(RadicalTableBaseWidth) X(CurrentTextSize) X(RadicalButtonSize) X(BoF)

#define KD_REF(name) name,
#define KD_NAME(name) #name,

// The expansion ends in a comma, which a call's arguments may not, so std::ignore fills the last
// place. The array of names may end in a comma and needs no filler.
auto records() { return std::tie(KD_RECORDS(KD_REF) std::ignore); }
constexpr const char* kNames[] = {KD_RECORDS(KD_NAME)};

#undef KD_REF
#undef KD_NAME
#undef KD_RECORDS

// Decaying the types turns references into values. A tuple of references would follow the
// variables and never show a change.
template <class... T>
std::tuple<std::decay_t<T>...> copyOf(const std::tuple<T&...>& refs) {
    return std::apply([](auto&... r) { return std::tuple<std::decay_t<T>...>(r...); }, refs);
}

using Values = decltype(copyOf(records()));
constexpr size_t kCount = std::tuple_size_v<Values> - 1;  // the last one is the std::ignore slot

// A hook is compared by being set or not; a record without == is restored
// but not watched.
template <class T>
bool same(const T& a, const T& b) {
    if constexpr (requires { a == b; }) return a == b;
    else return true;
}
// Two std::function objects cannot be compared with each other, so swapping one set hook for
// another goes unnoticed, while setting or clearing one is seen.
template <class R>
bool same(const std::function<R>& a, const std::function<R>& b) {
    return bool(a) == bool(b);
}

}  // namespace

struct ProgramGlobalsScope::Saved {
    Values values;
    QString qtLanguage;  // Qt's own texts follow the interface language
};

ProgramGlobalsScope::ProgramGlobalsScope()
    : m_saved(std::make_unique<Saved>(Saved{copyOf(records()), platform::QtTranslationsLanguage()})) {}

ProgramGlobalsScope::~ProgramGlobalsScope() {
    // A tuple of references, so assigning to its elements writes the variables themselves. The
    // loop stops at kCount, short of the filler.
    auto now = records();
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((std::get<I>(now) = std::get<I>(m_saved->values)), ...);
    }(std::make_index_sequence<kCount>());
    platform::UseQtTranslations(m_saved->qtLanguage);
}

// Names come in the order of the list: a test that altered MonitorCount and WorkAreaWidth gets
// WorkAreaWidth first.
QStringList ProgramGlobalsScope::changed() const {
    QStringList names;
    const auto now = records();
    [&]<size_t... I>(std::index_sequence<I...>) {
        ((same(std::get<I>(now), std::get<I>(m_saved->values)) ? void() : void(names << QString::fromLatin1(kNames[I]))),
         ...);
    }(std::make_index_sequence<kCount>());
    if (platform::QtTranslationsLanguage() != m_saved->qtLanguage) names << QStringLiteral("Qt translations");
    return names;
}

namespace {

// gtest reports the start before it builds the fixture and the end after it destroys it, so a
// ProgramGlobalsScope held by the fixture has already put its records back when this one compares.
class Watch : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { m_start.emplace(); }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (!m_start) return;
        const QStringList changed = m_start->changed();
        // Put back, so one leak does not fail every test after it.
        m_start.reset();
        EXPECT_TRUE(changed.isEmpty()) << test.test_suite_name() << "." << test.name() << " leaves program-wide records changed for the tests after it: "
                                       << changed.join(QStringLiteral(", ")).toStdString();
    }
    std::optional<ProgramGlobalsScope> m_start;
};

}  // namespace

// The listener list takes ownership of the watch and deletes it.
void InstallProgramGlobalsWatch() {
    // Appended after the printer: gtest calls OnTestEnd in reverse order, so
    // a failure here is counted and printed with its test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new Watch);
}

}  // namespace testsupport
