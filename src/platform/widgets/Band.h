#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class BandContainer;

// One collapsible band of a BandContainer: a caption strip that is also the band's
// expand/collapse button, and below it the contents, shown only while the band is expanded.
//
// A collapsed band is as high as its caption. An expanded band takes its expanded height
// (caption included); while it is expanded, setting its height makes that its expanded height.
// Expanding a collapsed band shows the contents first and then emits expanded(), so that a
// handler can give focus to a widget inside it.
class Band : public QWidget {
    Q_OBJECT
public:
    explicit Band(QWidget* parent = nullptr);
    explicit Band(const QString& caption, QWidget* parent = nullptr);
    ~Band() override;

    QString caption() const;
    void setCaption(const QString& caption);
    QAbstractButton* captionButton() const; // a click on it toggles the band
    QColor captionColor() const { return m_captionColor; }
    void setCaptionColor(const QColor& colour);
    void setCaptionFont(const QFont& font);
    // The base direction the caption's words are ordered in; Qt::LayoutDirectionAuto (the
    // default) follows the band. The caption stays at the band's leading edge either way.
    void setCaptionTextDirection(Qt::LayoutDirection direction);
    Qt::LayoutDirection captionTextDirection() const { return m_captionDirection; }

    // The contents (the band takes ownership); shown below the caption while expanded.
    void setWidget(QWidget* contents);
    QWidget* widget() const { return m_contents; }

    bool isExpanded() const { return m_expanded; }
    void expand(); // on a collapsed band: show the contents, then emit expanded()
    void collapse();
    void setExpanded(bool on);
    void toggle();

    int expandedHeight() const { return m_expandedHeight; }
    void setExpandedHeight(int height); // never below the caption height
    int collapsedHeight() const;
    int bandHeight() const; // the height the band takes now
    // Sets the height the band takes now. An expanded band keeps it as its expanded height;
    // a collapsed band stays as high as its caption, so this has no lasting effect on it.
    void setBandHeight(int height);

    // The place in the container, from 0 at the top; -1 outside a container. Setting it
    // clamps into the stack and lays the stack out again.
    BandContainer* container() const { return m_container; }
    int place() const;
    void setPlace(int place);

    QSize sizeHint() const override;

    // Whether some of the band's contents lie in its container's view: expanded, and not
    // scrolled away. The container keeps it up to date as it scrolls and lays its bands out.
    bool isInSight() const { return m_inSight; }

signals:
    void expanded();
    void collapsed();
    void heightChanged(); // the band's height in the stack changed
    // The contents came into its container's view or left it; the contents may leave what
    // cannot be seen unlaid until then.
    void sightChanged(bool inSight);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class BandContainer;
    class CaptionButton;

    void layoutContents();
    void captionClicked();

    CaptionButton* m_caption;
    QPointer<QWidget> m_contents;
    BandContainer* m_container = nullptr;
    QColor m_captionColor;
    Qt::LayoutDirection m_captionDirection = Qt::LayoutDirectionAuto;
    bool m_expanded = false;
    bool m_inSight = false;
    int m_expandedHeight = 150;
};
