#pragma once
#include "platform/richtext/RichView.h"

class DataLink;
class DataSource;

// A rich view that shows one field of its data source's current record, plain or RTF. It
// follows the record through its data link; while it is hidden it only marks itself stale and
// renders when it is shown, so a move of the cursor costs only the views one can see.
class DBRichView : public RichView {
    Q_OBJECT
public:
    explicit DBRichView(QWidget* parent = nullptr);
    DBRichView(DataSource* source, const QString& field, QWidget* parent = nullptr);

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;

    // A view that shows its field as plain text never reads it as RTF.
    void setShowsPlainText(bool on);
    bool showsPlainText() const { return m_plainText; }

    bool isStale() const { return m_stale; }
    // Shows the field of the current record now, visible or not.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void linkChanged();

    DataLink* m_link;
    bool m_stale = true;
    bool m_plainText = false;
};
