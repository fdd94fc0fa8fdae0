#pragma once

#include "platform/widgets/ClickableLabel.h"

class DataLink;
class DataSource;

// A label that shows one field of the current record of a data source. It follows the
// record on every move and view change, except while the dataset's controls are disabled
// (then it keeps what it showed, and catches up when they are enabled again).
class DBText : public ClickableLabel {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);
    ~DBText() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    void setDataField(const QString& field);
    QString dataField() const;

    void refresh(); // reads the field again

private:
    DataLink* m_link;
};
