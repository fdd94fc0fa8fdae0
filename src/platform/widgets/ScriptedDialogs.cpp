/*
 * Takes the place of the Dialogs service while installed, writing each box down as an Entry
 * instead of showing it.
 */
#include "platform/widgets/ScriptedDialogs.h"

ScriptedDialogs::ScriptedDialogs()
    : m_previous(Dialogs::setInstance(this))
{ }

ScriptedDialogs::~ScriptedDialogs()
{
    // Only put the previous service back if nobody replaced us in the meantime.
    if (&Dialogs::instance() == this)
        Dialogs::setInstance(m_previous);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList all;
    for (const Entry& e : m_entries)
        all << e.text;
    return all;
}

QString ScriptedDialogs::lastText() const { return m_entries.isEmpty() ? QString() : m_entries.last().text; }

// Starts a new script but keeps the installed service and the default answer.
void ScriptedDialogs::clear()
{
    m_entries.clear();
    m_answers.clear();
    m_unscripted = 0;
}

void ScriptedDialogs::information(const QString& text, QWidget*)
{
    // The false is only a filler, as this box has no answer.
    m_entries.append({ Kind::Information, informationCaption(), text, false });
}

bool ScriptedDialogs::question(const QString& text, QWidget*)
{
    bool answer = m_defaultAnswer;
    if (!m_answers.isEmpty())
        answer = m_answers.dequeue();
    else
        ++m_unscripted;
    m_entries.append({ Kind::Question, questionCaption(), text, answer });
    return answer;
}
