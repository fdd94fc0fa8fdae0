#pragma once
#include <QObject>
#include <QString>

class QWidget;

// Makes typing yield Arabic letters in the program's own Arabic text fields without touching
// the desktop's keyboard settings: keys typed on a Latin layout are mapped to the Arabic (101)
// layout; text that already arrives in Arabic passes through unchanged, and nothing is mapped
// when the desktop's own layout types Arabic. Only fields that ask for it are mapped (the
// search, go-to and find boxes, notes): never a file dialog, nor a field for a path, an
// address or a number. Installed on the application as an event filter; the setting
// "ArabicKeyboard" (default on) turns it off.
class ArabicKeyboard : public QObject {
    Q_OBJECT
public:
    explicit ArabicKeyboard(QObject* parent = nullptr);

    // The dynamic property that marks a field (or the combo or spin box around its line edit)
    // as an Arabic text field: true opts in, false opts out.
    static const char* const markProperty; // "arabicText"
    static void markArabicText(QWidget* field, bool arabic = true);

    // The Arabic text for a Latin character of the 101 layout; the character itself when the
    // layout has nothing else for it.
    static QString mapped(QChar latin);
    // Whether the filter maps keys (from the setting).
    static bool enabledBySetting();

    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_enabled;
};
