#pragma once
#include <QString>

class QLineEdit;
class QWidget;

// Keys as a reader gives them, sent through the application so that the widget's own handling
// (and its change signals) runs as for real input.
namespace ReaderInput {

void key(QWidget* w, int code, const QString& text = {});
// Replaces the field's text by typing: the old text selected and deleted, then each character
// pressed in turn.
void typeInto(QLineEdit* field, const QString& text);
void pressEnter(QLineEdit* field);

} // namespace ReaderInput
