/*
 * Keeps one constant list of commands, each with an id, a title and its keys, and answers by id
 * from it. find() is the base of the lookups: keysOf(), bind() and showInHint() use it directly,
 * while keyText() and hintWithKey() build the displayed key on top. An id without a row is not an
 * error; the lookups return something empty and the binding functions leave the action or widget
 * as it was.
 */
#include "reader/Shortcuts.h"

#include <QAction>
#include <QWidget>

namespace Shortcuts {

namespace {

// The platform's own bindings come first and `more` is added behind them, skipping keys already
// present: if the platform lists Ctrl+= for zooming in, it is not entered twice. Order matters,
// because the first key is the one displayed. Qt asks the platform for these bindings, so table()
// should first be called once the application object exists.
QList<QKeySequence> standard(QKeySequence::StandardKey key, QList<QKeySequence> more = {})
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeySequence& k : more) {
        if (!keys.contains(k))
            keys << k;
    }
    return keys;
}

// Makes a separate sequence of each combination, so that they are alternatives. Put together in
// one QKeySequence they would have to be pressed one after the other.
QList<QKeySequence> keys(std::initializer_list<QKeyCombination> combos)
{
    QList<QKeySequence> list;
    for (QKeyCombination c : combos)
        list << QKeySequence(c);
    return list;
}

} // namespace

const QList<Key>& table()
{
    using K = Qt::Key;
    // Built at the first call and constant from then on, which keeps the pointers from find()
    // valid until the program ends. A row with several keys answers to each of them: historyBack
    // takes Alt+Right or the Back key, and hints show Alt+Right. previousPage names both Tab and
    // Backtab because Qt can report Shift+Tab as Key_Backtab.
    static const QList<Key> rows = {
        // moving through the Quran
        { QStringLiteral("nextAya"), QStringLiteral("الآية التالية"), keys({ K::Key_Left }) },
        { QStringLiteral("previousAya"), QStringLiteral("الآية السابقة"), keys({ K::Key_Right }) },
        { QStringLiteral("nextSura"), QStringLiteral("السورة التالية"), keys({ Qt::CTRL | K::Key_Left }) },
        { QStringLiteral("previousSura"), QStringLiteral("السورة السابقة"),
            keys({ Qt::CTRL | K::Key_Right }) },
        { QStringLiteral("firstAyaOfSura"), QStringLiteral("أول آية في السورة"), keys({ K::Key_Home }) },
        { QStringLiteral("lastAyaOfSura"), QStringLiteral("آخر آية في السورة"), keys({ K::Key_End }) },
        { QStringLiteral("historyBack"), QStringLiteral("رجوع إلى الموضع السابق"),
            keys({ Qt::ALT | K::Key_Right, K::Key_Back }) },
        { QStringLiteral("historyForward"), QStringLiteral("تقدم إلى الموضع التالي"),
            keys({ Qt::ALT | K::Key_Left, K::Key_Forward }) },
        { QStringLiteral("goTo"), QStringLiteral("الانتقال إلى سورة وآية"), keys({ Qt::CTRL | K::Key_G }) },
        { QStringLiteral("suraList"), QStringLiteral("قائمة أسماء السور"), keys({ Qt::CTRL | K::Key_L }) },
        // searching
        { QStringLiteral("quranSearch"), QStringLiteral("البحث في القرآن"),
            keys({ Qt::CTRL | Qt::SHIFT | K::Key_F }) },
        { QStringLiteral("typedSearch"), QStringLiteral("البحث النوعي"),
            keys({ Qt::CTRL | Qt::SHIFT | K::Key_T }) },
        { QStringLiteral("findInWindow"), QStringLiteral("بحث بالنافذة المختارة"),
            standard(QKeySequence::Find) },
        { QStringLiteral("findNext"), QStringLiteral("الموضع التالي في البحث بالنافذة"),
            keys({ K::Key_F3 }) },
        // the aya's knowledge and the other windows
        { QStringLiteral("tafseer"), QStringLiteral("جامع التفاسير"), keys({ Qt::CTRL | K::Key_T }) },
        { QStringLiteral("stories"), QStringLiteral("القصص القرآني"), keys({ Qt::CTRL | K::Key_K }) },
        { QStringLiteral("introductions"), QStringLiteral("المقدمات"), keys({ Qt::CTRL | K::Key_I }) },
        { QStringLiteral("books"), QStringLiteral("مكتبة القراءات"), keys({ Qt::CTRL | K::Key_B }) },
        { QStringLiteral("suraInformation"), QStringLiteral("معلومات السورة"), keys({ Qt::ALT | K::Key_1 }) },
        { QStringLiteral("irregularReadings"), QStringLiteral("القراءات الشاذة"),
            keys({ Qt::ALT | K::Key_2 }) },
        { QStringLiteral("poemTexts"), QStringLiteral("متون القراءات"), keys({ Qt::ALT | K::Key_3 }) },
        // the mushaf's pages (when the data root has them)
        { QStringLiteral("nextMushafPage"), QStringLiteral("أول آية في صفحة المصحف التالية"),
            keys({ K::Key_PageDown }) },
        { QStringLiteral("previousMushafPage"), QStringLiteral("أول آية في صفحة المصحف السابقة"),
            keys({ K::Key_PageUp }) },
        { QStringLiteral("pageView"), QStringLiteral("عرض صفحة المصحف"), keys({ Qt::CTRL | K::Key_M }) },
        { QStringLiteral("nextPage"), QStringLiteral("الصفحة التالية من صفحات الآية"),
            keys({ Qt::CTRL | K::Key_Tab }) },
        { QStringLiteral("previousPage"), QStringLiteral("الصفحة السابقة من صفحات الآية"),
            keys({ Qt::CTRL | Qt::SHIFT | K::Key_Tab, Qt::CTRL | Qt::SHIFT | K::Key_Backtab }) },
        // recitation
        { QStringLiteral("playStop"), QStringLiteral("قراءة الآية الحالية أو وقفها"),
            keys({ Qt::CTRL | K::Key_Space, K::Key_MediaTogglePlayPause }) },
        { QStringLiteral("recitationMenu"), QStringLiteral("قائمة القراءات الصوتية"),
            keys({ Qt::CTRL | K::Key_R }) },
        { QStringLiteral("memorisePanel"), QStringLiteral("الحفظ والتكرار"),
            keys({ Qt::CTRL | Qt::SHIFT | K::Key_M }) },
        // the reader's own layer
        { QStringLiteral("note"), QStringLiteral("ملاحظة على الآية"), keys({ Qt::CTRL | K::Key_E }) },
        { QStringLiteral("notesWindow"), QStringLiteral("نافذة الملاحظات"),
            keys({ Qt::CTRL | Qt::SHIFT | K::Key_E }) },
        { QStringLiteral("bookmark"), QStringLiteral("علامة على الآية"), keys({ Qt::CTRL | K::Key_D }) },
        { QStringLiteral("bookmarksWindow"), QStringLiteral("نافذة العلامات"),
            keys({ Qt::CTRL | Qt::SHIFT | K::Key_D }) },
        { QStringLiteral("copyWithReference"), QStringLiteral("نسخ الآية مع المرجع"),
            keys({ Qt::CTRL | Qt::SHIFT | K::Key_C }) },
        { QStringLiteral("memoriseMode"), QStringLiteral("إخفاء الآية للحفظ وإظهارها"),
            keys({ Qt::CTRL | K::Key_H }) },
        // printing, help, the look of the text and the window
        { QStringLiteral("print"), QStringLiteral("طباعة"), standard(QKeySequence::Print) },
        { QStringLiteral("help"), QStringLiteral("اختصارات لوحة المفاتيح"),
            standard(QKeySequence::HelpContents) },
        { QStringLiteral("zoomIn"), QStringLiteral("تكبير النص"),
            standard(QKeySequence::ZoomIn, { QKeySequence(Qt::CTRL | K::Key_Equal) }) },
        { QStringLiteral("zoomOut"), QStringLiteral("تصغير النص"), standard(QKeySequence::ZoomOut) },
        { QStringLiteral("zoomReset"), QStringLiteral("النص بحجمه الأصلي"), keys({ Qt::CTRL | K::Key_0 }) },
        { QStringLiteral("nightLook"), QStringLiteral("المظهر الليلي"),
            keys({ Qt::CTRL | Qt::SHIFT | K::Key_N }) },
        { QStringLiteral("closeWindow"), QStringLiteral("إغلاق النافذة"),
            keys({ Qt::CTRL | K::Key_W, Qt::CTRL | K::Key_F4 }) },
        { QStringLiteral("closeSecondary"), QStringLiteral("إغلاق النافذة الفرعية"),
            keys({ K::Key_Escape }) },
    };
    return rows;
}

// A walk through the rows with an exact, case-sensitive comparison; if an id stood twice, the
// first row would win.
const Key* find(QStringView id)
{
    for (const Key& row : table()) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

// Empty for an unknown id, but also for a known row whose standard key has no binding on this
// platform, so callers must not take a first key for granted.
QList<QKeySequence> keysOf(QStringView id)
{
    const Key* row = find(id);
    return row ? row->keys : QList<QKeySequence>();
}

// PortableText keeps the key names the same on every platform and in every language; "historyBack"
// gives "Alt+Right".
QString keyText(QStringView id)
{
    const QList<QKeySequence> keys = keysOf(id);
    return keys.isEmpty() ? QString() : keys.first().toString(QKeySequence::PortableText);
}

QString hintWithKey(const QString& hint, QStringView id)
{
    const QString key = keyText(id);
    // Without this a command that has no key would get a hint ending in empty brackets.
    if (key.isEmpty())
        return hint;
    // The key is Latin: isolated, so that it keeps its own order inside the Arabic hint.
    return hint + QStringLiteral(" (") + QChar(0x2066) + key + QChar(0x2069) + u')';
}

// Meant to be called once per action: the finished hint is stored as the tooltip, and a second
// call would take it as the base and append the key again.
void bind(QAction* action, QStringView id)
{
    const Key* row = find(id);
    if (!row)
        return;
    // Replaces whatever shortcuts the action had before.
    action->setShortcuts(row->keys);
    // The keys work only while the action's window is active, so several windows can bind the same
    // id without their shortcuts becoming ambiguous.
    action->setShortcutContext(Qt::WindowShortcut);
    // QAction::toolTip() falls back to the action's own text, so the row's title is used only when
    // the action has neither.
    const QString tip = action->toolTip().isEmpty() ? row->title : action->toolTip();
    action->setToolTip(hintWithKey(tip, id));
}

// Only the hint changes here; the key itself must be bound elsewhere. As in bind(), a second call
// on the same widget would append the key again.
void showInHint(QWidget* widget, QStringView id)
{
    const Key* row = find(id);
    if (!row)
        return;
    // Unlike an action, a widget has no text to fall back on, so one without a tooltip gets the
    // row's title.
    const QString tip = widget->toolTip().isEmpty() ? row->title : widget->toolTip();
    widget->setToolTip(hintWithKey(tip, id));
}

} // namespace Shortcuts
