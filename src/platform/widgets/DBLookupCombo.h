#pragma once

#include <QComboBox>
#include <QVariant>

class DataLink;
class DataSource;

// A drop-down list of one field of a look-up dataset (every row of its view, in view order).
// Each entry carries the row's key value (the key field, or the list field itself when no
// key field is set); the chosen value is that key. The list is read again whenever the
// look-up dataset's view changes; moving its cursor does not touch the list.
class DBLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupCombo(QWidget* parent = nullptr);
    ~DBLookupCombo() override;

    void setListSource(DataSource* source);
    DataSource* listSource() const;
    void setListField(const QString& field);
    QString listField() const { return m_listField; }
    void setKeyField(const QString& field); // "" = the list field
    QString keyField() const { return m_keyField; }
    void setDropDownCount(int rows) { setMaxVisibleItems(rows); }

    QVariant value() const; // the chosen key, null when nothing is chosen
    // Chooses the entry with this key; an unknown key chooses nothing. False then.
    bool setValue(const QVariant& key);
    QString text() const { return currentText(); } // what the list shows as chosen

    void reload();

private:
    DataLink* m_link;
    QString m_listField;
    QString m_keyField;
};
