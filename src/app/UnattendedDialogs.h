#pragma once

#include "platform/widgets/Dialogs.h"

#include <QTextStream>

// The boxes of a run that nobody watches (the screenshots): every message goes to the error
// stream and is closed at once, a question is answered "لا", and the run can tell afterwards
// whether anything was said. Constructing it installs it; destroying it puts the previous
// service back.
class UnattendedDialogs : public Dialogs {
public:
    explicit UnattendedDialogs(FILE* stream = stderr);
    ~UnattendedDialogs() override;
    UnattendedDialogs(const UnattendedDialogs&) = delete;
    UnattendedDialogs& operator=(const UnattendedDialogs&) = delete;

    int shown() const { return m_shown; }

    void information(const QString& text, QWidget* parent) override;
    bool question(const QString& text, QWidget* parent) override;

private:
    QTextStream m_out;
    Dialogs* m_previous = nullptr;
    int m_shown = 0;
};
