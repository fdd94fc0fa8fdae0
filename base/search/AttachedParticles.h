#pragma once

#include <QString>
#include <QStringList>

// Attached particles ("مع السوابق"): in the exact-word search, a searched word W also matches a
// text word written with one of the particles that Arabic joins to the front of a word, and
// nothing else. The particles are و ف ب ك ل ال لل, and و or ف followed by one of ب ك ل ال لل.
// When W itself begins with ال, the text word لل, ولل or فلل followed by W without its ال
// matches too ("الكتاب" finds "للكتاب"). A short word may so match inside longer ones: لد
// finds ولد.
namespace AttachedParticles {

// The seventeen particles, longest last.
const QStringList& all();

// Every text word that the word matches with the particles: the word itself first, then the
// word after each particle, then the forms of the ال rule.
QStringList wordForms(const QString& word);

// What the option's check box says when the pointer rests on it.
QString hint();

} // namespace AttachedParticles
