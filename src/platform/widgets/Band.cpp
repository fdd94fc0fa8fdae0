#include "platform/widgets/Band.h"

#include "platform/widgets/BandContainer.h"
#include "platform/widgets/CalmStyle.h"
#include "platform/widgets/NightLook.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

// The caption strip: a glassy plate with the title and a chevron at its leading edge that
// points down while the band is open.
class Band::CaptionButton : public QAbstractButton {
public:
    explicit CaptionButton(Band* band)
        : QAbstractButton(band)
        , m_band(band)
    {
        setAttribute(Qt::WA_Hover);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        QFont f = font();
        f.setBold(true);
        setFont(f);
    }

    QSize sizeHint() const override
    {
        return QSize(QFontMetrics(font()).horizontalAdvance(text()) + 48, captionHeight());
    }

    // The strip's height: the font's height alone, kept until the font changes. The stack asks
    // for it on every lay-out of every band; shaping the caption's text for it would cost a
    // window of 22 bands tens of milliseconds to make, shown or not.
    int captionHeight() const
    {
        if (m_height < 0)
            m_height = qMax(26, QFontMetrics(font()).height() + 8);
        return m_height;
    }

protected:
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::FontChange)
            m_height = -1;
        QAbstractButton::changeEvent(event);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setLayoutDirection(layoutDirection());
        CalmStyle::PlateState state;
        state.down = isDown();
        state.hot = underMouse();
        state.enabled = isEnabled();
        CalmStyle::paintGlassPlate(p, rect(), state);

        // The chevron at the start of the line (the right edge in a right-to-left window).
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        const qreal cy = height() / 2.0;
        const qreal cx = rtl ? width() - 16.0 : 16.0;
        QPainterPath chevron;
        if (m_band->isExpanded()) {
            chevron.moveTo(cx - 5, cy - 2.5);
            chevron.lineTo(cx, cy + 3);
            chevron.lineTo(cx + 5, cy - 2.5);
        } else {
            const qreal dir = rtl ? -1 : 1; // points along the reading direction
            chevron.moveTo(cx - 2.5 * dir, cy - 5);
            chevron.lineTo(cx + 3 * dir, cy);
            chevron.lineTo(cx - 2.5 * dir, cy + 5);
        }
        p.setPen(QPen(CalmStyle::ornamentDark(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chevron);

        QRectF textArea = QRectF(rect()).adjusted(10, 0, -10, 0);
        if (rtl)
            textArea.setRight(textArea.right() - 18);
        else
            textArea.setLeft(textArea.left() + 18);
        if (isDown())
            textArea.translate(0, 1);
        p.setFont(font());
        // A caption of its own colour is written, at night, in the ink of that colour on the
        // caption's plate.
        const QColor ink = m_band->captionColor().isValid()
            ? NightLook::toneInk(m_band->captionColor(), NightLook::ground(QColor(236, 224, 186)))
            : CalmStyle::ink();
        p.setPen(isEnabled() ? ink : CalmStyle::disabledInk());
        const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, int(textArea.width()));
        // The caption keeps to the band's side; the order of its words may follow another
        // direction than the band's (a title written for left-to-right display).
        QTextOption option(Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute);
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(m_band->m_captionDirection == Qt::LayoutDirectionAuto
                ? layoutDirection()
                : m_band->m_captionDirection);
        p.drawText(textArea, shown, option);
    }

private:
    Band* m_band;
    mutable int m_height = -1;
};

Band::Band(QWidget* parent)
    : QWidget(parent)
    , m_caption(new CaptionButton(this))
{
    setLayoutDirection(Qt::RightToLeft);
    connect(m_caption, &QAbstractButton::clicked, this, &Band::captionClicked);
    resize(width(), collapsedHeight());
    layoutContents();
}

Band::Band(const QString& caption, QWidget* parent)
    : Band(parent)
{
    setCaption(caption);
}

Band::~Band() = default;

QString Band::caption() const { return m_caption->text(); }

void Band::setCaption(const QString& caption)
{
    m_caption->setText(caption);
    m_caption->update();
}

QAbstractButton* Band::captionButton() const { return m_caption; }

void Band::setCaptionColor(const QColor& colour)
{
    m_captionColor = colour;
    m_caption->update();
}

void Band::setCaptionTextDirection(Qt::LayoutDirection direction)
{
    m_captionDirection = direction;
    m_caption->update();
}

void Band::setCaptionFont(const QFont& font)
{
    m_caption->setFont(font);
    if (m_container)
        m_container->layoutBands(); // a taller font makes a taller caption
    else
        layoutContents();
}

void Band::setWidget(QWidget* contents)
{
    if (m_contents == contents)
        return;
    delete m_contents;
    m_contents = contents;
    if (m_contents) {
        m_contents->setParent(this);
        m_contents->setVisible(m_expanded);
    }
    layoutContents();
}

void Band::expand()
{
    if (m_expanded)
        return;
    m_expanded = true;
    if (m_contents)
        m_contents->show();
    if (m_container)
        m_container->layoutBands();
    else
        resize(width(), m_expandedHeight);
    m_caption->update();
    emit heightChanged();
    emit expanded();
}

void Band::collapse()
{
    if (!m_expanded)
        return;
    m_expanded = false;
    if (m_contents) {
        // Hiding the focused widget would pass the focus on to the next one, perhaps the
        // view of another band, whose enter handler would then run unasked; the band keeps
        // the focus itself instead.
        QWidget* focused = QApplication::focusWidget();
        if (focused && m_contents->isAncestorOf(focused))
            setFocus(Qt::OtherFocusReason);
        m_contents->hide();
    }
    if (m_container)
        m_container->layoutBands();
    else
        resize(width(), collapsedHeight());
    m_caption->update();
    emit heightChanged();
    emit collapsed();
}

void Band::setExpanded(bool on)
{
    if (on)
        expand();
    else
        collapse();
}

void Band::toggle() { setExpanded(!m_expanded); }

void Band::setExpandedHeight(int height)
{
    height = qMax(height, collapsedHeight());
    if (height == m_expandedHeight)
        return;
    m_expandedHeight = height;
    if (!m_expanded)
        return;
    if (m_container)
        m_container->layoutBands();
    else
        resize(width(), m_expandedHeight);
    emit heightChanged();
}

int Band::collapsedHeight() const { return m_caption->captionHeight(); }

int Band::bandHeight() const { return m_expanded ? m_expandedHeight : collapsedHeight(); }

void Band::setBandHeight(int height)
{
    if (m_expanded)
        setExpandedHeight(height);
}

int Band::place() const { return m_container ? m_container->placeOf(this) : -1; }

void Band::setPlace(int place)
{
    if (m_container)
        m_container->setPlace(this, place);
}

QSize Band::sizeHint() const { return QSize(200, bandHeight()); }

void Band::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutContents();
}

void Band::paintEvent(QPaintEvent*)
{
    if (!m_expanded)
        return;
    // The open band sits on a framed panel that reaches up under its caption.
    QPainter p(this);
    const int top = m_caption->height() / 2;
    CalmStyle::paintPanel(p, QRectF(0, top, width(), height() - top));
}

void Band::layoutContents()
{
    const int captionHeight = collapsedHeight();
    m_caption->setGeometry(0, 0, width(), captionHeight);
    if (m_contents) {
        const int margin = 6;
        m_contents->setGeometry(margin, captionHeight + 3, qMax(0, width() - 2 * margin),
            qMax(0, height() - captionHeight - 3 - margin));
    }
}

void Band::captionClicked()
{
    toggle();
    // The reader opened it: bring what opened into sight.
    if (m_expanded && m_container)
        m_container->ensureWidgetVisible(this, 0, 0);
}
