/*
 * Writes the text of message boxes to a stream and counts them, flushing each time; a question
 * returns false at once, and destruction reinstalls the previous Dialogs instance.
 */
#include "app/UnattendedDialogs.h"

UnattendedDialogs::UnattendedDialogs(FILE* stream)
    : m_out(stream)
{
    m_previous = Dialogs::setInstance(this);
}

UnattendedDialogs::~UnattendedDialogs() { Dialogs::setInstance(m_previous); }

void UnattendedDialogs::information(const QString& text, QWidget*)
{
    ++m_shown;
    m_out << "message: " << text << '\n';
    m_out.flush();
}

bool UnattendedDialogs::question(const QString& text, QWidget*)
{
    ++m_shown;
    m_out << "question (answered " << noText() << "): " << text << '\n';
    m_out.flush();
    return false;
}
