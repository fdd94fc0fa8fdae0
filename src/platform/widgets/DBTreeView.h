#pragma once

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QSet>
#include <QTreeWidget>
#include <QVariant>
#include <QVector>
#include <functional>

class DataLink;
class DataSource;
class Dataset;

// A tree of the records of one dataset: every record is a node with the text of the text
// field; a record whose parent field equals the key field of another record is that record's
// child, and a record whose parent is the root key (or less), is empty, or names no record is
// a top node. Nodes stand in the order of the dataset's view, so a record that comes before
// its parent in that order still lands under it. A record caught in a loop of parents becomes
// a top node, with the rest of the loop below it.
//
// The binding works both ways: choosing a node (mouse, keyboard, program) moves the dataset to
// its record, with the dataset's move handlers; a move of the dataset selects its node, opening
// the branches above it. A change of the view (open, close, filter) builds the tree again,
// keeping the branches that were open. Nodes cannot be edited.
//
// Drawing can be tuned per node by handlers, asked for each node as it is painted.
class DBTreeView : public QTreeWidget {
    Q_OBJECT
public:
    struct NodeState {
        bool selected = false;
        bool hasChildren = false;
        bool expanded = false;
    };
    struct NodeLook {
        QColor text; // invalid: the tree's own colour
        QColor background; // invalid: the tree's own colour
    };
    using DrawHandler = std::function<void(QTreeWidgetItem* node, const NodeState& state, NodeLook& look)>;
    // Picks a picture from images() for a node; -1 or out of range shows none.
    using ImageHandler = std::function<int(QTreeWidgetItem* node, const NodeState& state)>;

    explicit DBTreeView(QWidget* parent = nullptr);
    ~DBTreeView() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    Dataset* dataset() const;

    // Field names are matched without regard to case. Setting any of them builds anew.
    void setKeyField(const QString& name);
    QString keyField() const { return m_keyField; }
    void setParentField(const QString& name);
    QString parentField() const { return m_parentField; }
    void setTextField(const QString& name);
    QString textField() const { return m_textField; }
    void setImageField(const QString& name) { m_imageField = name; } // kept, not read
    QString imageField() const { return m_imageField; }
    void setRootKey(qint64 key);
    qint64 rootKey() const { return m_rootKey; }

    int nodeCount() const { return int(m_nodeByRow.size()); }
    QTreeWidgetItem* nodeForKey(const QVariant& key) const;
    QTreeWidgetItem* nodeForRow(int row) const; // row of the view, from 0
    QVariant keyOf(const QTreeWidgetItem* node) const;
    int rowOf(const QTreeWidgetItem* node) const; // -1 when not a node of this tree
    void selectFirstNode();

    void openAll();
    void closeAll(); // a selection inside a closed branch moves to the branch

    void setShowButtons(bool on); // the expand/collapse marks beside branches
    bool showButtons() const { return m_showButtons; }

    void setImages(const QList<QIcon>& images);
    QList<QIcon> images() const { return m_images; }
    void setDrawHandler(DrawHandler handler);
    void setImageHandler(ImageHandler handler); // the picture of a node not selected
    void setSelectedImageHandler(ImageHandler handler); // of a selected node

    // Builds the tree from the dataset now (also done on every change of its view).
    void rebuild();

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    NodeState stateOf(const QTreeWidgetItem* node) const;
    void nodeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void followDataset();
    void updatePicture(QTreeWidgetItem* node);
    void updatePictures();
    QIcon pictureAt(int index) const;

    DataLink* m_link;
    QString m_keyField = QStringLiteral("Code");
    QString m_parentField = QStringLiteral("Parent");
    QString m_textField = QStringLiteral("Name");
    QString m_imageField;
    qint64 m_rootKey = -1;
    bool m_showButtons = true;
    bool m_syncing = false;

    QVector<QTreeWidgetItem*> m_nodeByRow;
    QHash<QString, QTreeWidgetItem*> m_nodeByKey;
    QSet<QString> m_openKeys; // keys of the open branches, kept while the tree is empty

    QList<QIcon> m_images;
    DrawHandler m_drawHandler;
    ImageHandler m_imageHandler;
    ImageHandler m_selectedImageHandler;
};
