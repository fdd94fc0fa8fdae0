#pragma once

#include "platform/widgets/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

// A stand-in for the boxes in tests: it records every box asked for and answers questions
// from a queue. Constructing it installs it; destroying it puts the previous service back.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Information, Question };
    struct Entry {
        Kind kind;
        QString caption;
        QString text;
        bool answer = false; // the answer given to a question
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Answers for the next questions, in order; when the queue is empty the default answer
    // is given and counted as unscripted.
    void queueAnswer(bool yes) { m_answers.enqueue(yes); }
    void setDefaultAnswer(bool yes) { m_defaultAnswer = yes; }
    int pendingAnswers() const { return int(m_answers.size()); }
    int unscriptedQuestions() const { return m_unscripted; }

    const QList<Entry>& entries() const { return m_entries; }
    QStringList texts() const; // the texts of every box, in order
    QString lastText() const; // "" when none
    void clear();

    void information(const QString& text, QWidget* parent) override;
    bool question(const QString& text, QWidget* parent) override;

private:
    Dialogs* m_previous = nullptr;
    QList<Entry> m_entries;
    QQueue<bool> m_answers;
    bool m_defaultAnswer = false;
    int m_unscripted = 0;
};
