/*
 * Binds each key of the settings file to a member of SettingsValues and works out the values those
 * members start with. A row joins a key and its form letter to descriptions in two languages, a
 * pointer to member and, for numbers, the permitted range; the order of rows is the order in the
 * file. Code that holds a SettingsValues walks a table through one of the span functions and
 * reaches the value through the stored pointer. SettingsContext::current gathers program-wide
 * state into a plain struct, and DefaultSettings takes what depends on edition, platform and scale
 * from that struct, so the context has to be filled first.
 */
#include "settings/SettingsKeys.h"

#include "settings/DisplayEnvironment.h"
#include "data/ProgramState.h"

#include <array>
#include <climits>

namespace {
using V = SettingsValues;

// Descriptions are written in the interface language and ignored on reading.
const SettingsKey kGeneralKeys[] = {
    {"IL", 'I', "Interface language", "Язык интерфейса", {}, 0, 2},
    {"FC", 'B', "Full screen mode", "Полноэкранный режим", &V::ShouldBeMaximized},
    {"TP", 'I', "Number of panels", "Число панелей", &V::PanelsN, 1, 3},
    {"LR", 'B', "Swap left and right panels", "Менять местами левую и правую панели", &V::LeftAndRightSwapped, 0, 0, false, true},
    {"LM", 'I', "Open panels", "Открытые панели", &V::LayoutMode, 1, 6},
    {"VT", 'B', "Active subpanel in two-panel mode", "Активная субпанель при двухпанельном режиме", &V::LeftSubpanelActive},
    {"NM", 'I', "Number of monitors at the last session", "Число мониторов в последний сеанс", {}, 1, 64},
    {"MB", 'I', "Maximum size of a bitmap in the system", "Максимальный системный размер битмэпа", {}, 0, INT_MAX},
    {"BW", 'I', "Maximum bitmap width", "Максимальная ширина битмэпа", &V::MaxBitmapWidth, 16, 32767, false, true},
    {"MH", 'I', "Maximum bitmap height", "Максимальная высота битмэпа", &V::MaxBitmapHeight, 16, 32767, false, true},
    {"SW", 'I', "Screen width at the last session", "Ширина экрана в последний сеанс", &V::SavedScreenWidth, 0, 100000},
    {"SH", 'I', "Screen height at the last session", "Высота экрана в последний сеанс", &V::SavedScreenHeight, 0, 100000},
    {"CS", 'I', "Screen scaling at the last session", "Экранное масштабирование в последний сеанс", &V::SavedWorkScalePercent, 0, 1000},
    {"ZX", 'I', "Customized screen scaling", "Кастомизированное экранное масштабирование", &V::CustomScalePercent, 0, 1000, false, true},
    {"ZY", 'B', "Scaling was customized in the end of the last session", "Масштаб кастомизирован в конце последнего сеанса", &V::ScalingCustomizedAtEnd},
    {"LL", 'I', "Window position (L)", "Координаты окна (L)", &V::WindowLeft, -100000, 100000},
    {"TT", 'I', "Window position (T)", "Координаты окна (T)", &V::WindowTop, -100000, 100000},
    {"WW", 'I', "Window width", "Ширина окна", &V::WindowWidth, 1, 100000},
    {"HH", 'I', "Window height", "Высота окна", &V::WindowHeight, 1, 100000},
    {"MW", 'I', "Central panel width", "Ширина центральной панели", &V::MidPanelWidth, 0, 100000},
    {"RW", 'I', "Right panel width", "Ширина правой панели", &V::RightPanelWidth, 0, 100000},
    {"RS", 'I', "Button size", "Размер кнопок с радикалами", &V::RadicalButtonSize, 16, 48},
    {"VB", 'B', "Draw buttons with radicals", "Рисовать кнопки с радикалами", &V::DrawRadicalButtons},
    {"LO", 'I', "Open tab in the left panel", "Открытая вкладка на левой панели", &V::LeftPanelTab, -1, 63},
    {"RO", 'I', "Open tab in the right panel", "Открытая вкладка на правой панели", &V::RightPanelTab, -1, 63},
    {"OT", 'I', "Active page in \"Options\" tab", "Активная страница на вкладке \"Опции\"", &V::OptionsStartPage, 0, 63},
    {"FT", 'I', "Open tab in the \"Fonts\" page", "Открытая вкладка на странице \"Шрифты\"", &V::FontsPageTab, 0, 63},
    {"LH", 'B', "Hide the panel of search results", "Скрыть панель результатов поиска", &V::LURisHidden},
    {"SS", 'T', "Search scope", "Поле поиска", &V::SearchScope},
    {"DD", 'I', "Decomposition depth", "Глубина разбиения", &V::DecompositionDepth, 1, 4},
    {"NS", 'B', "Non-standard decompositions", "Нестандартные декомпозиции", &V::WithNS},
    {"BS", 'T', "Search by traditional keys", "Поиск по традиционным ключам", &V::BushuSearch, 0, 2},
    {"CK", 'B', "Erase parameters after kanji search", "Стирать параметры после поиска иероглифов", &V::ClearAfterSearch},
    {"BT", 'B', "Back to top after search", "Прокручивать таблицу вверх после поиска", &V::BackToTopAfterSearch},
    {"RL", 'B', "Show search results as unfolded list", "Результаты развернутым списком", &V::ShowAsUnfoldedList},
    {"KO", 'T', "Kanji output order", "Порядок вывода иероглифов", {}},
    {"UO", 'T', "Unfolded list order", "Порядок развернутого списка", {}},
    {"WX", 'B', "Offer search for words by reading/meaning", "Предлагать поиск слов по чтению/значению", &V::OfferWordSearch},
    {"KX", 'B', "Offer search for kanji by reading/meaning", "Предлагать поиск иероглифов по чтению/значению", &V::OfferKanjiSearch},
    {"JK", 'B', "Joint search (kanji + words)", "Объединенный поиск (кандзи + слова)", &V::JointSearchKanjiFirst},
    {"JW", 'B', "Joint search (words + kanji)", "Объединенный поиск (слова + кандзи)", &V::JointSearchWordsFirst},
    {"TR", 'T', "Transcription settings", "Установки транскрипции", &V::TranscriptionSettingsString},
    {"EF", 'T', "Dictionary entry format", "Формат словарной статьи", &V::EntryFormatSettingsString},
    {"SC", 'I', "Number of \"Selected\" cells", "Число ячеек \"Выбраны\"", &V::SelectedCellsTag, 0, 64},
    {"TB", 'B', "Column numbers on top and bottom", "Номера столбцов сверху и снизу", &V::ColumnNumbersOnTopAndBottom},
    {"QZ", 'T', "Quillo settings", "Установки Quillo", &V::QuilloSettingsString},
    {"KH", 'T', "Hints for kanji", "Подсказки для иероглифов", &V::KanjiHintSettings},
    {"RH", 'T', "Hints for radicals", "Подсказки для радикалов", &V::RadicalHintSettings},
    {"CH", 'B', "Popup hints for interface elements", "Подсказки для элементов интерфейса", &V::PopupHintsForInterfaceElements, 0, 0, false, true},
    {"HI", 'I', "Hint font size increment", "Инкремент размера шрифтов в подсказке", &V::HintFontSizeIncrement, -20, 50},
    {"KK", 'T', "Word for Kyoiku Kanji", "Слово для Кёику кандзи", &V::KyoikuWord},
    {"JJ", 'T', "Word for Joyo Kanji", "Слово для Дзёё кандзи", &V::JoyoWord},
    {"OC", 'B', "One-click compression", "Сжатие с одного щелчка", &V::OneClickCompression},
    {"QS", 'B', "Restore highlighted table after selection", "Восстанавливать подсвеченную таблицу после выборки", &V::RestoreAfterSelection},
    {"QP", 'B', "Restore highlighted table after search", "Восстанавливать подсвеченную таблицу после поиска", &V::RestoreAfterSearch},
    {"DA", 'B', "Close the program without asking", "Закрывать программу без подтверждения", &V::CloseWithoutAsking},
    {"NR", 'I', "Time before \"Nothing was found\" message is closed", "Время до закрытия сообщения о неудачном поиске", &V::NothingFoundSeconds, 0, 60},
    {"GF", 'T', "Flashcard group file", "Файл учебных групп", &V::GroupFileName},
    {"GN", 'I', "Selected flashcard group", "Выбранная учебная группа", &V::LastSessionGroup, -1, 100000},
    {"LC", 'I', "Left click function", "Функция щелчка левой кнопкой", &V::LeftClickFunction, 0, 4},
    {"MC", 'I', "Middle click function", "Функция щелчка средней кнопкой", &V::MiddleClickFunction, 0, 4},
    {"RC", 'I', "Right click function", "Функция щелчка правой кнопкой", &V::RightClickFunction, 0, 4},
    {"RI", 'B', "Smaller bitmap in info about a radical", "Уменьшенное изображение в справке о радикале", &V::RadInfoSmallBitmap},
    {"DC", 'B', "Stroke diagrams in cycle", "Диаграммы начертания в цикле", &V::StrokeDiagramsInCycle},
    {"DV", 'I', "Stroke diagram speed", "Скорость диаграмм начертания", &V::StrokeDiagramSpeed, 0, 100, false, true},
    {"OF", 'B', "Offline mode of stroke order diagrams", "Офлайновый режим диаграмм начертания", &V::StrokeOrderOffline},
    {"SY", 'I', "Stroke diagram source", "Источник диаграмм начертания", &V::StrokeDiagramSource, 0, 3},
    {"SA", 'T', "Address of the stroke diagram archive", "Адрес архива диаграмм начертания", &V::StrokeOrderArchiveAddress, 0, 0, false, true},
    {"S0", 'T', "Address of stroke diagram source 0", "Адрес источника диаграмм начертания 0", &V::StrokeOrderInstituteAddress, 0, 0, false, true},
    {"S1", 'T', "Address of stroke diagram source 1", "Адрес источника диаграмм начертания 1", &V::StrokeOrderWwwjdicAddress, 0, 0, false, true},
    {"S2", 'T', "Address of stroke diagram source 2", "Адрес источника диаграмм начертания 2", &V::StrokeOrderKakijunAddress, 0, 0, false, true},
    {"AI", 'T', "\"Keys, codes and indices\" settings", "Установки вкладки \"Ключи, коды, индексы\"", &V::DetailsSettingsString},
    {"CX", 'T', "Settings for the calligraphy tab", "Установки вкладки с каллиграфией", &V::CalligraphySettingsString},
    {"DS", 'T', "Flashcards settings", "Установки дрилла", &V::DrillSettingsString},
    {"DX", 'I', "Size of radicals in kanji decomposition", "Размер радикалов в декомпозиции кандзи", &V::KanjiDecompositionSize, 0, 1000},
    {"DY", 'I', "Size of radicals in radical decomposition", "Размер радикалов в декомпозиции радикалов", &V::RadicalDecompositionSize, 0, 1000},
    {"UF", 'T', "Unfolded list format", "Формат развернутого списка", &V::UnfoldedListFormat},
    {"WS", 'T', "Phonetic dictionary search scope", "Поле поиска в фонетическом словаре", &V::WordSearchScope},
    {"WO", 'I', "Word output order", "Порядок вывода слов", &V::WordOrderTag, 0, 64},
    {"CF", 'B', "Common words first", "С учетом употребимости", &V::CommonWordsFirst, 0, 0, false, true},
    {"EU", 'B', "Show utility marks in kanji entries", "Метки употребимости в словаре иероглифов", &V::UtilityMarksInEntry, 0, 0, false, true},
    {"UM", 'B', "Show utility marks in phonetic dictionary", "Метки употребимости в фонетическом словаре", &V::UtilityMarksInPhD, 0, 0, false, true},
    {"US", 'I', "Utility mark size", "Размер метки употребимости", &V::UtilityMarkSize, 0, 100, false, true},
    {"VC", 'T', "Chosen voice for speech synthesis", "Выбранный голос для синтеза речи", &V::ChosenVoiceID},
    {"VO", 'T', "Address of the online speech service", "Адрес онлайн-сервиса синтеза речи", &V::OnlineVoiceAddress, 0, 0, false, true},
    {"VK", 'T', "Key of the online speech service", "Ключ онлайн-сервиса синтеза речи", &V::OnlineVoiceKey, 0, 0, false, true},
    {"SI", 'B', "Show speaker icons in the phonetic dictionary", "Иконки громкоговорителя в фонетическом словаре", &V::SpeakerInPhD, 0, 0, false, true},
    {"SK", 'B', "Show speaker icons in the kanji dictionary", "Иконки громкоговорителя в словаре иероглифов", &V::SpeakerInEntry, 0, 0, false, true},
    {"TO", 'B', "Show transcription only as a popup hint on the icon", "Вывод транскрипций только подсказкой на иконке", &V::TranscriptionOnSpeaker, 0, 0, false, true},
    {"WB", 'B', "State of \"&\" button", "Положение кнопки \"&\"", &V::SetByHand},
    {"WP", 'B', "Priority in word search", "Приоритет при поиске слов", &V::PriorityRM},
    {"WC", 'T', "Erasing word search parameters", "Стирание параметров поиска слов", &V::WordClearSettings},
    {"OH", 'B', "Open Help at every start", "Открывать Справку при запуске", &V::OpenHelpAtStart},
    {"CU", 'B', "Check for updates at every start", "Проверять обновления при запуске", &V::CheckUpdatesAtStart},
    {"NU", 'B', "Don't show until next update", "Не показывать до следующего обновления", &V::DontShowUntilNextUpdate},
    {"UD", 'T', "Ready update date, if known", "Дата готового обновления, если известна", &V::ReadyUpdateDate},
    {"NA", 'T', "Address of the update notice", "Адрес извещения об обновлениях", &V::UpdateNoticeAddress, 0, 0, false, true},
    {"FB", 'T', "Bitmap or vector font", "Растровый либо векторный шрифт", &V::BmpOrFontSettingsString},
    {"CC", 'I', "Action for clipboard pasting", "Действия при копировании из буфера", &V::ClipboardPasteAction, 0, 64, true},
    {"TK", 'B', "Use Tab key for navigation through tabs", "Навигация по вкладкам клавишей Tab", &V::TabKeyNavigation, 0, 0, false, true},
    {"FS", 'I', "Number of panels chosen in Windows Snap", "Число панелей, выбранное в Windows Snap", &V::SnapPanelCount, 0, 3},
    {"LF", 'I', "Input focus", "Фокус ввода", &V::StartFocusBox, 0, 64},
};

// Each range must admit the value its member starts with, because a number outside it fails the
// whole reading. sND and sNR therefore begin at -1, the start value of both counters; with a low
// bound of 0, a file written before the first count would be rejected. sDM ends at 100, so code
// that raises this counter has to stop there, while the other counters may use the full positive
// range of int.
const SettingsKey kStatisticsKeys[] = {
    {"sTA", 'I', "Type of the device", "Тип устройства", &V::DeviceType, 0, 2, true},
    {"sND", 'I', "Sessions without decomposition", "Сеансы без декомпозиции", &V::RunsWithoutDecomposition, -1, INT_MAX},
    {"sNR", 'I', "Sessions without info about radicals", "Сеансы без справки о радикале", &V::RunsWithoutRadicalInfo, -1, INT_MAX},
    {"sCF", 'I', "Sessions in concise format", "Сеансы в сжатом формате", &V::ConciseRuns, 0, INT_MAX},
    {"sUT", 'I', "Sessions with unfolded translations", "Сеансы с развернутыми толкованиями", &V::UnfoldedTranslationRuns, 0, INT_MAX},
    {"sDM", 'I', "Sessions without showing the donation window", "Сеансы без вывода окошка о помощи проекту",
     &V::DonationRunCounter, 0, 100},
};

// These rows carry no range because they are all text. The rest of the font section cannot be put
// in such a table: FontsAndColors is a structure, and SettingsField can only point at a QString,
// an int or a bool. FF and FD start empty, while nDC gets its start value from the context in
// DefaultSettings.
const SettingsKey kFontSectionTextKeys[] = {
    {"FF", 'T', "Fonts for the tab with calligraphy", "Шрифты для вкладки с каллиграфией", &V::CalligraphyFonts},
    {"FD", 'T', "Default fonts in the current order", "Дефолтные шрифты в текущем порядке", &V::CalligraphyDefaultFonts},
    {"nDC", 'T', "Cursive font for drill", "Скорописный шрифт для дрилла", &V::DrillCursiveFont},
};
}  // namespace

// The span takes its length from the array, so a new row is included without a count to update. It
// refers to static storage and copies nothing, so it stays valid for as long as the program runs.
std::span<const SettingsKey> GeneralSettingsKeys() { return kGeneralKeys; }
// Kept apart from the general keys: a walk over GeneralSettingsKeys does not reach the counters,
// so code that reads or writes the whole file has to visit both tables.
std::span<const SettingsKey> StatisticsSettingsKeys() { return kStatisticsKeys; }
// Holds only the text rows of the fonts section; FontsAndColors needs separate handling by whoever
// reads or writes that section.
std::span<const SettingsKey> FontSectionTextKeys() { return kFontSectionTextKeys; }

// Copies the globals as they stand at the moment of the call, so a later change of language or
// scale does not reach a context already made. The right panel's minimum width is a parameter
// because it depends on the caller's layout and is not part of the global state read here.
SettingsContext SettingsContext::current(int rightPanelMinimumWidth) {
    SettingsContext c;
    // DefaultSettings reads this flag together with the next one: Russian is forced only when the
    // first is true and the second is false.
    c.russianEdition = RussianEdition;
    c.italianDatabase = ItalianDatabase;
    // Selects the start value of BmpOrFontSettingsString in DefaultSettings.
    c.linuxMode = LinuxMode;
    c.editorMode = EditorModeOn;
    c.useNamedSettingsFile = UseNamedSettingsFile;
    // Has to hold the language already in effect, since DefaultSettings passes it on as the start
    // value unless the edition forces Russian.
    c.interfaceLanguage = InterfaceLanguage;
    // Decides two defaults at once, because DefaultSettings derives the layout mode from the
    // number of panels.
    c.defaultPanelsN = DefaultPanelsN;
    c.defaultRadicalButtonSize = DefaultRadicalButtonSize;
    c.rightPanelMinimumWidth = rightPanelMinimumWidth;
    // Taken by position: the fifth entry of DefaultKanjiFonts becomes the start value of nDC, so
    // reordering that list changes the default drill font.
    c.drillCursiveFont = DefaultKanjiFonts[4];
    // Must be set before the defaults are chosen below, because InitializeFonts is given this
    // scale when the global records are still empty.
    c.fontScale = FontScale::current();
    // Before the main form has made the default records, make them here:
    // defaults without families would be written into the file.
    c.defaults = DefaultFonts.Records[ddDefaultNickFont].Font.Family.isEmpty() ? InitializeFonts(c.fontScale)
                                                                               : DefaultFonts;
    // flashcardKanjiPanelWidth is not assigned above and leaves with its initializer,
    // DefaultFlashcardKanjiPanelWidth. A caller whose panel has another width has to set it on the
    // result before passing the context to DefaultSettings.
    return c;
}

// Starts from the member initializers in SettingsValues and replaces only what depends on the
// context. A default that is the same everywhere therefore belongs in the header, and one that
// varies with edition, platform or scale belongs here. The context is const and its font records
// are copied before use, so one context can serve several calls.
SettingsValues DefaultSettings(const SettingsContext& ctx) {
    SettingsValues v;  // the design values
    // Provisional: the edition test further down may replace it, so that test has to stay after
    // this line.
    v.InterfaceLanguage = ctx.interfaceLanguage;
    v.DrillCursiveFont = ctx.drillCursiveFont;
    // No row of the key tables points at this flag, so walking them neither stores nor restores
    // it. While it is set, the window geometry is to be laid out afresh, and the design numbers
    // for position and size are not a saved layout.
    v.AutoWindowGeometry = true;
    // Ten characters, like the design value it replaces; only the digits differ.
    if (ctx.linuxMode) v.BmpOrFontSettingsString = QStringLiteral("5555555555");
    // The design value is 0, which DecideScreenChange could take for a panel that is too narrow.
    // Starting at the minimum itself passes its test: with 413 for both, 413 < 413 is false.
    v.RightPanelWidth = ctx.rightPanelMinimumWidth;
    v.PanelsN = ctx.defaultPanelsN;
    // Depends on PanelsN, so it must follow the line above. Two panels give mode 4, and one or
    // three give mode 3. RestoreScreenDefaults uses the same rule, and the two have to agree, or
    // resetting the screen would produce a different layout from a first start.
    v.LayoutMode = v.PanelsN == 2 ? 4 : 3;
    // Has to lie within the 16 to 48 that the RS row accepts; otherwise a file written with this
    // default would fail when it is next read.
    v.RadicalButtonSize = ctx.defaultRadicalButtonSize;
    // Overrides the language from the context. In a Russian edition with the Italian database the
    // context's language stays.
    if (ctx.russianEdition && !ctx.italianDatabase) v.InterfaceLanguage = LangRussian;
    // A working copy, because the sizes are recalculated in it and the caller's context must stay
    // as it was.
    DefaultFontSet defaults = ctx.defaults;
    // Sizes come first: the next call fills FontsAndColors from these records and would otherwise
    // take over sizes that had not been fitted to the scale in the context.
    InitializeDefaultFontSizes(defaults, ctx.fontScale);
    SetDefaultFontsAndColors(v.FontsAndColors, defaults, ctx.fontScale, ctx.flashcardKanjiPanelWidth);
    v.DrawRadicalButtons = true;
    return v;
}
