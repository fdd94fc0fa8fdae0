/*
 * Turns Latin key presses into Arabic text in chosen fields, for desktops whose own layout is not
 * Arabic. The event filter takes each key press through a chain of tests: the switch, an editable
 * field, an Arabic field, the desktop's layout, the modifiers and the key table. A press that
 * fails one goes on unchanged. One that passes them all is replaced by a new event with the same
 * key and the mapped text, sent straight to the field. Fields qualify by a property or by a
 * built-in list of window and field names.
 */
#include "app/ArabicKeyboard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTextEdit>

namespace {

const QHash<QChar, QString>& layout101()
{
    static const QHash<QChar, QString> map = [] {
        // Latin key, Arabic text: the unshifted row first, then the shifted one.
        const char16_t* pairs[][2] = {
            { u"q", u"ض" },
            { u"w", u"ص" },
            { u"e", u"ث" },
            { u"r", u"ق" },
            { u"t", u"ف" },
            { u"y", u"غ" },
            { u"u", u"ع" },
            { u"i", u"ه" },
            { u"o", u"خ" },
            { u"p", u"ح" },
            { u"[", u"ج" },
            { u"]", u"د" },
            { u"a", u"ش" },
            { u"s", u"س" },
            { u"d", u"ي" },
            { u"f", u"ب" },
            { u"g", u"ل" },
            { u"h", u"ا" },
            { u"j", u"ت" },
            { u"k", u"ن" },
            { u"l", u"م" },
            { u";", u"ك" },
            { u"'", u"ط" },
            { u"z", u"ئ" },
            { u"x", u"ء" },
            { u"c", u"ؤ" },
            { u"v", u"ر" },
            { u"b", u"لا" },
            { u"n", u"ى" },
            { u"m", u"ة" },
            { u",", u"و" },
            { u".", u"ز" },
            { u"/", u"ظ" },
            { u"`", u"ذ" },
            { u"Q", u"\u064E" },
            { u"W", u"\u064B" },
            { u"E", u"\u064F" },
            { u"R", u"\u064C" },
            { u"T", u"لإ" },
            { u"Y", u"إ" },
            { u"U", u"‘" },
            { u"I", u"÷" },
            { u"O", u"×" },
            { u"P", u"؛" },
            { u"{", u"<" },
            { u"}", u">" },
            { u"A", u"\u0650" },
            { u"S", u"\u064D" },
            { u"D", u"]" },
            { u"F", u"[" },
            { u"G", u"لأ" },
            { u"H", u"أ" },
            { u"J", u"ـ" },
            { u"K", u"،" },
            { u"L", u"/" },
            { u"Z", u"~" },
            { u"X", u"\u0652" },
            { u"C", u"}" },
            { u"V", u"{" },
            { u"B", u"لآ" },
            { u"N", u"آ" },
            { u"M", u"’" },
            { u"<", u"," },
            { u">", u"." },
            { u"?", u"؟" },
            { u"~", u"\u0651" },
        };
        QHash<QChar, QString> m;
        // The key is a single character but the value is a whole string, because some keys type
        // two letters: "b" gives lam and alef.
        for (const auto& p : pairs)
            m.insert(QChar(p[0][0]), QString::fromUtf16(p[1]));
        return m;
    }();
    return map;
}

// Only the three Qt text editors count, and only while they can be written to. This test runs
// before the one for Arabic fields, so keepLatinKeys wins even over a field marked as Arabic.
bool isEditableText(QObject* o)
{
    // A field the reader types another script into (a translation's words) keeps its keys.
    if (o->property("keepLatinKeys").toBool())
        return false;
    if (auto* e = qobject_cast<QLineEdit*>(o))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<QTextEdit*>(o))
        return !e->isReadOnly();
    if (auto* e = qobject_cast<QPlainTextEdit*>(o))
        return !e->isReadOnly();
    return false;
}

// The Arabic text fields of the program's own windows (window, field). Fields added later opt
// in with the property instead.
bool isListedArabicField(const QWidget* field)
{
    static const char* const fields[][2] = {
        { "FrmBrowser", "Edit2" },
        { "FrmBrowser", "RxDBLookupCombo2" },
        { "FormSearch", "SrchText" },
        { "FormSearch", "Edit3" },
        { "FormTfsseer", "Edit12" },
        { "FrmKassas", "Edit12" },
        { "FrmKassas", "Edit14" },
        { "FormMoqdemat", "Edit12" },
        { "BooksForm", "edtTreeSearch" },
        { "BooksForm", "Edit3" },
        { "BooksForm", "Edit2" },
    };
    // Both names have to match, since field names repeat between windows: Edit12 is listed for
    // three windows and stays Latin in any other. Renaming a window or field in the program
    // silently drops it from the list.
    const QString name = field->objectName();
    const QString window = field->window()->objectName();
    for (const auto& f : fields)
        if (name == QLatin1String(f[1]) && window == QLatin1String(f[0]))
            return true;
    return false;
}

// The field itself carries the mark or is listed, or the combo or spin box whose line edit
// it is.
bool isArabicField(QObject* o)
{
    auto* widget = qobject_cast<QWidget*>(o);
    if (!widget)
        return false;
    QList<const QWidget*> candidates { widget };
    // The line edit inside a combo or spin box receives the keys, while the mark or the listed
    // name may sit on the box around it.
    if (QWidget* p = widget->parentWidget();
        p && (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p)))
        candidates << p;
    for (const QWidget* w : candidates) {
        const QVariant mark = w->property(ArabicKeyboard::markProperty);
        // A mark that is set decides at once, even when it is false. So markArabicText(field,
        // false) switches off a listed field, and a mark on the line edit beats one on its combo
        // box.
        if (mark.isValid())
            return mark.toBool();
        if (isListedArabicField(w))
            return true;
    }
    return false;
}

// A desktop whose own layout types Arabic needs no help.
bool desktopTypesArabic()
{
    return QGuiApplication::inputMethod()
        && QGuiApplication::inputMethod()->locale().script() == QLocale::ArabicScript;
}

} // namespace

// The setting is read once here; a later change does not reach a filter that already exists.
ArabicKeyboard::ArabicKeyboard(QObject* parent)
    : QObject(parent)
    , m_enabled(enabledBySetting())
{ }

// A character outside the table comes back as itself, "1" as "1".
QString ArabicKeyboard::mapped(QChar latin) { return layout101().value(latin, QString(latin)); }

bool ArabicKeyboard::enabledBySetting()
{
    // On when nothing has been stored yet.
    return QSettings().value(QStringLiteral("ArabicKeyboard"), true).toBool();
}

const char* const ArabicKeyboard::markProperty = "arabicText";

void ArabicKeyboard::markArabicText(QWidget* field, bool arabic) { field->setProperty(markProperty, arabic); }

bool ArabicKeyboard::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_enabled || event->type() != QEvent::KeyPress || !isEditableText(watched)
        || !isArabicField(watched))
        return false;
    if (desktopTypesArabic())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Shortcuts such as Ctrl+C keep their Latin key. Shift is not in the mask because it selects
    // the second half of the table: "q" gives a letter, "Q" a vowel sign.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // The test is on the typed text, not the key code. Arrows and other keys without text pass
    // through, as does text that is already Arabic.
    const QString text = key->text();
    if (text.size() != 1 || !layout101().contains(text.at(0)))
        return false;
    QKeyEvent arabic(QEvent::KeyPress, key->key(), key->modifiers(), mapped(text.at(0)), key->isAutoRepeat(),
        ushort(key->count()));
    // Some results are keys of the table themselves: Shift+D gives "]", which a second pass would
    // turn into the letter dal.
    m_enabled = false; // the mapped event must not be mapped again
    QCoreApplication::sendEvent(watched, &arabic);
    // sendEvent returns only after delivery, so the switch is back on before the next key press.
    m_enabled = true;
    // Ends the original press here; otherwise the field would receive the Latin character as well.
    return true;
}
